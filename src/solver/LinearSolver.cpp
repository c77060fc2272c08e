// The exact linear solver measures each equation's coefficients by
// evaluating it at probe points, checks once more that it is linear,
// eliminates with partial pivoting and refines the answer with the
// equations' own residuals.

#include "engine/Quad.h"
#include "pad/mainwindow.h"
#include "solver/Elimination.h"
#include "solver/Residuals.h"
#include "solver/RootGrid.h"
#include "solver/SolvePoll.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

constexpr double LinearityTolerance = 1e-9;
constexpr double RelativePivotTolerance = 1e-12;
// Where the doubles see no pivot, binary128 tells a small one from zero
// down to this, well above its own rounding.
constexpr double WidePivotTolerance = 0x1p-100;
constexpr double ResidualTolerance = 1e-8;
constexpr double SingularPivot = 1e-15;
// Corrections shrink by the condition times binary128's rounding each
// round, so a few reach the last digit of any system the doubles can hold.
constexpr int RefinementRounds = 6;
// Probe steps are powers of two, so that dividing by them is exact, up to
// the largest double: a coefficient of 1 is lost against 5e299 at any
// smaller step, and one of 1e-200 against 1 in binary128 too.
constexpr double LargestProbeStep = 0x1p1023;
constexpr int ProbeTries = 24;
// Past this step the linearity check is made below the step, not beyond
// it, so that its point stays a double.
constexpr double LargestCheckStep = 0x1p960;

// Row prow with the largest magnitude in column col, the first of equal
// maxima; -1 when every candidate is zero.
int FindPivotRow(const QList<QList<double>>& rows, int col, int from, double& largest)
{
    int best = -1;
    largest = 0.0;
    for (int r = from; r < rows.size(); ++r) {
        const double magnitude = std::abs(rows.at(r).at(col));
        if (magnitude > largest) {
            largest = magnitude;
            best = r;
        }
    }
    return best;
}

// One equation as measured: its unknowns by index into the system's list,
// their coefficients, the constant, and the names and trial values to
// evaluate it with (only its own unknowns, so a long block is not written
// into every equation).
struct MeasuredRow
{
    QList<QString> names;
    QList<int> columns;
    QList<double> coefficients;
    double constant = 0.0;
    // The same in binary128, from the shadows of the probes.
    std::vector<Quad> wideCoefficients;
    Quad wideConstant = 0;
    // The constant is binary128's rounding of zero.
    bool constantIsNoise = true;
    // Columns whose probes changed the residual by no more than binary128's
    // rounding: the unknown cancels out of this equation.
    QList<int> cancelledColumns;
};

// What the probes tell of one unknown's column.
enum class Column {
    Seen,
    // Within binary128's rounding at every step: zero.
    Cancels,
    // Within it too, but a coefficient that small could put the root past
    // the largest double: no double solves the row, yet nothing cancels.
    Unseen,
};

struct Sides
{
    double residual = 0.0;
    double scale = 0.0;
    bool ok = false;
};

Sides EvaluateSides(MainWindow& window, const QString& equation, const QList<QString>& names,
                    const QList<double>& values)
{
    Sides sides;
    double left = 0.0;
    double right = 0.0;
    sides.residual = window.EvaluateSystemEquationSides(equation, names, values, left, right, sides.ok);
    sides.scale = std::max(std::abs(left), std::abs(right));
    return sides;
}

// The coefficient of unknown j over a step large enough that its change is
// not lost against the constant: 0.05x = 12 measured over a step of 1 loses
// the last digits in 0.05 - 12 + 12, and 2x = 3e20 loses the whole 2. The
// shadows give it again in binary128, and tell an unknown that cancels out
// (x + 1 = x + 2) from one whose change the doubles lose. Each next step is
// taken from the equation's own numbers: where binary128 sees the change,
// the step at which it stands out against them; where it does not, the
// step at which a coefficient at its rounding would. A written zero product
// (0*x) is measured once.
bool MeasureCoefficient(MainWindow& window, const QString& equation, const QList<QString>& names, QList<double>& point,
                        int j, const Sides& origin, const Measured& wideOrigin, bool writtenZero, double& coefficient,
                        Quad& wide, Column& column, double& step)
{
    const Quad wideConstant = QuadMath::FromRaw(wideOrigin.shadow.value);
    double h = 1.0;
    // The smallest step at which the equation no longer evaluates (an
    // overflow): the next steps stay below it.
    double failed = std::numeric_limits<double>::infinity();
    bool measured = false;
    for (int attempt = 0; attempt < ProbeTries; ++attempt) {
        point[j] = h;
        Measured probe;
        const bool ok = window.MeasureSystemEquation(equation, names, point, probe);
        point[j] = 0.0;
        // A bound that overflowed tells nothing either.
        if (!ok || !std::isfinite(probe.value) || !isfinite(Quad(probe.shadow.Noise()))) {
            if (!measured)
                return false;
            failed = h;
            const double between = std::exp2(std::floor((std::log2(step) + std::log2(h)) / 2));
            if (between <= step)
                return true;
            h = between;
            continue;
        }
        const double residual = probe.value;
        const double change = residual - origin.residual;
        const Quad wideChange = QuadMath::FromRaw(probe.shadow.value) - wideConstant;
        const Quad noise = Quad(probe.shadow.Noise()) + Quad(wideOrigin.shadow.Noise());
        // The rounding that the unknown's own terms bring: the constant's
        // is the same at both points and cancels from the change.
        const Quad own = abs(Quad(probe.shadow.Noise()) - Quad(wideOrigin.shadow.Noise()));
        const bool hidden = abs(wideChange) <= noise;
        coefficient = hidden ? 0.0 : change / h;
        wide = hidden ? Quad(0) : Quad(wideChange / h);
        step = h;
        measured = true;
        column = Column::Seen;
        if (hidden) {
            // A coefficient of own/h would put the root at |c|·h/own.
            const bool beyondDoubles =
                own > 0 && abs(wideConstant) * Quad(h) / own > Quad(std::numeric_limits<double>::max());
            column = beyondDoubles ? Column::Unseen : Column::Cancels;
        }
        // A change this large keeps all but ten bits of the coefficient;
        // refinement takes out the rest.
        const double scale = std::max(origin.scale, std::abs(residual));
        if (std::abs(change) >= 0x1p-10 * scale || h >= LargestProbeStep || (hidden && writtenZero))
            return true;
        double next = 0.0;
        if (!hidden)
            next = 4.0 * scale / double(abs(wideChange / h));
        else if (own > 0 && scale > 0)
            next = h * double(Quad(scale) / own);
        else
            next = h * 0x1p100; // a bound too coarse to see the unknown's share
        if (!(next > 2.0 * h))
            next = 2.0 * h;
        next = std::exp2(std::ceil(std::log2(std::min(next, LargestProbeStep))));
        next = std::min({next, LargestProbeStep, failed * 0.5});
        if (next <= h)
            return true;
        h = next;
    }
    return measured;
}

bool MeasureRow(MainWindow& window, const QString& equation, const QHash<QString, int>& columnOf, MeasuredRow& row)
{
    row = MeasuredRow();
    QList<QString> own;
    if (window.FindEquationSystemVariables({equation}, own)) {
        for (const QString& name : std::as_const(own)) {
            const auto found = columnOf.constFind(name);
            if (found == columnOf.constEnd())
                continue;
            row.names.append(name);
            row.columns.append(found.value());
        }
    }
    const int k = int(row.names.size());
    QList<double> point(k, 0.0);
    const Sides origin = EvaluateSides(window, equation, row.names, point);
    Measured wideOrigin;
    if (!origin.ok || !window.MeasureSystemEquation(equation, row.names, point, wideOrigin))
        return false;
    row.constant = origin.residual;
    row.wideConstant = QuadMath::FromRaw(wideOrigin.shadow.value);
    row.constantIsNoise = wideOrigin.ShadowIsZero();

    QList<double> steps(k, 1.0);
    for (int j = 0; j < k; ++j) {
        double coefficient = 0.0;
        Quad wide = 0;
        Column column = Column::Seen;
        if (!MeasureCoefficient(window, equation, row.names, point, j, origin, wideOrigin,
                                OnlyInWrittenZeroProducts(equation, row.names.at(j)), coefficient, wide, column,
                                steps[j]))
            return false;
        row.coefficients.append(coefficient);
        row.wideCoefficients.push_back(wide);
        if (column == Column::Cancels)
            row.cancelledColumns.append(row.columns.at(j));
    }
    // Every unknown cancels and what is left is binary128's rounding of 0
    // ((x + 0.1)^2 = x^2 + 0.2x + 0.01): the row reads 0 = 0.
    if (row.constantIsNoise && row.cancelledColumns.size() == row.columns.size()) {
        row.constant = 0.0;
        row.wideConstant = 0;
    }

    // A point where no product or power of unknowns can pass for linear,
    // at the scale each unknown was measured on.
    double terms = std::abs(row.constant);
    for (int j = 0; j < k; ++j) {
        const double scale = row.coefficients.at(j) != 0.0 ? steps.at(j) : 1.0;
        const double factor = 0.625 * row.columns.at(j) + 1.75;
        point[j] =
            scale > LargestCheckStep ? std::ldexp(factor, std::ilogb(scale) - std::ilogb(factor) - 1) : factor * scale;
        terms = std::max(terms, std::abs(row.coefficients.at(j) * point.at(j)));
    }
    bool ok = false;
    const double actual = window.EvaluateSystemEquation(equation, row.names, point, ok);
    if (!ok)
        return false;
    double prediction = row.constant;
    for (int j = 0; j < k; ++j)
        prediction += row.coefficients.at(j) * point.at(j);
    const double scale = std::max({std::abs(prediction), std::abs(actual), origin.scale, terms});
    if (std::abs(actual - prediction) <= LinearityTolerance * scale)
        return true;
    // The doubles may lose a small constant beside the terms (x + 1e-30 = x
    // reads 0 at 1.75): binary128 tells again.
    Measured check;
    if (!window.MeasureSystemEquation(equation, row.names, point, check))
        return false;
    Quad widePrediction = row.wideConstant;
    for (int j = 0; j < k; ++j)
        widePrediction += row.wideCoefficients[size_t(j)] * Quad(point.at(j));
    return abs(QuadMath::FromRaw(check.shadow.value) - widePrediction)
        <= Quad(LinearityTolerance * scale) + Quad(check.shadow.Noise()) + Quad(wideOrigin.shadow.Noise());
}

// One equation's residual at x in binary128, with the size that its own
// rounding scales with and the size of its terms for the final check.
struct WideResidual
{
    Quad value = 0;
    Quad noise = 0;
    double terms = 0.0;
};

// Every equation's residual at x, each value standing for its double
// exactly; false when one cannot be evaluated. worst is the largest
// residual against the size of its terms.
bool Residuals(MainWindow& window, const QList<QString>& equations, const QList<MeasuredRow>& rows,
               const std::vector<double>& x, const std::function<bool()>& cancelled,
               std::vector<WideResidual>& residuals, double& worst)
{
    worst = 0.0;
    residuals.assign(size_t(equations.size()), WideResidual());
    for (int i = 0; i < equations.size(); ++i) {
        if (cancelled())
            return false;
        const MeasuredRow& row = rows.at(i);
        QList<double> values;
        values.reserve(row.columns.size());
        double terms = std::abs(row.constant);
        for (qsizetype j = 0; j < row.columns.size(); ++j) {
            const double value = x[size_t(row.columns.at(j))];
            values.append(value);
            terms += std::abs(row.coefficients.at(j) * value);
        }
        Measured measured;
        if (!window.MeasureSystemEquation(equations.at(i), row.names, values, measured)
            || !std::isfinite(measured.value))
            return false;
        WideResidual& residual = residuals[size_t(i)];
        residual.value = QuadMath::FromRaw(measured.shadow.value);
        residual.noise = Quad(measured.shadow.Noise());
        residual.terms = terms;
        const double size = double(abs(residual.value));
        if (abs(residual.value) > residual.noise)
            worst = std::max(worst, terms > 0.0 ? size / terms : HUGE_VAL);
    }
    return true;
}

bool WithinNoise(const std::vector<WideResidual>& residuals)
{
    for (const WideResidual& residual : residuals) {
        if (abs(residual.value) > residual.noise)
            return false;
    }
    return true;
}

// The correction that the residuals ask for, through the elimination.
template <typename Real>
std::vector<Real> Correction(const Elimination<Real>& elimination, const std::vector<WideResidual>& residuals)
{
    std::vector<Real> rhs(residuals.size());
    for (size_t i = 0; i < residuals.size(); ++i)
        rhs[i] = Real(-residuals[i].value);
    return elimination.Solve(rhs);
}

// Whether a correction is only rounding: it moves no unknown by more than
// one unit in its last place, or by more than binary128's own rounding of
// the residuals can move it through the elimination, taken with
// magnitudes. At 0 a unit is the smallest subnormal, far below what that
// rounding does to an unknown. The second is measured for systems up to
// ReachLimit unknowns, where it costs one solve an equation.
template <typename Real>
bool CorrectionIsRounding(const Elimination<Real>& elimination, const std::vector<WideResidual>& residuals,
                          const std::vector<double>& x, const std::vector<Real>& correction)
{
    constexpr size_t ReachLimit = 256;
    std::vector<Real> reach;
    for (size_t j = 0; j < x.size(); ++j) {
        const double unit = std::nextafter(std::abs(x[j]), HUGE_VAL) - std::abs(x[j]);
        const double step = std::abs(double(correction[j]));
        if (step <= unit)
            continue;
        if (reach.empty() && x.size() <= ReachLimit) {
            std::vector<Real> bounds(residuals.size());
            for (size_t i = 0; i < residuals.size(); ++i)
                bounds[i] = Real(residuals[i].noise);
            reach = elimination.Reach(bounds);
        }
        if (reach.empty() || !(step <= double(reach[j])))
            return false;
    }
    return true;
}

// Refines x on the binary128 residuals, each correction taken through the
// elimination that gave x, until it is only rounding or the residuals are
// binary128's own. False when an evaluation fails or typing cancelled it;
// worst is the last residual against its terms.
template <typename Real>
bool Refine(MainWindow& window, const QList<QString>& equations, const QList<MeasuredRow>& rows,
            const Elimination<Real>& elimination, const std::function<bool()>& cancelled, std::vector<double>& x,
            double& worst)
{
    std::vector<WideResidual> residuals;
    if (!Residuals(window, equations, rows, x, cancelled, residuals, worst))
        return false;
    for (int round = 0; round < RefinementRounds && !WithinNoise(residuals); ++round) {
        const std::vector<Real> correction = Correction(elimination, residuals);
        std::vector<double> trial = x;
        for (size_t j = 0; j < x.size(); ++j) {
            trial[j] = double(Real(x[j]) + correction[j]);
            if (!std::isfinite(trial[j]))
                return false;
        }
        const bool lastDigit = CorrectionIsRounding(elimination, residuals, x, correction);
        if (trial == x)
            break;
        std::vector<WideResidual> trialResiduals;
        double trialWorst = 0.0;
        if (!Residuals(window, equations, rows, trial, cancelled, trialResiduals, trialWorst))
            return false;
        // A correction that makes the residuals worse is the elimination's
        // own rounding; the answer before it stands.
        if (trialWorst > worst && !WithinNoise(trialResiduals))
            break;
        x = std::move(trial);
        residuals = std::move(trialResiduals);
        worst = trialWorst;
        if (lastDigit)
            break;
    }
    return true;
}

// The rows as a matrix of one number type: coefficients, then the
// right-hand side.
template <typename Real>
std::vector<std::vector<Real>> Matrix(const QList<MeasuredRow>& rows, int n)
{
    std::vector<std::vector<Real>> matrix(size_t(rows.size()), std::vector<Real>(size_t(n) + 1, Real(0)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MeasuredRow& row = rows.at(i);
        std::vector<Real>& entries = matrix[size_t(i)];
        for (qsizetype j = 0; j < row.columns.size(); ++j) {
            if constexpr (std::is_same_v<Real, double>)
                entries[size_t(row.columns.at(j))] += row.coefficients.at(j);
            else
                entries[size_t(row.columns.at(j))] += row.wideCoefficients[size_t(j)];
        }
        if constexpr (std::is_same_v<Real, double>)
            entries[size_t(n)] = -row.constant;
        else
            entries[size_t(n)] = -row.wideConstant;
    }
    return matrix;
}

template <typename Real>
std::vector<Real> Constants(const QList<MeasuredRow>& rows)
{
    std::vector<Real> constants(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if constexpr (std::is_same_v<Real, double>)
            constants[size_t(i)] = -rows.at(i).constant;
        else
            constants[size_t(i)] = -rows.at(i).wideConstant;
    }
    return constants;
}

// The unknowns that cancel out of every equation, by column.
QList<int> CancelledColumns(const QList<MeasuredRow>& rows, int n)
{
    std::vector<bool> present(size_t(n), false);
    std::vector<bool> kept(size_t(n), false);
    for (const MeasuredRow& row : rows) {
        for (const int column : row.columns) {
            present[size_t(column)] = true;
            if (!row.cancelledColumns.contains(column))
                kept[size_t(column)] = true;
        }
    }
    QList<int> columns;
    for (int j = 0; j < n; ++j) {
        if (present[size_t(j)] && !kept[size_t(j)])
            columns.append(j);
    }
    return columns;
}

// True when the root search would see the same residual at every point of
// its grid, as far as binary128 can tell, with the unknown at name moving and
// the equation's other unknowns at 0: no search can find a root that the
// probes missed (exp(-(x - 50)^2) = 0.5 changes only near 50).
bool ConstantOnGrid(MainWindow& window, const QString& equation, const QList<QString>& names, int moving,
                    const std::function<bool()>& cancelled)
{
    QList<double> point(names.size(), 0.0);
    Measured origin;
    if (!window.MeasureSystemEquation(equation, names, point, origin))
        return false;
    const Quad constant = QuadMath::FromRaw(origin.shadow.value);
    for (const double range : ScanRanges) {
        for (int i = 0; i <= GridIntervals; ++i) {
            if (cancelled())
                return false;
            point[moving] = GridPoint(range, i);
            Measured sample;
            if (!window.MeasureSystemEquation(equation, names, point, sample))
                return false;
            const Quad change = QuadMath::FromRaw(sample.shadow.value) - constant;
            if (abs(change) > Quad(sample.shadow.Noise()) + Quad(origin.shadow.Noise()))
                return false;
        }
    }
    return true;
}

// Zeroes each value whose every term is below the rounding of the
// equations it stands in.
void DropSmallTerms(const QList<MeasuredRow>& rows, std::vector<double>& x)
{
    constexpr double Rounding = 8 * std::numeric_limits<double>::epsilon();
    std::vector<bool> noise(x.size(), true);
    for (const MeasuredRow& row : rows) {
        double scale = std::abs(row.constant);
        for (qsizetype j = 0; j < row.columns.size(); ++j)
            scale += std::abs(row.coefficients.at(j) * x[size_t(row.columns.at(j))]);
        for (qsizetype j = 0; j < row.columns.size(); ++j) {
            const size_t column = size_t(row.columns.at(j));
            if (std::abs(row.coefficients.at(j) * x[column]) > Rounding * scale)
                noise[column] = false;
        }
    }
    for (size_t j = 0; j < x.size(); ++j) {
        if (noise[j])
            x[j] = 0.0;
    }
}

// A value whose every term is below the rounding of the equations it
// stands in may be what elimination leaves of a true zero: shown as it is,
// it would be noise beside the numbers that went into the solve. It is
// dropped only where the answer without it still solves the system as
// nearly as the doubles can ({x + y = 1e15 + 1, x - y = 1e15 - 1} keeps
// its Y = 1).
template <typename Real>
bool DropRoundingNoise(MainWindow& window, const QList<QString>& equations, const QList<MeasuredRow>& rows,
                       const Elimination<Real>& elimination, const std::function<bool()>& cancelled,
                       std::vector<double>& x)
{
    std::vector<double> dropped = x;
    DropSmallTerms(rows, dropped);
    if (dropped == x)
        return true;
    std::vector<WideResidual> residuals;
    double worst = 0.0;
    if (!Residuals(window, equations, rows, dropped, cancelled, residuals, worst))
        return !cancelled();
    if (WithinNoise(residuals)
        || CorrectionIsRounding(elimination, residuals, dropped, Correction(elimination, residuals))) {
        x = std::move(dropped);
        return true;
    }
    // The other unknowns are doubles, so the answer's residuals already
    // carry their rounding: a term that moves no residual by more than that
    // (or than binary128's own rounding) is below what the answer can tell.
    std::vector<WideResidual> kept;
    double keptWorst = 0.0;
    if (!Residuals(window, equations, rows, x, cancelled, kept, keptWorst))
        return !cancelled();
    for (size_t i = 0; i < kept.size(); ++i) {
        if (abs(residuals[i].value - kept[i].value) > std::max(abs(kept[i].value), kept[i].noise))
            return true;
    }
    x = std::move(dropped);
    return true;
}

// For a system proved to have no solution: true when the proof rests on an
// unknown that cancels out of every equation, as far as the probes can
// tell, but the root search's grid sees the residual move, so a search must
// decide. Otherwise the proof stands, and cancelledUnknowns, when given,
// receives the unknowns that cancel out of an equation that reads 0 = c
// everywhere on the grid.
bool CancelsUncertainly(MainWindow& window, const QList<QString>& equations, const QList<MeasuredRow>& rows,
                        const QList<QString>& names, const std::function<bool()>& cancelled,
                        QList<QString>* cancelledUnknowns)
{
    const QList<int> zero = CancelledColumns(rows, int(names.size()));
    QList<QString> sure;
    bool uncertain = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MeasuredRow& row = rows.at(i);
        if (row.constantIsNoise || row.cancelledColumns.size() != row.columns.size())
            continue; // not 0 = c
        QList<QString> cancelling;
        bool constant = true;
        for (qsizetype j = 0; j < row.columns.size() && constant; ++j) {
            if (!zero.contains(row.columns.at(j)))
                continue;
            cancelling.append(row.names.at(j));
            constant = ConstantOnGrid(window, equations.at(i), row.names, int(j), cancelled);
        }
        if (cancelling.isEmpty())
            continue;
        if (!constant) {
            uncertain = true;
            continue;
        }
        for (const QString& name : std::as_const(cancelling)) {
            if (!sure.contains(name))
                sure.append(name);
        }
    }
    if (!sure.isEmpty()) {
        std::sort(sure.begin(), sure.end());
        if (cancelledUnknowns)
            *cancelledUnknowns = sure;
        return false;
    }
    return uncertain;
}

} // namespace

bool MainWindow::GetLinearEquationRow(const QString& equation, const QList<QString>& names, QList<double>& coefficients,
                                      double& constant)
{
    coefficients.clear();
    QHash<QString, int> columnOf;
    for (int j = 0; j < names.size(); ++j)
        columnOf.insert(names.at(j), j);
    MeasuredRow row;
    const bool linear = MeasureRow(*this, equation, columnOf, row);
    constant = row.constant;
    coefficients = QList<double>(names.size(), 0.0);
    for (qsizetype j = 0; j < row.columns.size(); ++j)
        coefficients[row.columns.at(j)] = row.coefficients.at(j);
    return linear;
}

bool MainWindow::SolveLinearEquationSystem(const QList<QString>& equations, QList<QString>& names,
                                           QList<double>& values, bool& underdetermined, bool* inconsistent,
                                           QList<QString>* cancelledUnknowns)
{
    names.clear();
    values.clear();
    underdetermined = false;
    if (inconsistent)
        *inconsistent = false;
    if (cancelledUnknowns)
        cancelledUnknowns->clear();
    if (equations.isEmpty() || !FindEquationSystemVariables(equations, names))
        return false;
    const int n = int(names.size());
    QHash<QString, int> columnOf;
    for (int j = 0; j < n; ++j)
        columnOf.insert(names.at(j), j);

    // Only a solve that the handler runs can be cancelled by typing.
    std::optional<SolvePoll> poll;
    if (solveRunning)
        poll.emplace(*this, solveCancelRequested);
    const std::function<bool()> cancelled = [&]() {
        if (!poll || !poll->Cancelled())
            return false;
        solveCancelled = true;
        return true;
    };

    QList<MeasuredRow> rows;
    rows.reserve(equations.size());
    for (const QString& equation : equations) {
        if (cancelled())
            return false;
        MeasuredRow row;
        if (!MeasureRow(*this, equation, columnOf, row))
            return false;
        rows.append(row);
    }

    // Where the doubles see no pivot or a contradiction, binary128 looks
    // again: a difference of 1e-13 between two coefficients of 1 is no
    // rounding when the equations were typed so.
    Elimination<double> elimination(Matrix<double>(rows, n), n, RelativePivotTolerance);
    const bool consistent = elimination.Reduce();
    std::optional<Elimination<Quad>> wide;
    if (!consistent || elimination.Underdetermined()) {
        wide.emplace(Matrix<Quad>(rows, n), n, WidePivotTolerance);
        const bool wideConsistent = wide->Reduce();
        if (!wideConsistent) {
            if (inconsistent)
                *inconsistent = !CancelsUncertainly(*this, equations, rows, names, cancelled, cancelledUnknowns);
            return false;
        }
        if (consistent && wide->Rank() <= elimination.Rank())
            wide.reset();
    }
    std::vector<double> x;
    double worst = 0.0;
    if (wide) {
        underdetermined = wide->Underdetermined();
        for (const Quad& value : wide->Solve(Constants<Quad>(rows)))
            x.push_back(double(value));
        if (!Refine(*this, equations, rows, *wide, cancelled, x, worst)
            || !DropRoundingNoise(*this, equations, rows, *wide, cancelled, x))
            return false;
    } else {
        underdetermined = elimination.Underdetermined();
        // The measured coefficients carry rounding; the equations' own
        // residuals in binary128, carried through the same elimination,
        // take it out.
        x = elimination.Solve(Constants<double>(rows));
        if (!Refine(*this, equations, rows, elimination, cancelled, x, worst)
            || !DropRoundingNoise(*this, equations, rows, elimination, cancelled, x))
            return false;
    }
    if (worst > ResidualTolerance)
        return false;
    values = QList<double>(x.cbegin(), x.cend());
    return true;
}

bool MainWindow::SolveNumericLinearSystem(QList<QList<double>> matrix, QList<double> rhs, QList<double>& solution)
{
    solution.clear();
    const int n = int(matrix.size());
    if (n == 0 || rhs.size() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        if (matrix.at(i).size() != n)
            return false;
        matrix[i].append(rhs.at(i));
    }

    // Singular against the matrix's own scale when that is below 1: a
    // normal matrix near a double root holds squares of small derivatives.
    double scale = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            scale = std::max(scale, std::abs(matrix.at(i).at(j)));
    }
    for (int c = 0; c < n; ++c) {
        double largest = 0.0;
        const int p = FindPivotRow(matrix, c, c, largest);
        if (p < 0 || largest < SingularPivot * std::min(scale, 1.0))
            return false;
        if (p != c)
            matrix.swapItemsAt(p, c);
        QList<double>& pivotRow = matrix[c];
        const double pivot = pivotRow.at(c);
        for (int k = c; k <= n; ++k)
            pivotRow[k] /= pivot;
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double factor = matrix.at(r).at(c);
            QList<double>& row = matrix[r];
            for (int k = c; k <= n; ++k)
                row[k] -= factor * matrix.at(c).at(k);
        }
    }

    solution.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double value = matrix.at(i).at(n);
        if (!std::isfinite(value)) {
            solution.clear();
            return false;
        }
        solution.append(value);
    }
    return true;
}

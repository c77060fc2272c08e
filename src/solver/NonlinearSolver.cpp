// The nonlinear solver: damped Gauss-Newton with a numerical Jacobian and a
// backtracking line search, restarted from a fixed endless sequence of
// starting points. It keeps the window alive by processing events every
// 100 ms; typing in the pad (or closing the window) ends it with the best
// point seen so far.

#include "engine/Quad.h"
#include "pad/mainwindow.h"
#include "solver/Elimination.h"
#include "solver/RootCheck.h"
#include "solver/SolveIterationLimit.h"
#include "solver/SolvePoll.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double InitialDamping = 0.001;
constexpr double SmallestDamping = 1e-12;
constexpr double LargestDamping = 1e12;
constexpr int IterationsPerStart = 400;
constexpr double ConvergenceTolerance = 1e-12;
constexpr double JacobianStep = 1e-6;
// How many times a Jacobian step across a pole is cut by 16.
constexpr int JacobianShrinks = 4;
constexpr int LineSearchTrials = 16;
constexpr double StartScales[] = {1.0, 5.0, 10.0, 100.0};
constexpr double SnapDistance = 1e-9;
// A Jacobian pivot below this, against its column, is binary128's rounding
// of zero.
constexpr double WidePivotTolerance = 0x1p-100;
// Newton steps in binary128 from a point the doubles converged to.
constexpr int PolishRounds = 4;

int iterationLimit = 0;

double LargestMagnitude(const QList<double>& values)
{
    double largest = 0.0;
    for (const double value : values)
        largest = std::max(largest, std::abs(value));
    return largest;
}

// Start 0 is the origin; later starts spread over scales 5, 10, 100, 1, ...
QList<double> StartingPoint(qint64 start, int n)
{
    QList<double> x(n, 0.0);
    if (start == 0)
        return x;
    const double scale = StartScales[start % 4];
    for (int i = 0; i < n; ++i)
        x[i] = scale * std::sin(double(start + 1) * double(i + 2));
    return x;
}

// True when no component of the step moves its value by more than a few
// units in the last place.
bool StepIsRounding(const QList<double>& x, const QList<double>& step)
{
    for (qsizetype j = 0; j < x.size(); ++j) {
        const double magnitude = std::abs(x.at(j));
        const double unit = std::nextafter(magnitude, HUGE_VAL) - magnitude;
        if (std::abs(step.at(j)) > 4.0 * unit)
            return false;
    }
    return true;
}

// value rounded to the decimal place above the leading digit of
// uncertainty: 0.122999061 with 9.4e-7 left is 0.12300.
double RoundedAbove(double value, double uncertainty)
{
    if (!(uncertainty > 0.0) || !std::isfinite(uncertainty))
        return value;
    const double place = std::pow(10.0, std::floor(std::log10(uncertainty)) + 1.0);
    const double rounded = std::round(value / place) * place;
    return std::isfinite(rounded) ? rounded : value;
}

enum class Newton { Root, Step, Fails };

// The Newton correction J⁻¹r at point, worked in binary128: r the residuals,
// each value standing for its double exactly, J from binary128 differences.
// Root when every residual is binary128's rounding of zero or the correction
// is at most one unit in the last place of every unknown; Step, with the
// point corrected, when it is larger; Fails where an equation does not
// evaluate or J is singular.
Newton NewtonInBinary128(MainWindow& window, const QList<QString>& equations, const QList<QString>& names,
                         QList<double>& point)
{
    const int n = int(names.size());
    const int m = int(equations.size());
    // Each residual's own rounding bound, at point.
    std::vector<Quad> bounds(size_t(m), Quad(0));
    auto residualsAt = [&](const QList<double>& at, std::vector<Quad>& residuals, bool& noise) {
        residuals.assign(size_t(m), Quad(0));
        noise = true;
        for (int k = 0; k < m; ++k) {
            Measured measured;
            if (!window.MeasureSystemEquation(equations.at(k), names, at, measured) || !std::isfinite(measured.value))
                return false;
            residuals[size_t(k)] = QuadMath::FromRaw(measured.shadow.value);
            if (&at == &point)
                bounds[size_t(k)] = Quad(measured.shadow.Noise());
            noise = noise && !(abs(residuals[size_t(k)]) > Quad(measured.shadow.Noise()));
        }
        return true;
    };
    std::vector<Quad> residuals;
    bool noise = false;
    if (!residualsAt(point, residuals, noise))
        return Newton::Fails;
    if (noise)
        return Newton::Root;

    // Rows of J with a zero right-hand side: only the recorded elimination
    // is used, on the residuals.
    std::vector<std::vector<Quad>> jacobian(size_t(m), std::vector<Quad>(size_t(n) + 1, Quad(0)));
    std::vector<Quad> plus;
    std::vector<Quad> minus;
    for (int j = 0; j < n; ++j) {
        const double x = point.at(j);
        const double h = (std::abs(x) + 1.0) * JacobianStep;
        QList<double> shifted = point;
        shifted[j] = x + h;
        bool ignored = false;
        const bool plusOk = residualsAt(shifted, plus, ignored);
        const double above = shifted.at(j);
        shifted[j] = x - h;
        const bool minusOk = residualsAt(shifted, minus, ignored);
        const double below = shifted.at(j);
        if (!plusOk && !minusOk)
            return Newton::Fails;
        // The steps actually taken, which the doubles rounded.
        const Quad width = Quad(plusOk ? above : x) - Quad(minusOk ? below : x);
        for (int k = 0; k < m; ++k) {
            const Quad high = plusOk ? plus[size_t(k)] : residuals[size_t(k)];
            const Quad low = minusOk ? minus[size_t(k)] : residuals[size_t(k)];
            jacobian[size_t(k)][size_t(j)] = (high - low) / width;
        }
    }
    Elimination<Quad> elimination(std::move(jacobian), n, WidePivotTolerance);
    elimination.Reduce();
    // With fewer equations than unknowns a solution is a whole curve, and
    // any one correction onto it will do.
    if (elimination.Rank() < std::min(m, n))
        return Newton::Fails;
    const std::vector<Quad> correction = elimination.Solve(residuals);
    // A correction passes at one unit in the last place of its unknown, or
    // within what binary128's own rounding of the residuals moves it
    // through J⁻¹ taken with magnitudes: at 0 a unit is the smallest
    // subnormal, far below that rounding.
    std::vector<Quad> reach;
    bool lastDigit = true;
    for (int j = 0; j < n; ++j) {
        const double x = point.at(j);
        const double unit = std::nextafter(std::abs(x), HUGE_VAL) - std::abs(x);
        const Quad step = abs(correction[size_t(j)]);
        if (step > Quad(unit)) {
            if (reach.empty())
                reach = elimination.Reach(bounds);
            if (step > reach[size_t(j)])
                lastDigit = false;
        }
        point[j] = double(Quad(x) - correction[size_t(j)]);
        if (!std::isfinite(point.at(j)))
            return Newton::Fails;
    }
    return lastDigit ? Newton::Root : Newton::Step;
}

// True when point solves the system to its last digit as it stands.
bool IsSystemRoot(MainWindow& window, const QList<QString>& equations, const QList<QString>& names,
                  const QList<double>& point)
{
    QList<double> corrected = point;
    return NewtonInBinary128(window, equations, names, corrected) == Newton::Root;
}

// Takes point to the last digit by Newton steps in binary128; false when
// it is no root there.
bool PolishSystemRoot(MainWindow& window, const QList<QString>& equations, const QList<QString>& names,
                      QList<double>& point)
{
    for (int round = 0; round < PolishRounds; ++round) {
        QList<double> corrected = point;
        switch (NewtonInBinary128(window, equations, names, corrected)) {
        case Newton::Root:
            point = corrected;
            return true;
        case Newton::Fails:
            return false;
        case Newton::Step:
            point = corrected;
            break;
        }
    }
    return IsSystemRoot(window, equations, names, point);
}

} // namespace

void SetSolveIterationLimit(int iterations)
{
    iterationLimit = std::max(0, iterations);
}

bool MainWindow::SolveNonlinearEquationSystem(const QList<QString>& equations, QList<QString>& names,
                                              QList<double>& values)
{
    names.clear();
    values.clear();
    solveApproximate = false;
    SolvePoll poll(*this, solveCancelRequested);
    bool haveBest = false;
    QList<double> best;
    double bestSum = 0.0;

    if (!FindEquationSystemVariables(equations, names) || names.isEmpty())
        return false;
    const int n = int(names.size());
    const int m = int(equations.size());

    auto noteCandidate = [&](const QList<double>& point, double sum) {
        if (!haveBest || sum < bestSum) {
            best = point;
            bestSum = sum;
            haveBest = true;
        }
    };
    // True when the user asked to stop: the caller returns finishCancelled().
    // Polled between evaluations as well as between iterations, so that a
    // system of many unknowns or slow equations still stops when typed at.
    auto pollCancelled = [&]() { return poll.Cancelled(); };
    auto finishCancelled = [&]() {
        solveCancelled = true;
        if (!haveBest) {
            names.clear();
            values.clear();
            return false;
        }
        values = best;
        solveApproximate = true;
        return true;
    };

    QList<double> trialResiduals;
    // A whole number beside the answer is taken where it solves every
    // equation at least as nearly, in units of its last place, as the
    // answer itself: 2.0000000004 is shown as 2 only where 2 solves too.
    auto snapWhole = [&](const QList<double>& point) {
        QList<double> snapped = point;
        for (double& v : snapped) {
            const double whole = std::round(v);
            if (std::abs(v - whole) < SnapDistance)
                v = whole;
        }
        QList<double> before;
        QList<double> after;
        if (snapped == point || !ResidualsInUnits(*this, equations, names, point, before)
            || !ResidualsInUnits(*this, equations, names, snapped, after))
            return point;
        for (qsizetype k = 0; k < before.size(); ++k) {
            if (after.at(k) > before.at(k))
                return point;
        }
        return snapped;
    };
    // Rounds each value to the digits its remaining step leaves certain,
    // then shows whole numbers whole where they still solve. With one
    // unknown the point is polished and tested instead; a system's answer
    // must pass binary128's Newton check. False, with nothing answered,
    // where no candidate does: one unknown then leaves its start, and a
    // system iterates on, as its check may pass a step later.
    const bool system = n > 1 || m > 1;
    auto finishConverged = [&](QList<double> point, const QList<double>& uncertainty) {
        if (n == 1) {
            double root = point.first();
            if (!PolishAndTestRoot(*this, equations, names.first(), root))
                return false;
            values = snapWhole({root});
            return true;
        }
        const QList<double> converged = point;
        for (qsizetype j = 0; j < uncertainty.size() && j < point.size(); ++j)
            point[j] = RoundedAbove(point.at(j), std::abs(uncertainty.at(j)));
        const QList<double> snapped = snapWhole(point);
        if (snapped != point && IsSystemRoot(*this, equations, names, snapped)) {
            values = snapped;
            return true;
        }
        if (IsSystemRoot(*this, equations, names, point)) {
            values = point;
            return true;
        }
        QList<double> polished = converged;
        if (!PolishSystemRoot(*this, equations, names, polished))
            return false;
        values = polished;
        return true;
    };

    QList<double> residuals;
    QList<double> plusResiduals;
    QList<double> minusResiduals;
    QList<QList<double>> jacobian(m, QList<double>(n, 0.0));

    qint64 iterations = 0;
    for (qint64 start = 0;; ++start) {
        QList<double> x = StartingPoint(start, n);
        double damping = InitialDamping;
        for (int iteration = 0; iteration < IterationsPerStart; ++iteration) {
            // A caller's iteration limit ends the solve as typing would, but
            // at once, so the same input always costs the same.
            if (iterationLimit > 0 && ++iterations > iterationLimit) {
                solveCancelRequested = true;
                return finishCancelled();
            }
            if (pollCancelled())
                return finishCancelled();

            double sum = 0.0;
            if (!EvaluateNonlinearSystem(equations, names, x, residuals, sum))
                break;
            noteCandidate(x, sum);
            // A small residual alone is no answer: near a double root
            // (x - 0.123)^2 is below 1e-12 a millionth away from it. The
            // iteration goes on until its step no longer moves x.
            const bool small = LargestMagnitude(residuals) < ConvergenceTolerance;
            if (LargestMagnitude(residuals) == 0.0) {
                if (finishConverged(x, {}))
                    return true;
                if (!system)
                    break;
            }

            bool columnsOk = true;
            for (int j = 0; j < n && columnsOk; ++j) {
                if (pollCancelled())
                    return finishCancelled();
                double h = (std::abs(x.at(j)) + 1.0) * JacobianStep;
                QList<double> shifted = x;
                double ignored = 0.0;
                bool plusOk = false;
                bool minusOk = false;
                for (int shrink = 0;; ++shrink) {
                    shifted[j] = x.at(j) + h;
                    plusOk = EvaluateNonlinearSystem(equations, names, shifted, plusResiduals, ignored);
                    shifted[j] = x.at(j) - h;
                    minusOk = EvaluateNonlinearSystem(equations, names, shifted, minusResiduals, ignored);
                    // With one unknown, a step that straddles a pole
                    // (tan(x) = 1e6 a millionth below one) measures nothing:
                    // the two sides change the residual in opposite ways by
                    // more than the residual itself. A shorter step does not.
                    if (n != 1 || shrink == JacobianShrinks || !plusOk || !minusOk)
                        break;
                    const double forward = plusResiduals.first() - residuals.first();
                    const double backward = residuals.first() - minusResiduals.first();
                    if ((forward > 0.0) == (backward > 0.0)
                        || std::min(std::abs(forward), std::abs(backward)) <= std::abs(residuals.first()))
                        break;
                    h /= 16.0;
                }
                for (int k = 0; k < m; ++k) {
                    double derivative = 0.0;
                    if (plusOk && minusOk)
                        derivative = (plusResiduals.at(k) - minusResiduals.at(k)) / (2.0 * h);
                    else if (plusOk)
                        derivative = (plusResiduals.at(k) - residuals.at(k)) / h;
                    else if (minusOk)
                        derivative = (residuals.at(k) - minusResiduals.at(k)) / h;
                    jacobian[k][j] = derivative;
                }
                columnsOk = plusOk || minusOk;
            }
            if (!columnsOk)
                break;

            QList<QList<double>> normal(n, QList<double>(n, 0.0));
            QList<double> gradient(n, 0.0);
            for (int k = 0; k < m; ++k) {
                const QList<double>& row = jacobian.at(k);
                for (int j = 0; j < n; ++j) {
                    gradient[j] -= row.at(j) * residuals.at(k);
                    for (int l = 0; l < n; ++l)
                        normal[j][l] += row.at(j) * row.at(l);
                }
            }
            QList<double> step;
            const bool plainStep = SolveNumericLinearSystem(normal, gradient, step);
            if (!plainStep) {
                // Damping enters only when the plain step cannot be solved.
                QList<QList<double>> damped = normal;
                for (int j = 0; j < n; ++j)
                    damped[j][j] += damping;
                if (!SolveNumericLinearSystem(damped, gradient, step)) {
                    damping *= 10.0;
                    if (damping > LargestDamping)
                        break;
                    continue;
                }
            }

            // With one unknown a step that no longer moves x proposes a
            // root whatever the residual's size: the test decides.
            if ((small || n == 1) && plainStep && StepIsRounding(x, step)) {
                if (finishConverged(x, {}))
                    return true;
                if (!system)
                    break;
            }
            if (small && !plainStep) {
                // A singular Jacobian at a small residual is a double root or
                // a tangent, where the error goes as the root of the residual.
                const double error = std::sqrt(LargestMagnitude(residuals));
                if (finishConverged(x, QList<double>(n, error)))
                    return true;
                if (!system)
                    break;
            }

            bool accepted = false;
            double factor = 1.0;
            QList<double> trial(n, 0.0);
            for (int attempt = 0; attempt < LineSearchTrials && !accepted; ++attempt, factor *= 0.5) {
                if (pollCancelled())
                    return finishCancelled();
                for (int j = 0; j < n; ++j)
                    trial[j] = x.at(j) + factor * step.at(j);
                double trialSum = 0.0;
                if (!EvaluateNonlinearSystem(equations, names, trial, trialResiduals, trialSum))
                    continue;
                noteCandidate(trial, trialSum);
                accepted = trialSum < sum;
            }
            if (accepted) {
                x = trial;
                damping = std::max(damping / 10.0, SmallestDamping);
            } else if (small && finishConverged(x, step)) {
                // The residual stopped falling: only the digits above the
                // step it still asks for have converged.
                return true;
            } else if (small && !system) {
                break;
            } else {
                damping *= 10.0;
                if (damping > LargestDamping)
                    break;
            }
        }
    }
}

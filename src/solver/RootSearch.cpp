// The single-unknown root search: a fixed grid over growing symmetric
// ranges, bisecting the first sign change it meets down to neighbouring
// doubles. Bounded, so it runs on the GUI thread without progress or cancel.

#include "pad/mainwindow.h"
#include "solver/RootCheck.h"
#include "solver/RootGrid.h"
#include "solver/SolvePoll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Enough to narrow any bracket of finite doubles to two neighbours.
constexpr int Bisections = 2200;
constexpr double RootTolerance = 1e-8;
// How far around the mirror of a negative root its polish may look.
constexpr double MirrorReach = 0x1p-20;
// A grid point, or 0, whose residual is below this is proposed as a root.
constexpr double ExactHitTolerance = 1e-10;
// Grid points beside a failed one whose neighbourhood is searched by halves.
constexpr int SearchedEdges = 16;

struct Sample
{
    double x = 0.0;
    double residual = 0.0;
    bool ok = false;
};

enum class Walk { On, Stopped, Found };

// A grid point that evaluates beside one that fails.
struct DomainEdge
{
    Sample inside;
    double failed = 0.0;
};

bool OppositeSigns(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

} // namespace

bool MainWindow::SolveSingleVariableEquation(const QString& equation, QString& variable, double& value)
{
    QString lhs;
    QString rhs;
    if (!ParseSingleVariableEquation(equation, lhs, rhs, variable))
        return false;

    // Inside the handler typing cancels the search: once it has, no point
    // evaluates, so the scan runs out at once.
    std::optional<SolvePoll> poll;
    if (solveRunning)
        poll.emplace(*this, solveCancelRequested);
    auto residualAt = [&](double x) {
        Sample sample;
        sample.x = x;
        if (poll && !solveCancelled && poll->Cancelled())
            solveCancelled = true;
        if (!poll || !solveCancelled)
            sample.residual = EvaluateEquationAt(lhs, rhs, variable, x, sample.ok);
        return sample;
    };
    // The Parts' thresholds on the double residual only propose a root;
    // polished and tested in binary128 it may still be none.
    auto proposed = [](const Sample& sample, double threshold) {
        return sample.ok && std::abs(sample.residual) < threshold;
    };
    auto rootNear = [&](double x, double& root, const double* low = nullptr, const double* high = nullptr) {
        root = low && high ? PolishedRoot(*this, equation, variable, x, std::min(*low, *high), std::max(*low, *high))
                           : PolishedRoot(*this, equation, variable, x);
        return TestRoot(*this, equation, variable, root, low, high).holds;
    };
    // Of a pair of mirrored roots (x^2 = 4) the positive one is reported.
    auto answer = [&](double root) {
        value = root;
        if (root < 0.0) {
            // The mirror of the double nearest a root of an even equation is
            // the double nearest its mirrored root. Another mirror is polished
            // only where its residual is below 1e-8, and then only around
            // itself: (x + 2)(x - 5) = 0 answers -2, not 5.
            const Sample mirror = residualAt(-root);
            const double reach = -root * MirrorReach;
            const double low = -root - reach;
            const double high = -root + reach;
            double mirrored = 0.0;
            if (mirror.ok && TestRoot(*this, equation, variable, -root).holds)
                value = -root;
            else if (proposed(mirror, RootTolerance) && rootNear(-root, mirrored, &low, &high))
                value = mirrored;
        }
        return true;
    };
    // Bisects [lo, hi] down to neighbouring doubles; the nearer end, polished,
    // is the root when it passes the test. A residual of exactly 0 in doubles
    // that fails it is rounding: the bisection goes on by the binary128 sign.
    auto bisect = [&](Sample lo, Sample hi, double& root) {
        const double low = lo.x;
        const double high = hi.x;
        for (int remaining = Bisections; remaining > 0; --remaining) {
            const double mid = lo.x + (hi.x - lo.x) * 0.5;
            if (mid == lo.x || mid == hi.x)
                break;
            Sample middle = residualAt(mid);
            if (!middle.ok)
                return false;
            if (middle.residual == 0.0) {
                if (rootNear(mid, root, &low, &high))
                    return true;
                Measured measured;
                if (!MeasureSystemEquation(equation, {variable}, {mid}, measured) || measured.ShadowIsZero())
                    return false;
                middle.residual = double(measured.shadow.value);
            }
            if (OppositeSigns(middle.residual, lo.residual))
                hi = middle;
            else
                lo = middle;
        }
        const Sample& nearer = std::abs(lo.residual) <= std::abs(hi.residual) ? lo : hi;
        return rootNear(nearer.x, root, &low, &high);
    };

    // One step of a walk off the grid, from previous to x: the root when it
    // meets or brackets one, stopped where x fails or a bracket holds none,
    // else on from x.
    auto walkTo = [&](Sample& previous, double x, double& root) {
        const Sample current = residualAt(x);
        if (!current.ok)
            return Walk::Stopped;
        // Of a run of zeros (absorption) only the first is proposed.
        if (current.residual == 0.0 && previous.residual != 0.0 && rootNear(x, root))
            return Walk::Found;
        // A bracket that held no root (a pole) is left behind.
        if (OppositeSigns(previous.residual, current.residual) && bisect(previous, current, root))
            return Walk::Found;
        previous = current;
        return Walk::On;
    };

    double root = 0.0;
    if (proposed(residualAt(0.0), ExactHitTolerance) && rootNear(0.0, root))
        return answer(root);
    Sample ends[2];
    Sample insideEnds[2];
    QList<DomainEdge> edges;
    auto noteEdge = [&](const Sample& inside, double failed) {
        if (edges.size() >= SearchedEdges)
            return;
        for (const DomainEdge& edge : std::as_const(edges)) {
            if (edge.failed == failed && (edge.inside.x < failed) == (inside.x < failed))
                return;
        }
        edges.append({inside, failed});
    };
    for (const double range : ScanRanges) {
        // -R is only ever the left end of a bracket, never a hit.
        Sample previous = residualAt(-range);
        ends[0] = previous;
        for (int i = 1; i <= GridIntervals; ++i) {
            const Sample current = residualAt(GridPoint(range, i));
            if (i == 1)
                insideEnds[0] = current;
            if (i == GridIntervals - 1)
                insideEnds[1] = current;
            // A hit that fails still counts for bracketing.
            if (proposed(current, ExactHitTolerance) && rootNear(current.x, root))
                return answer(root);
            if (current.ok != previous.ok)
                noteEdge(current.ok ? current : previous, current.ok ? previous.x : current.x);
            if (current.ok && previous.ok && OppositeSigns(previous.residual, current.residual)
                && bisect(previous, current, root)) {
                return answer(root);
            }
            previous = current;
        }
        ends[1] = previous;
    }

    // Beyond the last range, on a side where the residual still shrinks
    // towards it (1/x = 1e-7), follow it outwards by doubling; also where it
    // changes by less than its rounding (x^2 = 8e25).
    for (int side = 1; side >= 0; --side) {
        Sample previous = ends[side];
        if (!previous.ok || !insideEnds[side].ok || std::abs(previous.residual) > std::abs(insideEnds[side].residual))
            continue;
        if (previous.residual == 0.0 && rootNear(previous.x, root))
            return answer(root);
        for (double x = previous.x * 2.0; std::abs(x) <= std::numeric_limits<double>::max(); x *= 2.0) {
            const Walk walk = walkTo(previous, x, root);
            if (walk == Walk::Found)
                return answer(root);
            if (walk == Walk::Stopped)
                break;
        }
    }

    // Between a failed point and the grid point beside it a root may lie
    // closer than any grid point (ln(x) = -30 beside x = 0): step towards the
    // failed point by halves, down to the smallest normal double.
    for (const DomainEdge& edge : std::as_const(edges)) {
        Sample previous = edge.inside;
        for (double distance = (edge.inside.x - edge.failed) * 0.5;
             std::abs(distance) >= std::numeric_limits<double>::min(); distance *= 0.5) {
            const double x = edge.failed + distance;
            if (x == previous.x || x == edge.failed)
                break;
            const Walk walk = walkTo(previous, x, root);
            if (walk == Walk::Found)
                return answer(root);
            if (walk == Walk::Stopped)
                break;
        }
    }
    return false;
}

bool MainWindow::SolveSingleVariableEquationBlock(const QList<QString>& equations, QList<QString>& names,
                                                  QList<double>& values)
{
    names.clear();
    values.clear();
    QList<QString> found;
    if (!FindEquationSystemVariables(equations, found) || found.size() != 1)
        return false;
    const QString& name = found.first();

    for (const QString& equation : equations) {
        if (solveRunning && solveCancelled)
            return false;
        QString variable;
        double candidate = 0.0;
        if (!SolveSingleVariableEquation(equation, variable, candidate)
            || variable.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const bool accepted = std::all_of(equations.cbegin(), equations.cend(), [&](const QString& check) {
            return TestRoot(*this, check, name, candidate).holds;
        });
        if (accepted) {
            names = found;
            values = {candidate};
            return true;
        }
    }
    return false;
}

#include "solver/RootCheck.h"

#include "engine/Quad.h"
#include "pad/mainwindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Steps on the binary128 residual; from a proposed root a handful suffice,
// and a step that does not lower the residual ends them.
constexpr int PolishSteps = 40;
// Moves to a neighbouring double once the steps have ended.
constexpr int NeighbourMoves = 64;
// The first difference step, relative to x: far enough from x that the
// binary128 residual changes by far more than its rounding.
constexpr double FirstDifference = 0x1p-26;
// How far around a root the residual must not be 0 throughout.
constexpr double FlatReach = 0x1p-20;

struct Probe
{
    double x = 0.0;
    Quad residual = 0;
    // binary128's own rounding in the residual.
    Quad rounding = 0;
    // The size of the terms the residual came from.
    double magnitude = 0.0;
    bool ok = false;
};

Probe ProbeAt(MainWindow& window, const QString& equation, const QString& name, double x)
{
    Probe probe;
    probe.x = x;
    Measured measured;
    if (!std::isfinite(x) || !window.MeasureSystemEquation(equation, {name}, {x}, measured))
        return probe;
    probe.residual = QuadMath::FromRaw(measured.shadow.value);
    probe.rounding = Quad(measured.shadow.Noise());
    probe.magnitude = measured.shadow.magnitude;
    probe.ok = isfinite(probe.residual);
    return probe;
}

Quad Size(const Quad& x)
{
    return x < 0 ? Quad(-x) : x;
}

double Up(double x)
{
    return std::nextafter(x, std::numeric_limits<double>::infinity());
}

double Down(double x)
{
    return std::nextafter(x, -std::numeric_limits<double>::infinity());
}

double FirstStep(double x)
{
    return (x == 0.0 ? 1.0 : std::fabs(x)) * FirstDifference;
}

// A point strictly on each side of x, about h away.
void Around(double x, double h, double& below, double& above)
{
    below = x - h;
    above = x + h;
    if (below == x)
        below = Down(x);
    if (above == x)
        above = Up(x);
}

} // namespace

double PolishedRoot(MainWindow& window, const QString& equation, const QString& name, double x, double lowest,
                    double highest)
{
    const auto within = [lowest, highest](double t) { return t >= lowest && t <= highest; };
    Probe at = ProbeAt(window, equation, name, x);
    if (!at.ok)
        return x;
    double h = FirstStep(x);
    // Within binary128's own rounding of 0 a step would chase noise.
    const auto settled = [](const Probe& probe) { return Size(probe.residual) <= probe.rounding; };
    for (int step = 0; step < PolishSteps && !settled(at); ++step) {
        double below = 0.0;
        double above = 0.0;
        Around(at.x, h, below, above);
        const Probe low = ProbeAt(window, equation, name, below);
        const Probe high = ProbeAt(window, equation, name, above);
        if (!low.ok || !high.ok)
            break;
        const Quad width = Quad(above) - Quad(below);
        const Quad slope = (high.residual - low.residual) / width;
        const Quad curvature = 2
            * ((high.residual - at.residual) / (Quad(above) - Quad(at.x))
               - (at.residual - low.residual) / (Quad(at.x) - Quad(below)))
            / width;
        // Schroeder's step first, then Newton's: the first keeps its pace at
        // a multiple root, the second is the safer one far from it.
        const Quad denominator = slope * slope - at.residual * curvature;
        Quad steps[2] = {0, 0};
        if (denominator != 0)
            steps[0] = at.residual * slope / denominator;
        if (slope != 0)
            steps[1] = at.residual / slope;
        bool moved = false;
        for (const Quad& change : steps) {
            const double next = double(Quad(at.x) - change);
            if (change == 0 || next == at.x || !std::isfinite(next) || !within(next))
                continue;
            const Probe there = ProbeAt(window, equation, name, next);
            if (!there.ok || Size(there.residual) >= Size(at.residual))
                continue;
            // The next differences span about the step just taken.
            const double unit = Up(std::fabs(next)) - std::fabs(next);
            h = std::max(std::min(double(Size(change)), FirstStep(next)), 4.0 * unit);
            at = there;
            moved = true;
            break;
        }
        if (!moved)
            break;
    }
    // The last units by comparing neighbours.
    for (int move = 0; move < NeighbourMoves && !settled(at); ++move) {
        const Probe up = ProbeAt(window, equation, name, Up(at.x));
        const Probe down = ProbeAt(window, equation, name, Down(at.x));
        const Probe* better = &at;
        if (up.ok && within(up.x) && Size(up.residual) < Size(better->residual))
            better = &up;
        if (down.ok && within(down.x) && Size(down.residual) < Size(better->residual))
            better = &down;
        if (better == &at)
            break;
        at = *better;
    }
    return at.x;
}

RootTest TestRoot(MainWindow& window, const QString& equation, const QString& name, double x, const double* bracketLow,
                  const double* bracketHigh)
{
    RootTest test;
    const Probe at = ProbeAt(window, equation, name, x);
    if (!at.ok)
        return test;
    const Probe up = ProbeAt(window, equation, name, Up(x));
    const Probe down = ProbeAt(window, equation, name, Down(x));
    const Quad changeUp = up.ok ? Size(up.residual - at.residual) : Quad(0);
    const Quad changeDown = down.ok ? Size(down.residual - at.residual) : Quad(0);
    const Quad change = std::max(changeUp, changeDown);
    const Quad size = Size(at.residual);
    // A side has a step where the residual's change to the neighbour there
    // is far more than its change from that neighbour to the next double
    // beyond: a jump (FLOOR(x) = 2.5 at 3), whose size must not hold the
    // root. There x passes only within rounding, or where the residual is 0
    // at, or changes sign towards, a neighbour on a side without a step.
    bool stepUp = false;
    bool stepDown = false;
    if (size > at.rounding) {
        const auto stepTowards = [&](const Probe& near, const Quad& nearChange) {
            if (!near.ok || nearChange == 0)
                return false;
            const double beyond = near.x > x ? Up(near.x) : Down(near.x);
            const Probe far = ProbeAt(window, equation, name, beyond);
            return far.ok && nearChange > 1024 * Size(far.residual - near.residual);
        };
        stepUp = stepTowards(up, changeUp);
        stepDown = stepTowards(down, changeDown);
    }
    if (stepUp || stepDown) {
        const auto meets = [&](const Probe& near, bool step) {
            return !step && near.ok && (near.residual == 0 || (near.residual < 0) != (at.residual < 0));
        };
        if (!meets(up, stepUp) && !meets(down, stepDown))
            return test;
    } else if (size > change + at.rounding) {
        return test;
    }

    // A sign change across a pole narrows to residuals that grow.
    if (bracketLow && bracketHigh) {
        const Probe low = ProbeAt(window, equation, name, *bracketLow);
        const Probe high = ProbeAt(window, equation, name, *bracketHigh);
        if (low.ok && high.ok && !(size < std::min(Size(low.residual), Size(high.residual))))
            return test;
    }

    // Underflow or absorption make the residual 0 on a whole stretch
    // (EXP(-x) = 0): no point of it is a root.
    const double reach = std::max(1.0, std::fabs(x)) * FlatReach;
    const Probe before = ProbeAt(window, equation, name, x - reach);
    const Probe after = ProbeAt(window, equation, name, x + reach);
    if (before.ok && after.ok && Size(before.residual) <= before.rounding && Size(after.residual) <= after.rounding)
        return test;

    test.holds = true;
    // How far the double may lie from binary128's root: its Newton step,
    // over a slope measured where the residual changes well above its
    // rounding; and where binary128 cannot place the root to one unit of x
    // (x + 1e12 = 1e12 + 1.23456789012345e-12), its rounding over the slope.
    Probe low = down;
    Probe high = up;
    if (change <= at.rounding) {
        double below = 0.0;
        double above = 0.0;
        Around(x, FirstStep(x), below, above);
        low = ProbeAt(window, equation, name, below);
        high = ProbeAt(window, equation, name, above);
    }
    test.root = Shadow::Of(x);
    if (low.ok && high.ok) {
        const Quad signedSlope = (high.residual - low.residual) / (Quad(high.x) - Quad(low.x));
        const Quad slope = Size(signedSlope);
        if (slope != 0) {
            const double distance = double(size / slope);
            test.bound = change <= at.rounding ? std::max(distance, double(at.rounding / slope)) : distance;
            test.root.value = QuadMath::Raw(Quad(x) - at.residual / signedSlope);
            test.root.error = QuadMath::Raw(Quad(at.rounding) / slope);
            // A root that cancels is measured against the terms it came
            // from, carried over the slope.
            test.root.magnitude = std::max(std::fabs(x), double(Quad(at.magnitude) / slope));
        }
    }
    return test;
}

bool PolishAndTestRoot(MainWindow& window, const QList<QString>& equations, const QString& name, double& x)
{
    if (equations.isEmpty())
        return false;
    const double polished = PolishedRoot(window, equations.first(), name, x);
    for (const QString& equation : equations) {
        if (!TestRoot(window, equation, name, polished).holds)
            return false;
    }
    x = polished;
    return true;
}

bool ResidualsInUnits(MainWindow& window, const QList<QString>& equations, const QList<QString>& names,
                      const QList<double>& values, QList<double>& ratios)
{
    ratios.clear();
    for (const QString& equation : equations) {
        Measured measured;
        if (!window.MeasureSystemEquation(equation, names, values, measured))
            return false;
        const Quad residual = QuadMath::FromRaw(measured.shadow.value);
        Quad change = 0;
        for (qsizetype j = 0; j < values.size(); ++j) {
            for (const double moved : {Up(values.at(j)), Down(values.at(j))}) {
                QList<double> shifted = values;
                shifted[j] = moved;
                Measured beside;
                if (window.MeasureSystemEquation(equation, names, shifted, beside))
                    change = std::max(change, Size(QuadMath::FromRaw(beside.shadow.value) - residual));
            }
        }
        const Quad size = Size(residual);
        ratios.append(size == 0 ? 0.0 : change == 0 ? std::numeric_limits<double>::infinity() : double(size / change));
    }
    return true;
}

/*
 * Geometric dimensioning and tolerancing formulas, written once as templates on the real type so
 * that double and the binary128 Quad share each formula. A per-type table maps an upper-case name
 * to its argument count and evaluator. GDTFunction looks the name up, checks the count and that
 * every argument is finite, and then evaluates. Failure always returns 0 with ok cleared. The
 * table is instantiated for double and for Quad. RunGDTFunction upper-cases the name for the
 * double path; the Quad path receives the name as passed.
 */
#include "engine/Families.h"
#include "pad/mainwindow.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// One name for double's function in <cmath> and binary128's in Boost, which
// argument-dependent lookup finds.
using std::abs;
using std::hypot;
using std::isfinite;
using std::sqrt;

// Each function receives exactly its number of finite arguments and clears ok
// when they lie outside its domain.

template <typename Real>
Real DiametralPosition(const QList<Real>& arguments, bool&)
{
    // Twice the radial distance. Offsets of 3 and 4 give 2*5 = 10. hypot avoids overflow when
    // squaring large offsets.
    return 2 * hypot(arguments[0], arguments[1]);
}

template <typename Real>
Real RadialDeviation(const QList<Real>& arguments, bool&)
{
    return hypot(arguments[0], arguments[1]);
}

template <typename Real>
Real Position3D(const QList<Real>& arguments, bool&)
{
    const Real& dx = arguments[0];
    const Real& dy = arguments[1];
    const Real& dz = arguments[2];
    // The squares are summed directly rather than through hypot. Offsets of (1, 2, 2) give 2*3 =
    // 6.
    return 2 * sqrt(dx * dx + dy * dy + dz * dz);
}

template <typename Real>
Real CoordinateDeviation(const QList<Real>& arguments, bool&)
{
    // Signed: measured minus nominal may be negative.
    return arguments[0] - arguments[1];
}

template <typename Real>
Real SizeDeparture(const QList<Real>& arguments, bool&)
{
    // The magnitude of the difference, so the order of the two sizes does not matter.
    return abs(arguments[0] - arguments[1]);
}

template <typename Real>
Real TotalTolerance(const QList<Real>& arguments, bool& ok)
{
    const Real& statedTolerance = arguments[0];
    const Real& bonusTolerance = arguments[1];
    if (statedTolerance < 0 || bonusTolerance < 0) {
        ok = false;
        return 0;
    }
    return statedTolerance + bonusTolerance;
}

template <typename Real>
Real PositionAllowance(const QList<Real>& arguments, bool& ok)
{
    const Real& statedTolerance = arguments[0];
    if (statedTolerance < 0) {
        ok = false;
        return 0;
    }
    // The stated tolerance plus the size's distance from the second size. For example, 0.1 + |10.2
    // - 10.0| gives 0.3.
    return statedTolerance + abs(arguments[1] - arguments[2]);
}

// A boundary that lies inside the size: both non-negative, and the tolerance
// cannot take away more than the size holds.
template <typename Real>
Real SubtractingRule(const QList<Real>& arguments, bool& ok)
{
    const Real& size = arguments[0];
    const Real& tolerance = arguments[1];
    // VCINTERNAL(10, 0.2) gives 9.8, while a tolerance of 12 on a size of 10 fails.
    if (size < 0 || tolerance < 0 || tolerance > size) {
        ok = false;
        return 0;
    }
    return size - tolerance;
}

template <typename Real>
Real AddingRule(const QList<Real>& arguments, bool& ok)
{
    const Real& size = arguments[0];
    const Real& tolerance = arguments[1];
    if (size < 0 || tolerance < 0) {
        ok = false;
        return 0;
    }
    return size + tolerance;
}

// With fixed fasteners the clearance is shared between the two parts.
template <typename Real>
Real FixedFastener(const QList<Real>& arguments, bool& ok)
{
    // (10, 0.4) gives 9.6 / 2 = 4.8. On failure SubtractingRule returns 0, and GDTFunction
    // discards the result anyway.
    return SubtractingRule(arguments, ok) * 0.5;
}

template <typename Real>
Real PositionMargin(const QList<Real>& arguments, bool& ok)
{
    const Real& allowedPosition = arguments[0];
    const Real& actualPosition = arguments[1];
    if (allowedPosition < 0 || actualPosition < 0) {
        ok = false;
        return 0;
    }
    // A negative margin means the actual position exceeds the allowance. Only negative inputs
    // fail.
    return allowedPosition - actualPosition;
}

template <typename Real>
Real PositionUtilisation(const QList<Real>& arguments, bool& ok)
{
    const Real& actualPosition = arguments[0];
    const Real& allowedPosition = arguments[1];
    // A zero allowance is refused to avoid dividing by it. (0.15, 0.2) gives 75 percent.
    if (actualPosition < 0 || allowedPosition <= 0) {
        ok = false;
        return 0;
    }
    return actualPosition / allowedPosition * 100;
}

template <typename Real>
struct GDTEntry
{
    // Calls must pass exactly this many arguments.
    qsizetype argumentCount;
    Real (*evaluate)(const QList<Real>& arguments, bool& ok);
};

template <typename Real>
const QHash<QString, GDTEntry<Real>>& GDTFunctions()
{
    // Built once per instantiation. Several names share one evaluator; POSITION, TRUEPOSITION and
    // DIAMETRALDEV are all diametral position.
    static const QHash<QString, GDTEntry<Real>> functions = {
        {QStringLiteral("POSITION"), {2, &DiametralPosition<Real>}},
        {QStringLiteral("TRUEPOSITION"), {2, &DiametralPosition<Real>}},
        {QStringLiteral("DIAMETRALDEV"), {2, &DiametralPosition<Real>}},
        {QStringLiteral("RADIALDEV"), {2, &RadialDeviation<Real>}},
        {QStringLiteral("POSITION3D"), {3, &Position3D<Real>}},
        {QStringLiteral("COORDDEV"), {2, &CoordinateDeviation<Real>}},
        {QStringLiteral("BONUSTOL"), {2, &SizeDeparture<Real>}},
        {QStringLiteral("TOTALTOL"), {2, &TotalTolerance<Real>}},
        {QStringLiteral("POSITIONALLOW"), {3, &PositionAllowance<Real>}},
        {QStringLiteral("ZEROTOLMMC"), {2, &SizeDeparture<Real>}},
        {QStringLiteral("VCINTERNAL"), {2, &SubtractingRule<Real>}},
        {QStringLiteral("VCEXTERNAL"), {2, &AddingRule<Real>}},
        {QStringLiteral("RCINTERNAL"), {2, &AddingRule<Real>}},
        {QStringLiteral("RCEXTERNAL"), {2, &SubtractingRule<Real>}},
        {QStringLiteral("BOUNDARYINTERNAL"), {2, &SubtractingRule<Real>}},
        {QStringLiteral("BOUNDARYEXTERNAL"), {2, &AddingRule<Real>}},
        {QStringLiteral("FLOATINGFASTENER"), {2, &SubtractingRule<Real>}},
        {QStringLiteral("FIXEDFASTENER"), {2, &FixedFastener<Real>}},
        {QStringLiteral("POSITIONMARGIN"), {2, &PositionMargin<Real>}},
        {QStringLiteral("POSITIONUTIL"), {2, &PositionUtilisation<Real>}},
    };
    return functions;
}

} // namespace

template <typename Real>
Real GDTFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled)
{
    // Both flags are set to success first. An unknown name then clears handled, and a bad call
    // clears ok while leaving handled set.
    ok = true;
    handled = true;

    const auto& functions = GDTFunctions<Real>();
    const auto found = functions.constFind(name);
    if (found == functions.cend()) {
        handled = false;
        return 0;
    }
    const GDTEntry<Real>& function = found.value();
    // The count is checked before the values, so evaluators index without bounds checks.
    if (arguments.size() != function.argumentCount
        || !std::all_of(arguments.cbegin(), arguments.cend(), [](Real value) { return isfinite(value); })) {
        ok = false;
        return 0;
    }
    const Real result = function.evaluate(arguments, ok);
    // Failed evaluations return 0, whatever the evaluator computed.
    return ok ? result : Real(0);
}

// Explicit instantiations, because the template is defined only in this file.
template double GDTFunction<double>(const QString&, const QList<double>&, bool&, bool&);
template Quad GDTFunction<Quad>(const QString&, const QList<Quad>&, bool&, bool&);

double MainWindow::RunGDTFunction(QString name, QList<double> arguments, bool& ok, bool& handled)
{
    // Upper-cases the name to match the table's keys.
    return GDTFunction<double>(name.toUpper(), arguments, ok, handled);
}

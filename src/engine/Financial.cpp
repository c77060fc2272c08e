/*
 * Implements the financial function family once as templates over the number type, instantiated
 * for double and for Quad (binary128). FinancialFunction looks the upper-case name up in a static
 * table of inclusive argument-count bounds and function pointers, refuses counts outside them,
 * runs the entry, and fails a result that is not finite. Most entries are closed forms built on
 * LoanPayment and DiscountedSum; RATE and IRR solve an equation for a rate instead. In double that
 * equation is solved by Newton's method from several starts, then by a grid scan with bisection.
 * In binary128 the double function is rerun on the rounded arguments and its root is polished by
 * Newton, with the remaining error left in FamilyBound.
 */
#include "engine/Families.h"
#include "pad/mainwindow.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// One name for double's function in <cmath> and binary128's in Boost, which
// argument-dependent lookup finds.
using std::abs;
using std::isfinite;
using std::log;
using std::pow;

// A residual as a function of a trial rate; its bool reports whether that trial could be computed
// at all, and a root is a rate where the residual is zero.
template <typename Real>
using RateEquation = std::function<Real(Real, bool&)>;

// Rates this close to zero use the interest-free forms, whose (g - 1) / r
// would otherwise lose every digit.
template <typename Real>
bool IsZeroRate(Real rate)
{
    // The same threshold holds for both number types, so a rate of 1e-16 takes the interest-free
    // form in double and in binary128 alike.
    return abs(rate) < 1e-15;
}

// Payment per period that takes presentValue to futureValue in `periods` steps: (PV·g − FV)·r/(g −
// 1) with g = (1 + r)^n. With rate 0.01, 12 periods and PV 1000, g ≈ 1.126825 and the payment is
// about 88.85; at a zero rate it is simply 1000/12 ≈ 83.33.
template <typename Real>
Real LoanPayment(Real rate, Real periods, Real presentValue, Real futureValue, bool& ok)
{
    // ok starts false so every early return reports failure with a 0 result; it is only set once a
    // finite payment exists.
    ok = false;
    if (periods <= 0 || presentValue < 0 || futureValue < 0)
        return 0;

    Real payment = 0;
    if (IsZeroRate(rate)) {
        payment = (presentValue - futureValue) / periods;
    } else {
        // At or below -1 the base 1 + rate is not positive, and pow of a fractional exponent has
        // no real value there.
        if (rate <= -1)
            return 0;
        const Real growth = pow(1 + rate, periods);
        // A growth factor within 1e-15 of 1 would make the division by (growth − 1) blow up, and
        // an infinite one gives inf/inf.
        if (!isfinite(growth) || abs(growth - 1) < 1e-15)
            return 0;
        payment = (presentValue * growth - futureValue) * rate / (growth - 1);
    }
    if (!isfinite(payment))
        return 0;
    ok = true;
    return payment;
}

// Present value of a cash-flow list at the given rate; the first flow is
// taken as paid now and is not discounted.
template <typename Real>
Real DiscountedSum(Real rate, const QList<Real>& cashFlows)
{
    Real sum = 0;
    // Flow i is divided by (1 + rate)^i, so with rate 0.1 the flows {-100, 110} give −100 +
    // 110/1.1 = 0.
    for (qsizetype i = 0; i < cashFlows.size(); ++i)
        sum += cashFlows[i] / pow(1 + rate, Real(i));
    return sum;
}

// Zero has neither sign, so a trial whose value is exactly 0 never counts as a bracket end; such
// roots are caught earlier by the 1e-10 test.
bool HaveOppositeSigns(double a, double b)
{
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

double FindFinancialRate(const RateEquation<double>& equation, bool& ok)
{
    // Returns the root with ok set, or 0 with ok false when no start converges and no sign change
    // is found.
    ok = false;

    // A trial only counts when the equation accepts the rate and its value is finite.
    const auto evaluate = [&equation](double rate, double& value) {
        bool trialOk = false;
        value = equation(rate, trialOk);
        return trialOk && std::isfinite(value);
    };

    // Keeps every trial strictly above -1, where the equations refuse the rate.
    constexpr double lowestTrialRate = -0.999999999;

    // Newton's method is fast when one of the usual rates lies near the root;
    // the starts cover ordinary, high and negative rates.
    static const double startValues[] = {0.1, 0.01, 0.25, 0.5, 1.0, -0.1, -0.5, 2.0, 5.0, 10.0};
    // Each start gets at most 100 Newton steps; any failed trial, flat slope or runaway step
    // abandons it for the next start.
    for (const double start : startValues) {
        double rate = start;
        for (int step = 0; step < 100; ++step) {
            double value = 0.0;
            if (!evaluate(rate, value))
                break;
            if (std::abs(value) < 1e-10) {
                ok = true;
                return rate;
            }

            // The central-difference step grows with the rate: at 0.1 it is 1.1e-6. The lower
            // point is clamped above -1, and the slope divides by the real width, so clamping does
            // not skew it.
            const double h = (std::abs(rate) + 1) * 1e-6;
            const double above = rate + h;
            const double below = rate - h <= lowestTrialRate ? lowestTrialRate : rate - h;
            double valueAbove = 0.0;
            double valueBelow = 0.0;
            if (!evaluate(above, valueAbove) || !evaluate(below, valueBelow))
                break;
            const double slope = (valueAbove - valueBelow) / (above - below);
            if (std::abs(slope) < 1e-15)
                break;

            const double next = rate - value / slope;
            // Steps past 1e6, or down to -1, abandon this start instead of chasing a root the scan
            // covers later.
            if (!std::isfinite(next) || next <= lowestTrialRate || next > 1e6)
                break;
            // A step under 1e-12 is accepted only if the residual at the new rate is within 1e-8;
            // otherwise this start stalled away from a root.
            if (std::abs(next - rate) < 1e-12) {
                double nextValue = 0.0;
                if (evaluate(next, nextValue) && std::abs(nextValue) < 1e-8) {
                    ok = true;
                    return next;
                }
                break;
            }
            rate = next;
        }
    }

    // No start converged: scan (-0.9999, 1000] on a grid that is densest near
    // -1, where these equations change fastest, and bisect the first sign change
    // that holds a root.
    constexpr int scanPoints = 20000;
    constexpr double scanLowest = -0.9999;
    constexpr double scanWidth = 1000.9999;
    double previousRate = scanLowest;
    double previousValue = 0.0;
    bool previousUsable = evaluate(previousRate, previousValue);
    // rate = fraction² · 1000.9999 − 0.9999: point 1 lies about 2.5e-6 above the lowest rate,
    // point 20000 is exactly 1000, and spacing near the top is about 0.1.
    for (int i = 1; i <= scanPoints; ++i) {
        const double fraction = double(i) / scanPoints;
        const double rate = fraction * fraction * scanWidth + scanLowest;
        double value = 0.0;
        const bool usable = evaluate(rate, value);
        // A pair counts only when both ends could be evaluated, so an unusable point breaks any
        // bracket across it.
        if (usable && previousUsable) {
            if (std::abs(value) < 1e-10) {
                ok = true;
                return rate;
            }
            if (HaveOppositeSigns(previousValue, value)) {
                double low = previousRate;
                double high = rate;
                double valueLow = previousValue;
                // Bisection keeps the low end's value to choose the half that still changes sign.
                // It stops at a residual under 1e-10 or a width under 1e-12; a failed middle trial
                // ends it and the scan moves on.
                for (int halving = 0; halving < 150; ++halving) {
                    const double middle = (low + high) * 0.5;
                    double valueMiddle = 0.0;
                    if (!evaluate(middle, valueMiddle))
                        break;
                    if (std::abs(valueMiddle) < 1e-10 || high - low < 1e-12) {
                        ok = true;
                        return middle;
                    }
                    if (HaveOppositeSigns(valueLow, valueMiddle)) {
                        high = middle;
                    } else {
                        low = middle;
                        valueLow = valueMiddle;
                    }
                }
            }
        }
        previousRate = rate;
        previousValue = value;
        previousUsable = usable;
    }
    // Nothing converged and no sign change held a root: ok is still false.
    return 0.0;
}

// The double's search stops where its thresholds, set for doubles, are met;
// binary128 takes that root (so that it stays on the same one where there
// are several) and carries it on by Newton's method on the same equation
// until a step no longer changes it beyond binary128's rounding. Where Newton
// will not settle, the double's root stands.
Quad PolishedRate(const RateEquation<Quad>& equation, const Quad& start)
{
    const auto evaluate = [&equation](const Quad& rate, Quad& value) {
        bool trialOk = false;
        value = equation(rate, trialOk);
        return trialOk && isfinite(value);
    };
    // A step this small leaves binary128's last 12 bits to its rounding.
    constexpr double settledStep = 0x1p-100;
    // Floor for the relative settling test, so a root at or near 0 can still settle.
    constexpr double zeroRate = 1e-15;

    // Until Newton settles, the root is only as good as the double's search
    // left it: its step tolerance.
    constexpr double searchTolerance = 1e-12;
    // Set before the loop so that every early break, which returns start, leaves the double
    // search's tolerance as the bound.
    FamilyBound() = Quad(searchTolerance);
    Quad rate = start;
    for (int step = 0; step < 12; ++step) {
        Quad value = 0;
        if (!evaluate(rate, value))
            break;
        // An exact zero residual needs no further step and carries no search error.
        if (value == 0) {
            FamilyBound() = 0;
            return rate;
        }
        // The central difference over 2^-40 is off by some 2^-80, so each
        // step gains that many bits: two or three steps from a double's root.
        const Quad h = (abs(rate) + 1) * 0x1p-40;
        const Quad above = rate + h;
        const Quad below = rate - h;
        Quad valueAbove = 0;
        Quad valueBelow = 0;
        if (!evaluate(above, valueAbove) || !evaluate(below, valueBelow))
            break;
        const Quad slope = (valueAbove - valueBelow) / (above - below);
        if (slope == 0)
            break;
        const Quad next = rate - value / slope;
        // A step to -1 or below leaves the equations' domain, so polishing stops and the double's
        // root stands.
        if (!isfinite(next) || next <= -1)
            break;
        // Settled when the step is at most max(|next|, 1e-15) · 2^-100: for a root near 0.05 that
        // is a step under about 3.9e-32.
        const bool settled = abs(next - rate) <= std::max(abs(next), Quad(zeroRate)) * settledStep;
        // Settled, the root is off by about its last Newton step.
        const Quad last = abs(next - rate);
        rate = next;
        if (settled) {
            FamilyBound() = last;
            return rate;
        }
    }
    // After 12 unsettled steps or a failed trial, the double's root is returned with the 1e-12
    // bound set above.
    return start;
}

using DoubleFunction = double (*)(const QList<double>& arguments, bool& ok);

// The double overload ignores the arguments and the double function; both overloads share one
// signature so Rate and InternalRateOfReturn can call SolveRate the same way for either type.
double SolveRate(const RateEquation<double>& equation, const QList<double>&, DoubleFunction, bool& ok)
{
    return FindFinancialRate(equation, ok);
}

// The double's search runs on the arguments rounded to doubles, and its root
// is polished; the double function rechecks the rounded arguments, so both
// fail together.
Quad SolveRate(const RateEquation<Quad>& equation, const QList<Quad>& arguments, DoubleFunction inDouble, bool& ok)
{
    QList<double> rounded;
    rounded.reserve(arguments.size());
    for (const Quad& argument : arguments)
        rounded.append(double(argument));
    // inDouble is Rate<double> or InternalRateOfReturn<double>, so its domain checks repeat on the
    // rounded arguments and the double and binary128 calls fail together.
    const double root = inDouble(rounded, ok);
    return ok ? PolishedRate(equation, Quad(root)) : Quad(0);
}

// ---- The functions. Each receives an argument list whose size the table
// ---- has already checked, and clears ok for a domain failure.

template <typename Real>
Real FutureValue(const QList<Real>& arguments, bool& ok)
{
    const Real& rate = arguments[0];
    const Real& periods = arguments[1];
    const Real& presentValue = arguments[2];
    // FutureValue: the optional payment adds with the same sign as presentValue. Rate 0.05 over 10
    // periods takes 100 to about 162.89; a zero rate just adds payment · periods.
    const Real payment = arguments.size() > 3 ? arguments[3] : Real(0);
    // Entries like this only clear ok on failure; FinancialFunction sets it true before the call.
    if (rate <= -1 || periods < 0) {
        ok = false;
        return 0;
    }
    if (IsZeroRate(rate))
        return presentValue + payment * periods;
    const Real growth = pow(1 + rate, periods);
    return presentValue * growth + payment * (growth - 1) / rate;
}

template <typename Real>
Real PresentValue(const QList<Real>& arguments, bool& ok)
{
    const Real& rate = arguments[0];
    const Real& periods = arguments[1];
    const Real& futureValue = arguments[2];
    const Real payment = arguments.size() > 3 ? arguments[3] : Real(0);
    if (rate <= -1 || periods < 0) {
        ok = false;
        return 0;
    }
    if (IsZeroRate(rate))
        return futureValue - payment * periods;
    const Real growth = pow(1 + rate, periods);
    // The inverse of FutureValue: rate 0.05 over 10 periods brings 162.89 back to about 100.
    return (futureValue - payment * (growth - 1) / rate) / growth;
}

template <typename Real>
Real Payment(const QList<Real>& arguments, bool& ok)
{
    // The future value defaults to 0, a loan repaid in full.
    const Real futureValue = arguments.size() > 3 ? arguments[3] : Real(0);
    return LoanPayment(arguments[0], arguments[1], arguments[2], futureValue, ok);
}

template <typename Real>
Real NumberOfPeriods(const QList<Real>& arguments, bool& ok)
{
    const Real& rate = arguments[0];
    const Real& payment = arguments[1];
    const Real& presentValue = arguments[2];
    const Real futureValue = arguments.size() > 3 ? arguments[3] : Real(0);
    ok = false;
    if (payment <= 0 || presentValue < 0 || futureValue < 0 || rate <= -1)
        return 0;

    Real periods = 0;
    if (IsZeroRate(rate)) {
        periods = (presentValue - futureValue) / payment;
    } else {
        // payment / rate is the balance that the payment alone keeps level; at or
        // below it the loan never reaches the target balance.
        const Real levelBalance = payment / rate;
        if (levelBalance - futureValue <= 0 || levelBalance - presentValue <= 0)
            return 0;
        // For rate 0.01, payment 88.85 and PV 1000, levelBalance is 8885 and
        // log(8885/7885)/log(1.01) gives about 12 periods.
        periods = log((levelBalance - futureValue) / (levelBalance - presentValue)) / log(1 + rate);
    }
    // Written as !(periods >= 0) so that a NaN fails as well as a negative count.
    if (!(periods >= 0))
        return 0;
    ok = true;
    return periods;
}

template <typename Real>
Real Rate(const QList<Real>& arguments, bool& ok)
{
    const Real& periods = arguments[0];
    const Real& payment = arguments[1];
    const Real& presentValue = arguments[2];
    const Real futureValue = arguments.size() > 3 ? arguments[3] : Real(0);
    if (periods <= 0 || payment < 0 || presentValue < 0 || futureValue < 0) {
        ok = false;
        return 0;
    }
    // LoanPayment gives 0 when it cannot compute, so a failed trial is worth
    // minus the payment.
    const RateEquation<Real> equation = [periods, payment, presentValue, futureValue](Real rate, bool& trialOk) {
        return LoanPayment(rate, periods, presentValue, futureValue, trialOk) - payment;
    };
    // Passing Rate<double> lets the binary128 instantiation run the double search on rounded
    // arguments before polishing.
    return SolveRate(equation, arguments, &Rate<double>, ok);
}

// Interest and principal of payment number `period` of a loan repaid to zero.
template <typename Real>
bool SplitLoanPayment(const QList<Real>& arguments, Real& interest, Real& payment)
{
    const Real& rate = arguments[0];
    const Real& period = arguments[1];
    const Real& periods = arguments[2];
    const Real& presentValue = arguments[3];
    // The payment number must lie in [1, periods]; the loan is taken as repaid to a zero balance.
    if (period < 1 || period > periods || periods <= 0 || presentValue < 0)
        return false;

    bool paymentOk = false;
    payment = LoanPayment(rate, periods, presentValue, Real(0), paymentOk);
    if (!paymentOk)
        return false;

    const Real paymentsBefore = period - 1;
    Real balance = 0;
    if (IsZeroRate(rate)) {
        // The balance just before payment `period` is the balance after period − 1 payments; with
        // rate 0.01, 12 periods and PV 1000, payment 1 sees 1000, so interest is 10 and principal
        // about 78.85.
        balance = presentValue - paymentsBefore * payment;
    } else {
        const Real growth = pow(1 + rate, paymentsBefore);
        if (!isfinite(growth))
            return false;
        balance = presentValue * growth - payment * (growth - 1) / rate;
    }
    if (!isfinite(balance))
        return false;
    interest = balance * rate;
    return true;
}

template <typename Real>
Real InterestPayment(const QList<Real>& arguments, bool& ok)
{
    Real interest = 0;
    Real payment = 0;
    ok = SplitLoanPayment(arguments, interest, payment);
    return ok ? interest : Real(0);
}

template <typename Real>
Real PrincipalPayment(const QList<Real>& arguments, bool& ok)
{
    Real interest = 0;
    Real payment = 0;
    ok = SplitLoanPayment(arguments, interest, payment);
    // Principal is what remains of the level payment after that period's interest.
    return ok ? payment - interest : Real(0);
}

template <typename Real>
Real Balance(const QList<Real>& arguments, bool& ok)
{
    const Real& rate = arguments[0];
    const Real& periods = arguments[1];
    const Real& presentValue = arguments[2];
    const Real& paymentsMade = arguments[3];
    ok = false;
    // paymentsMade may be any value from 0 through periods; 0 gives presentValue back.
    if (periods <= 0 || paymentsMade < 0 || paymentsMade > periods)
        return 0;
    bool paymentOk = false;
    const Real payment = LoanPayment(rate, periods, presentValue, Real(0), paymentOk);
    if (!paymentOk)
        return 0;
    if (IsZeroRate(rate)) {
        ok = true;
        return presentValue - paymentsMade * payment;
    }
    if (rate <= -1)
        return 0;
    const Real growth = pow(1 + rate, paymentsMade);
    if (!isfinite(growth))
        return 0;
    ok = true;
    // For the 12-period loan at 0.01 and PV 1000, 12 payments leave a balance of about 0, up to
    // rounding.
    return presentValue * growth - payment * (growth - 1) / rate;
}

template <typename Real>
Real TotalInterest(const QList<Real>& arguments, bool& ok)
{
    const Real& periods = arguments[1];
    const Real& presentValue = arguments[2];
    // ok comes straight from LoanPayment; the same loan pays about 88.85 · 12 − 1000 ≈ 66.19 in
    // interest.
    const Real payment = LoanPayment(arguments[0], periods, presentValue, Real(0), ok);
    return ok ? payment * periods - presentValue : Real(0);
}

template <typename Real>
Real Compound(const QList<Real>& arguments, bool& ok)
{
    const Real& principal = arguments[0];
    const Real& annualRate = arguments[1];
    const Real& compoundsPerYear = arguments[2];
    const Real& years = arguments[3];
    // A per-period factor exactly 0 is allowed; only a negative base is refused, since pow would
    // have no real value for a fractional exponent.
    if (compoundsPerYear <= 0 || years < 0 || 1 + annualRate / compoundsPerYear < 0) {
        ok = false;
        return 0;
    }
    // principal · (1 + r/m)^(m · years): 1000 at 0.05 compounded 12 times for one year gives about
    // 1051.16.
    return principal * pow(1 + annualRate / compoundsPerYear, compoundsPerYear * years);
}

template <typename Real>
Real AnnualPercentageYield(const QList<Real>& arguments, bool& ok)
{
    const Real& apr = arguments[0];
    const Real& compoundsPerYear = arguments[1];
    if (compoundsPerYear <= 0 || 1 + apr / compoundsPerYear < 0) {
        ok = false;
        return 0;
    }
    // 0.05 compounded 12 times a year yields about 0.051162.
    return pow(1 + apr / compoundsPerYear, compoundsPerYear) - 1;
}

template <typename Real>
Real AnnualPercentageRate(const QList<Real>& arguments, bool& ok)
{
    const Real& apy = arguments[0];
    const Real& compoundsPerYear = arguments[1];
    if (compoundsPerYear <= 0 || apy <= -1) {
        ok = false;
        return 0;
    }
    // The inverse of APY: 0.051162 with 12 compounds gives back about 0.05.
    return (pow(1 + apy, 1 / compoundsPerYear) - 1) * compoundsPerYear;
}

template <typename Real>
Real NetPresentValue(const QList<Real>& arguments, bool& ok)
{
    const Real& rate = arguments[0];
    if (rate <= -1) {
        ok = false;
        return 0;
    }
    // The arguments after the rate are the cash flows, the first undiscounted.
    return DiscountedSum(rate, arguments.mid(1));
}

template <typename Real>
Real InternalRateOfReturn(const QList<Real>& arguments, bool& ok)
{
    const bool anyInflow = std::any_of(arguments.cbegin(), arguments.cend(), [](Real flow) { return flow > 0; });
    const bool anyOutflow = std::any_of(arguments.cbegin(), arguments.cend(), [](Real flow) { return flow < 0; });
    // Without both an inflow and an outflow the discounted sum cannot change sign, so there is no
    // rate to find.
    if (!anyInflow || !anyOutflow) {
        ok = false;
        return 0;
    }
    // The equation captures its own copy of the flows; every argument is a flow, with no rate
    // among them.
    const RateEquation<Real> equation = [cashFlows = arguments](Real rate, bool& trialOk) -> Real {
        if (rate <= -1) {
            trialOk = false;
            return 0;
        }
        const Real sum = DiscountedSum(rate, cashFlows);
        trialOk = isfinite(sum);
        return sum;
    };
    return SolveRate(equation, arguments, &InternalRateOfReturn<double>, ok);
}

template <typename Real>
Real ReturnOnInvestment(const QList<Real>& arguments, bool& ok)
{
    const Real& initialValue = arguments[0];
    const Real& finalValue = arguments[1];
    if (initialValue == 0) {
        ok = false;
        return 0;
    }
    // The result is a fraction, not a percentage: 100 to 150 gives 0.5, as PercentChange does.
    return (finalValue - initialValue) / initialValue;
}

template <typename Real>
Real PercentChange(const QList<Real>& arguments, bool& ok)
{
    const Real& oldValue = arguments[0];
    const Real& newValue = arguments[1];
    if (oldValue == 0) {
        ok = false;
        return 0;
    }
    return (newValue - oldValue) / oldValue;
}

template <typename Real>
Real CompoundAnnualGrowthRate(const QList<Real>& arguments, bool& ok)
{
    const Real& initialValue = arguments[0];
    const Real& finalValue = arguments[1];
    const Real& years = arguments[2];
    if (initialValue <= 0 || finalValue < 0 || years <= 0) {
        ok = false;
        return 0;
    }
    // 100 growing to 121 over 2 years gives (1.21)^(1/2) − 1 = 0.1.
    return pow(finalValue / initialValue, 1 / years) - 1;
}

template <typename Real>
Real Markup(const QList<Real>& arguments, bool&)
{
    // Markup, Discount and Tax take the rate as a fraction: 100 with 0.2 gives 120 here.
    return arguments[0] * (1 + arguments[1]);
}

template <typename Real>
Real Margin(const QList<Real>& arguments, bool& ok)
{
    const Real& revenue = arguments[0];
    const Real& cost = arguments[1];
    if (revenue == 0) {
        ok = false;
        return 0;
    }
    // Margin is a fraction of revenue: revenue 200 and cost 150 give 0.25.
    return (revenue - cost) / revenue;
}

template <typename Real>
Real Discount(const QList<Real>& arguments, bool&)
{
    return arguments[0] * (1 - arguments[1]);
}

template <typename Real>
Real Tax(const QList<Real>& arguments, bool&)
{
    return arguments[0] * (1 + arguments[1]);
}

template <typename Real>
struct FinancialEntry
{
    // Both bounds are inclusive; AnyNumber leaves a list function unbounded above.
    qsizetype minimumArguments;
    qsizetype maximumArguments;
    Real (*evaluate)(const QList<Real>& arguments, bool& ok);
};

constexpr qsizetype AnyNumber = std::numeric_limits<qsizetype>::max();

template <typename Real>
const QHash<QString, FinancialEntry<Real>>& FinancialFunctions()
{
    // Built once per number type; the keys are upper-case, so callers must upper-case the name
    // first.
    static const QHash<QString, FinancialEntry<Real>> functions = {
        {QStringLiteral("FV"), {3, 4, &FutureValue<Real>}},
        {QStringLiteral("PV"), {3, 4, &PresentValue<Real>}},
        {QStringLiteral("PMT"), {3, 4, &Payment<Real>}},
        {QStringLiteral("NPER"), {3, 4, &NumberOfPeriods<Real>}},
        {QStringLiteral("RATE"), {3, 4, &Rate<Real>}},
        {QStringLiteral("IPMT"), {4, 4, &InterestPayment<Real>}},
        {QStringLiteral("PPMT"), {4, 4, &PrincipalPayment<Real>}},
        {QStringLiteral("BALANCE"), {4, 4, &Balance<Real>}},
        {QStringLiteral("INTEREST"), {3, 3, &TotalInterest<Real>}},
        {QStringLiteral("COMPOUND"), {4, 4, &Compound<Real>}},
        {QStringLiteral("APY"), {2, 2, &AnnualPercentageYield<Real>}},
        {QStringLiteral("APR"), {2, 2, &AnnualPercentageRate<Real>}},
        {QStringLiteral("NPV"), {2, AnyNumber, &NetPresentValue<Real>}},
        {QStringLiteral("IRR"), {2, AnyNumber, &InternalRateOfReturn<Real>}},
        {QStringLiteral("ROI"), {2, 2, &ReturnOnInvestment<Real>}},
        {QStringLiteral("PERCENTCHANGE"), {2, 2, &PercentChange<Real>}},
        {QStringLiteral("CAGR"), {3, 3, &CompoundAnnualGrowthRate<Real>}},
        {QStringLiteral("MARKUP"), {2, 2, &Markup<Real>}},
        {QStringLiteral("MARGIN"), {2, 2, &Margin<Real>}},
        {QStringLiteral("DISCOUNT"), {2, 2, &Discount<Real>}},
        {QStringLiteral("TAX"), {2, 2, &Tax<Real>}},
    };
    return functions;
}

} // namespace

template <typename Real>
Real FinancialFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled)
{
    ok = false;
    // handled is false only for an unknown name; a known name with a bad argument count returns
    // with handled true and ok false.
    handled = true;

    const auto& functions = FinancialFunctions<Real>();
    const auto found = functions.constFind(name);
    if (found == functions.cend()) {
        handled = false;
        return 0;
    }
    const FinancialEntry<Real>& function = found.value();
    if (arguments.size() < function.minimumArguments || arguments.size() > function.maximumArguments)
        return 0;

    // Starts true because most entries only clear it; a non-finite result, for instance pow
    // overflowing in FV, fails as well.
    bool computed = true;
    const Real result = function.evaluate(arguments, computed);
    if (!computed || !isfinite(result))
        return 0;
    ok = true;
    return result;
}

// The only two instantiations this file provides.
template double FinancialFunction<double>(const QString&, const QList<double>&, bool&, bool&);
template Quad FinancialFunction<Quad>(const QString&, const QList<Quad>&, bool&, bool&);

double MainWindow::RunFinancialFunction(QString name, QList<double> arguments, bool& ok, bool& handled)
{
    // Upper-cases the name to match the table's keys before running the double instantiation.
    return FinancialFunction<double>(name.toUpper(), arguments, ok, handled);
}

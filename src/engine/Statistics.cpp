/*
 * Statistics over a list of numbers, written once as templates and instantiated for double and for
 * Quad (binary128). StatisticsFunction handles RANDOM and RANDINT directly and looks every other
 * name up in a per-type table of list functions. Before a list function runs, it rejects an empty
 * list or any non-finite value, so each one can assume a non-empty list of finite numbers.
 * Afterwards it rejects a non-finite result or one whose function cleared its flag. Wider chooses
 * the accumulator: long double for double, Quad for Quad itself.
 */
#include "engine/Families.h"
#include "pad/mainwindow.h"

#include <QHash>
#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>

namespace {

// One name for double's function in <cmath> and binary128's in Boost, which
// argument-dependent lookup finds.
using std::abs;
using std::ceil;
using std::exp;
using std::floor;
using std::isfinite;
using std::log;
using std::round;
using std::sqrt;

// The sums that doubles accumulate in extended precision; binary128 is
// wider than that already.
template <typename Real>
struct Wider
{
    using type = long double;
};

// For Quad the sums stay in Quad, since it is already the widest type here.
template <>
struct Wider<Quad>
{
    using type = Quad;
};

// Mean and sum of squared deviations in one pass (Welford), which stays
// accurate when the values sit far from zero.
template <typename Real>
bool CalculateSumOfSquaredDeviations(const QList<Real>& values, Real& mean, Real& sumOfSquaredDeviations)
{
    // Worked example for 2, 4: first step deviation 2, mean 2, sum 0; second step deviation 2,
    // mean 3, sum += (4 - 3) * 2 = 2, which equals (2-3)² + (4-3)².
    mean = 0;
    sumOfSquaredDeviations = 0;
    qsizetype count = 0;
    for (const Real& value : values) {
        ++count;
        const Real deviation = value - mean;
        mean += deviation / Real(count);
        sumOfSquaredDeviations += (value - mean) * deviation;
    }
    // An empty list succeeds with mean and sum 0; callers check the count they need themselves.
    if (values.isEmpty())
        return true;
    if (!isfinite(mean) || !isfinite(sumOfSquaredDeviations))
        return false;
    // In exact arithmetic each added term is deviation² · (n - 1) / n, so a negative sum can only
    // come from rounding, and it counts as a failure.
    return sumOfSquaredDeviations >= 0;
}

// Percentile in percent, interpolating linearly between the two nearest ranks
// of the sorted values (0 is the smallest value, 100 the largest).
template <typename Real>
Real CalculateInclusivePercentile(QList<Real> values, Real percentile, bool& ok)
{
    ok = false;
    if (values.isEmpty())
        return 0;
    if (!isfinite(percentile) || percentile < 0 || percentile > 100)
        return 0;

    std::sort(values.begin(), values.end());
    if (values.size() == 1) {
        ok = true;
        return values.first();
    }

    // Position on the 0-based ranks: for 5 values and 30 percent, 0.3 * 4 = 1.2, so the result is
    // values[1] + (values[2] - values[1]) * 0.2.
    const Real position = percentile / 100 * Real(values.size() - 1);
    const Real lower = floor(position);
    const Real upper = ceil(position);
    const Real& lowerValue = values[qsizetype(lower)];
    // A whole position, such as 50 percent of 5 values (position 2), needs no interpolation.
    if (lower == upper) {
        ok = true;
        return lowerValue;
    }
    const Real& upperValue = values[qsizetype(upper)];
    const Real result = lowerValue + (upperValue - lowerValue) * (position - lower);
    if (!isfinite(result))
        return 0;
    ok = true;
    return result;
}

template <typename Real>
bool IsNearInteger(Real value)
{
    // The tolerance is absolute, so 3.0000000000001 counts as 3, while a large value off by its
    // own rounding may not.
    return abs(value - round(value)) <= 1e-12;
}

// A uniform draw from [0, 1) with the 53 bits a double can hold.
double DrawUnit()
{
    // Dropping 11 of the 64 bits leaves 53. Scaling by 2^-53 gives at most (2^53 - 1) · 2^-53,
    // which is below 1.
    return double(QRandomGenerator64::global()->generate() >> 11) * 1.1102230246251565e-16;
}

template <typename Real>
Real RandomInteger(const QList<Real>& arguments, bool& ok)
{
    ok = false;
    if (arguments.size() != 2)
        return 0;
    const Real& minimum = arguments[0];
    const Real& maximum = arguments[1];
    if (!isfinite(minimum) || !isfinite(maximum) || !IsNearInteger(minimum) || !IsNearInteger(maximum))
        return 0;

    constexpr double largestExact = 9007199254740992.0; // 2^53
    const Real low = round(minimum);
    const Real high = round(maximum);
    // Past ±2^53 doubles no longer hold every integer, so those bounds are refused.
    if (low > high || low < -largestExact || high > largestExact)
        return 0;
    ok = true;
    if (low == high)
        return low;

    // The span can reach 2^54 + 1, which needs more than a double's 53 bits.
    using Wide = typename Wider<Real>::type;
    // For RANDINT(1, 6): span 6, offset = floor(6 · u) in 0..5, result 1..6. The min keeps the
    // result at high if the product rounds up to span.
    const Wide span = Wide(high) - low + 1;
    const Wide offset = floor(span * Wide(DrawUnit()));
    return Real(std::min(Wide(high), low + offset));
}

// ---- List functions. Each receives a non-empty list of finite values and
// ---- clears ok for a failure beyond a non-finite result.

template <typename Real>
Real Minimum(const QList<Real>& values, bool&)
{
    // Dereferencing is only valid because StatisticsFunction never passes an empty list.
    return *std::min_element(values.cbegin(), values.cend());
}

template <typename Real>
Real Maximum(const QList<Real>& values, bool&)
{
    return *std::max_element(values.cbegin(), values.cend());
}

template <typename Real>
Real Sum(const QList<Real>& values, bool&)
{
    // An overflow to infinity here is caught by the caller's finite check.
    Real sum = 0;
    for (const Real& value : values)
        sum += value;
    return sum;
}

template <typename Real>
Real Average(const QList<Real>& values, bool&)
{
    // A running mean cannot overflow where the plain sum would.
    Real mean = 0;
    qsizetype count = 0;
    for (const Real& value : values) {
        ++count;
        // Running mean for 2, 4: 2, then 2 + (4 - 2) / 2 = 3.
        mean += (value - mean) / Real(count);
    }
    return mean;
}

template <typename Real>
Real Median(const QList<Real>& values, bool&)
{
    QList<Real> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // For 4 values the middle index is 2, so the median averages sorted[1] and sorted[2].
    const qsizetype middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) * 0.5;
}

template <typename Real>
Real Mode(const QList<Real>& values, bool& ok)
{
    QList<Real> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // Runs are visited from the smallest value up, and only a strictly longer
    // run replaces the best, so a tie goes to the smallest value.
    Real mode = 0;
    qsizetype highestCount = 0;
    for (qsizetype start = 0; start < sorted.size();) {
        qsizetype end = start + 1;
        while (end < sorted.size() && sorted[end] == sorted[start])
            ++end;
        if (end - start > highestCount) {
            highestCount = end - start;
            mode = sorted[start];
        }
        start = end;
    }
    // A list in which no value repeats, such as 1, 2, 3, has no mode and fails.
    if (highestCount < 2) {
        ok = false;
        return 0;
    }
    return mode;
}

template <typename Real>
Real Count(const QList<Real>& values, bool&)
{
    return Real(values.size());
}

template <typename Real>
Real Range(const QList<Real>& values, bool&)
{
    const auto [smallest, largest] = std::minmax_element(values.cbegin(), values.cend());
    return *largest - *smallest;
}

// Sum of squared deviations divided by n minus `lostDegrees`; fails on a
// failed pass, too few values, or a negative or non-finite quotient.
template <typename Real>
bool Variance(const QList<Real>& values, qsizetype lostDegrees, Real& variance)
{
    Real mean = 0;
    Real sumOfSquaredDeviations = 0;
    if (!CalculateSumOfSquaredDeviations(values, mean, sumOfSquaredDeviations))
        return false;
    // lostDegrees 1 gives the sample divisor n - 1 and 0 the population divisor n. A single value
    // with the sample divisor leaves 0 degrees and fails.
    const qsizetype degrees = values.size() - lostDegrees;
    if (degrees < 1)
        return false;
    variance = sumOfSquaredDeviations / Real(degrees);
    return isfinite(variance) && variance >= 0;
}

template <typename Real>
Real SampleStandardDeviation(const QList<Real>& values, bool& ok)
{
    Real variance = 0;
    ok = Variance(values, 1, variance);
    return ok ? sqrt(variance) : Real(0);
}

template <typename Real>
Real PopulationStandardDeviation(const QList<Real>& values, bool& ok)
{
    Real variance = 0;
    ok = Variance(values, 0, variance);
    return ok ? sqrt(variance) : Real(0);
}

template <typename Real>
Real SampleVariance(const QList<Real>& values, bool& ok)
{
    Real variance = 0;
    ok = Variance(values, 1, variance);
    return ok ? variance : Real(0);
}

template <typename Real>
Real PopulationVariance(const QList<Real>& values, bool& ok)
{
    Real variance = 0;
    ok = Variance(values, 0, variance);
    return ok ? variance : Real(0);
}

template <typename Real>
bool AllPositive(const QList<Real>& values)
{
    return std::all_of(values.cbegin(), values.cend(), [](Real value) { return value > 0; });
}

template <typename Real>
Real GeometricMean(const QList<Real>& values, bool& ok)
{
    // Summing logarithms in the wider type avoids overflowing a product. For 2 and 8, (ln 2 + ln
    // 8) / 2 = ln 4 gives 4.
    if (!AllPositive(values)) {
        ok = false;
        return 0;
    }
    using Wide = typename Wider<Real>::type;
    Wide sumOfLogarithms = 0;
    for (const Real& value : values)
        sumOfLogarithms += log(Wide(value));
    return Real(exp(sumOfLogarithms / Wide(values.size())));
}

template <typename Real>
Real HarmonicMean(const QList<Real>& values, bool& ok)
{
    if (!AllPositive(values)) {
        ok = false;
        return 0;
    }
    using Wide = typename Wider<Real>::type;
    Wide sumOfReciprocals = 0;
    for (const Real& value : values)
        sumOfReciprocals += 1 / Wide(value);
    // Guards the division below. For 1, 4 the reciprocals sum to 1.25 and the result is 2 / 1.25 =
    // 1.6.
    if (sumOfReciprocals <= 0) {
        ok = false;
        return 0;
    }
    return Real(Wide(values.size()) / sumOfReciprocals);
}

template <typename Real>
typename Wider<Real>::type SumOfSquares(const QList<Real>& values)
{
    using Wide = typename Wider<Real>::type;
    Wide sum = 0;
    for (const Real& value : values)
        sum += Wide(value) * Wide(value);
    return sum;
}

template <typename Real>
Real RootMeanSquare(const QList<Real>& values, bool&)
{
    using Wide = typename Wider<Real>::type;
    // For 3, 4 the result is sqrt((9 + 16) / 2).
    return Real(sqrt(SumOfSquares(values) / Wide(values.size())));
}

template <typename Real>
Real SumSquared(const QList<Real>& values, bool&)
{
    return Real(SumOfSquares(values));
}

template <typename Real>
Real Percentile(const QList<Real>& values, bool& ok)
{
    if (values.size() < 2) {
        ok = false;
        return 0;
    }
    // The first argument is the percentile and the rest are the data: PERCENTILE(50, 1, 2, 3)
    // gives 2.
    return CalculateInclusivePercentile(values.mid(1), values[0], ok);
}

template <typename Real>
Real Quartile(const QList<Real>& values, bool& ok)
{
    // Reading values[0] relies on the caller's non-empty guarantee. Fewer than 2 arguments leaves
    // no data.
    const Real& number = values[0];
    if (values.size() < 2 || !IsNearInteger(number) || number < 0 || number > 4) {
        ok = false;
        return 0;
    }
    // Quartile 0 to 4 maps to percentile 0, 25, 50, 75 or 100, so QUARTILE(1, ...) is the 25th
    // percentile.
    return CalculateInclusivePercentile(values.mid(1), number * 25, ok);
}

// Sum of the `power`-th powers of the standardised values (sample standard
// deviation), for the shape measures; fails when the values do not spread.
template <typename Real>
bool SumOfStandardizedPowers(const QList<Real>& values, int power, typename Wider<Real>::type& sum)
{
    Real mean = 0;
    Real sumOfSquaredDeviations = 0;
    if (!CalculateSumOfSquaredDeviations(values, mean, sumOfSquaredDeviations))
        return false;
    // The divisor is n - 1, as for the sample standard deviation. Equal values give a variance of
    // 0, which fails here instead of dividing by zero below.
    const Real variance = sumOfSquaredDeviations / Real(values.size() - 1);
    if (!(variance > 0))
        return false;
    using Wide = typename Wider<Real>::type;
    const Wide deviation = sqrt(Wide(variance));
    sum = 0;
    for (const Real& value : values) {
        // Each z is a deviation in units of the sample standard deviation, formed in the wider
        // type.
        const Wide z = (Wide(value) - mean) / deviation;
        Wide term = z;
        for (int i = 1; i < power; ++i)
            term *= z;
        sum += term;
    }
    return true;
}

template <typename Real>
Real Skewness(const QList<Real>& values, bool& ok)
{
    using Wide = typename Wider<Real>::type;
    Wide sumOfCubes = 0;
    // At least 3 values are needed because n - 2 divides the result below.
    if (values.size() < 3 || !SumOfStandardizedPowers(values, 3, sumOfCubes)) {
        ok = false;
        return 0;
    }
    const Wide n = Wide(values.size());
    // Sample skewness: the sum of cubed z scaled by n / ((n - 1)(n - 2)).
    return Real(n / ((n - 1) * (n - 2)) * sumOfCubes);
}

template <typename Real>
Real Kurtosis(const QList<Real>& values, bool& ok)
{
    using Wide = typename Wider<Real>::type;
    Wide sumOfFourthPowers = 0;
    // At least 4 values are needed because n - 3 divides the result below.
    if (values.size() < 4 || !SumOfStandardizedPowers(values, 4, sumOfFourthPowers)) {
        ok = false;
        return 0;
    }
    const Wide n = Wide(values.size());
    // Sample excess kurtosis: the corrected sum of fourth powers less 3(n - 1)² / ((n - 2)(n -
    // 3)), which is about 0 for normally spread data.
    return Real(n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * sumOfFourthPowers
                - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3)));
}

template <typename Real>
using ListFunction = Real (*)(const QList<Real>& values, bool& ok);

template <typename Real>
const QHash<QString, ListFunction<Real>>& ListFunctions()
{
    // One table per Real type, built on first use. Keys are upper case, so callers must pass names
    // that way.
    static const QHash<QString, ListFunction<Real>> functions = {
        {QStringLiteral("MIN"), &Minimum<Real>},
        {QStringLiteral("MAX"), &Maximum<Real>},
        {QStringLiteral("SUM"), &Sum<Real>},
        {QStringLiteral("AVG"), &Average<Real>},
        {QStringLiteral("MEDIAN"), &Median<Real>},
        {QStringLiteral("MODE"), &Mode<Real>},
        {QStringLiteral("COUNT"), &Count<Real>},
        {QStringLiteral("RANGE"), &Range<Real>},
        {QStringLiteral("STDEV"), &SampleStandardDeviation<Real>},
        {QStringLiteral("STDEVP"), &PopulationStandardDeviation<Real>},
        {QStringLiteral("VARIANCE"), &SampleVariance<Real>},
        {QStringLiteral("VARIANCEP"), &PopulationVariance<Real>},
        {QStringLiteral("GEOMEAN"), &GeometricMean<Real>},
        {QStringLiteral("HARMEAN"), &HarmonicMean<Real>},
        {QStringLiteral("RMS"), &RootMeanSquare<Real>},
        {QStringLiteral("SUMSQ"), &SumSquared<Real>},
        {QStringLiteral("PERCENTILE"), &Percentile<Real>},
        {QStringLiteral("QUARTILE"), &Quartile<Real>},
        {QStringLiteral("SKEW"), &Skewness<Real>},
        {QStringLiteral("KURTOSIS"), &Kurtosis<Real>},
    };
    return functions;
}

} // namespace

template <typename Real>
Real StatisticsFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled)
{
    // handled stays true for every name this function knows; only an unknown name clears it. ok
    // starts false, so each early return reports failure.
    ok = false;
    handled = true;

    // RANDOM takes no arguments. Its double draw converts to Real, so a Quad result carries only
    // 53 random bits.
    if (name == QLatin1String("RANDOM")) {
        if (!arguments.isEmpty())
            return 0;
        ok = true;
        return DrawUnit();
    }
    // RANDINT skips the list checks below because RandomInteger validates its own two arguments.
    if (name == QLatin1String("RANDINT"))
        return RandomInteger(arguments, ok);

    const auto& functions = ListFunctions<Real>();
    const auto found = functions.constFind(name);
    if (found == functions.cend()) {
        handled = false;
        return 0;
    }
    // These checks give every list function its non-empty, all-finite precondition.
    if (arguments.isEmpty())
        return 0;
    if (!std::all_of(arguments.cbegin(), arguments.cend(), [](Real value) { return isfinite(value); }))
        return 0;

    // computed starts true; a list function clears it to report its own failure, such as too few
    // values.
    bool computed = true;
    const Real result = found.value()(arguments, computed);
    if (!computed || !isfinite(result))
        return 0;
    ok = true;
    return result;
}

// The templates are defined in this file, so only these two instantiations can be used elsewhere.
template double StatisticsFunction<double>(const QString&, const QList<double>&, bool&, bool&);
template Quad StatisticsFunction<Quad>(const QString&, const QList<Quad>&, bool&, bool&);

// Upper-casing lets lower-case names such as avg match the table.
double MainWindow::RunStatisticsFunction(QString name, QList<double> arguments, bool& ok, bool& handled)
{
    return StatisticsFunction<double>(name.toUpper(), arguments, ok, handled);
}

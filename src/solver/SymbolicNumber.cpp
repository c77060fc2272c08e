#include "solver/SymbolicNumber.h"

#include "engine/ShadowMath.h"

#include "engine/Quad.h"
#include "engine/TextScan.h"

#include <quadmath.h>

#include <charconv>
#include <cmath>

namespace {

// |x| times this is at least half a unit in x's last place in binary128.
const __float128 HalfUnit = std::ldexp(1.0, -113);

__float128 Magnitude(__float128 x)
{
    return x < 0 ? -x : x;
}

// What rounding x to binary128 may have cost; none where the step was exact.
__float128 Rounding(__float128 x, bool exact)
{
    return exact ? 0 : Magnitude(x) * HalfUnit;
}

// A sum whose value its bound cannot tell from 0 is 0: the numbers that went
// into it cancel, and what is left is binary128's rounding of them.
SymbolicValue Settled(__float128 sum, __float128 error)
{
    if (Magnitude(sum) <= error)
        return {};
    return {sum, error};
}

SymbolicValue Added(__float128 a, __float128 b, __float128 errors)
{
    const __float128 sum = a + b;
    // The part of a + b that the sum lost, found exactly (Knuth's two-sum).
    const __float128 b1 = sum - a;
    const __float128 lost = (a - (sum - b1)) + (b - b1);
    return Settled(sum, errors + Rounding(sum, lost == 0));
}

} // namespace

SymbolicValue operator-(const SymbolicValue& a)
{
    return {-a.value, a.error};
}

SymbolicValue FoldSum(const SymbolicValue& a, const SymbolicValue& b)
{
    return Added(a.value, b.value, a.error + b.error);
}

SymbolicValue FoldDifference(const SymbolicValue& a, const SymbolicValue& b)
{
    return Added(a.value, -b.value, a.error + b.error);
}

SymbolicValue FoldProduct(const SymbolicValue& a, const SymbolicValue& b)
{
    const __float128 product = a.value * b.value;
    const bool exact = fmaq(a.value, b.value, -product) == 0;
    const __float128 carried = Magnitude(b.value) * a.error + Magnitude(a.value) * b.error + a.error * b.error;
    return {product, carried + Rounding(product, exact)};
}

SymbolicValue FoldQuotient(const SymbolicValue& a, const SymbolicValue& b)
{
    const __float128 quotient = a.value / b.value;
    const bool exact = fmaq(-quotient, b.value, a.value) == 0;
    const __float128 divisor = Magnitude(b.value) - b.error;
    // A divisor that its bound cannot tell from 0 leaves the quotient unbounded.
    const __float128 carried = divisor > 0 ? (a.error + Magnitude(quotient) * b.error) / divisor : __float128(HUGE_VAL);
    return {quotient, carried + Rounding(quotient, exact)};
}

SymbolicValue FoldPower(const SymbolicValue& base, const SymbolicValue& exponent)
{
    const __float128 power = powq(base.value, exponent.value);
    // The function itself is good to about a unit in the last place.
    __float128 error = 4 * Magnitude(power) * HalfUnit;
    if (base.value == 0) {
        if (base.error > 0 && exponent.value > 0)
            error += powq(base.error, exponent.value);
    } else {
        // The slopes in the base and in the exponent, times their bounds.
        error += Magnitude(power)
            * (Magnitude(exponent.value / base.value) * base.error
               + Magnitude(logq(Magnitude(base.value))) * exponent.error);
    }
    return {power, error};
}

SymbolicValue FoldRoot(const SymbolicValue& magnitude, int degree)
{
    return FoldPower(magnitude, FoldQuotient(SymbolicValue::Of(1.0), SymbolicValue::Of(degree)));
}

bool FoldFunction(const QString& name, const SymbolicValue& argument, SymbolicValue& result)
{
    const __float128 x = argument.value;
    // The library's own rounding, about a unit in the last place.
    const auto own = [](__float128 r) { return 4 * Magnitude(r) * HalfUnit; };
    if (name == QLatin1String("SIN")) {
        const __float128 r = sinq(x);
        result = {r, argument.error + own(r)};
    } else if (name == QLatin1String("COS")) {
        const __float128 r = cosq(x);
        result = {r, argument.error + own(r)};
    } else if (name == QLatin1String("TAN")) {
        const __float128 r = tanq(x);
        result = {r, (1 + r * r) * argument.error + own(r)};
    } else if (name == QLatin1String("SQRT")) {
        if (x < 0) {
            result = {__float128(std::nan("")), 0};
            return true;
        }
        const __float128 r = sqrtq(x);
        const bool exact = fmaq(r, r, -x) == 0;
        const __float128 carried = r > 0 ? argument.error / (2 * r) : sqrtq(argument.error);
        result = {r, carried + Rounding(r, exact)};
    } else if (name == QLatin1String("ABS")) {
        result = {Magnitude(x), argument.error};
    } else {
        return false;
    }
    return true;
}

bool IsFinite(const SymbolicValue& a)
{
    return finiteq(a.value) && std::isfinite(a.Rounded());
}

bool IsWholeBeyondDoubles(const SymbolicValue& a, qint64& whole)
{
    const __float128 size = Magnitude(a.value);
    if (!(size >= __float128(9007199254740992.0) && size < __float128(9223372036854775808.0)))
        return false;
    const __float128 rounded = roundq(a.value);
    if (Magnitude(a.value - rounded) > a.error)
        return false;
    whole = static_cast<qint64>(rounded);
    return true;
}

bool ReadSymbolicNumber(const QString& text, SymbolicValue& number)
{
    bool converted = false;
    const double rounded = text.toDouble(&converted);
    if (!converted)
        return false;
    number = SymbolicValue::Of(rounded);
    // Past the range of doubles the number is what its double is, as the
    // pad would read it.
    if (rounded == 0.0 || !std::isfinite(rounded))
        return true;
    // Read as the engine reads a number: a constant it wrote as what the
    // constant stands for, typed digits as typed, with the bound of the
    // reading's rounding.
    Shadow read;
    if (ShadowMath::WrittenConstant(text, read) || ShadowMath::ReadTyped(text, read))
        number = {read.value, read.error};
    return true;
}

#include "engine/ShadowMath.h"

#include "engine/TextScan.h"

#include <QHash>
#include <QLocale>

#include <quadmath.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace ShadowMath {

namespace {

namespace mp = boost::multiprecision;
using QuadMath::FromRaw;
using QuadMath::Raw;

unsigned __int128 BitsOf(__float128 x)
{
    unsigned __int128 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

__float128 FromBits(unsigned __int128 bits)
{
    __float128 x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

constexpr int FractionBits = 112;

int ExponentField(__float128 x)
{
    return int((BitsOf(x) >> FractionBits) & 0x7fff);
}

__float128 Magnitude(__float128 x)
{
    return x < 0 ? -x : x;
}

__float128 Larger(__float128 a, __float128 b)
{
    return a > b ? a : b;
}

double MagnitudeAsDouble(__float128 x)
{
    const double size = double(Magnitude(x));
    return std::isfinite(size) ? size : std::numeric_limits<double>::max();
}

double LargestMagnitude(double a, double b, __float128 value)
{
    return std::max({a, b, MagnitudeAsDouble(value)});
}

// Two units in the last place: what a library function may be off by.
__float128 LibraryError(__float128 result)
{
    return 4 * HalfUnit(result);
}

bool Finite(__float128 x)
{
    return ExponentField(x) != 0x7fff;
}

// The largest change of a monotone function over [low, high] from its
// value at the middle.
__float128 Spread(const Quad& value, const Quad& atLow, const Quad& atHigh)
{
    return Raw(mp::fmax(mp::fabs(atLow - value), mp::fabs(atHigh - value)));
}

} // namespace

__float128 HalfUnit(__float128 x)
{
    const int field = ExponentField(x);
    // Half a unit is 2^(e - 113) for the unbiased exponent e.
    const int halfField = field - 113;
    if (halfField > 0)
        return FromBits(static_cast<unsigned __int128>(halfField) << FractionBits);
    // Below the normal range: a subnormal power of two, at least the
    // smallest one.
    const int shift = field - 2;
    return FromBits(shift > 0 ? static_cast<unsigned __int128>(1) << shift : 1);
}

__float128 Up(__float128 bound)
{
    if (!(bound > 0))
        return bound;
    // Each step of a bound rounds by at most 2^-113 of it; 2^-100 covers
    // many such steps, and the smallest subnormal a bound that underflowed.
    return bound + bound * __float128(0x1p-100) + FromBits(1);
}

Shadow Sum(const Shadow& a, const Shadow& b)
{
    const __float128 sum = a.value + b.value;
    // Two equal readings of one source carry the same rounding.
    if (sum == 0 && a.source != 0 && a.source == b.source)
        return {0, 0, std::max(a.magnitude, b.magnitude), 0};
    // TwoSum: the sum's own rounding, exactly.
    const __float128 bPart = sum - a.value;
    const __float128 rounding = (a.value - (sum - bPart)) + (b.value - bPart);
    __float128 error = a.error + b.error;
    if (rounding != 0 || !Finite(sum))
        error += HalfUnit(sum);
    return {sum, Up(error), LargestMagnitude(a.magnitude, b.magnitude, sum), 0};
}

Shadow Product(const Shadow& a, const Shadow& b)
{
    const __float128 product = a.value * b.value;
    __float128 error = Magnitude(b.value) * a.error + Magnitude(a.value) * b.error + a.error * b.error;
    const bool exact = a.value == 0 || b.value == 0
        || (QuadMath::SignificantBits(a.value) + QuadMath::SignificantBits(b.value) <= 113
            && ExponentField(product) != 0 && Finite(product));
    if (!exact)
        error += HalfUnit(product);
    return {product, Up(error), LargestMagnitude(a.magnitude, b.magnitude, product), 0};
}

bool Quotient(const Shadow& a, const Shadow& b, Shadow& result)
{
    const __float128 divisor = Magnitude(b.value);
    if (!(divisor > b.error))
        return false;
    const __float128 quotient = a.value / b.value;
    __float128 error = 0;
    if (a.error != 0 || b.error != 0)
        error = (a.error + Magnitude(quotient) * b.error) / (divisor - b.error);
    const bool exact = a.value == 0
        || (QuadMath::SignificantBits(quotient) + QuadMath::SignificantBits(b.value) <= 113
            && quotient * b.value == a.value);
    if (!exact)
        error += HalfUnit(quotient);
    result = {quotient, Up(error), LargestMagnitude(a.magnitude, b.magnitude, quotient), 0};
    return true;
}

bool WholePower(const Shadow& a, long long n, Shadow& result)
{
    unsigned long long left = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    Shadow power{1, 0, 1.0, 0};
    Shadow square = a;
    bool first = true;
    while (left != 0) {
        if (left & 1) {
            power = first ? square : Product(power, square);
            first = false;
        }
        left >>= 1;
        if (left != 0)
            square = Product(square, square);
    }
    if (n < 0) {
        const Shadow one{1, 0, 1.0, 0};
        if (!Quotient(one, power, power))
            return false;
    }
    result = power;
    return Finite(result.value);
}

bool Power(const Shadow& a, const Shadow& b, Shadow& result)
{
    const Quad base = FromRaw(a.value);
    const Quad exponent = FromRaw(b.value);
    const Quad value = mp::pow(base, exponent);
    if (!mp::isfinite(value))
        return false;
    __float128 spread = 0;
    if (a.error != 0 || b.error != 0) {
        if (!(base > 0) || !(base > FromRaw(a.error))) {
            spread = std::numeric_limits<__float128>::infinity();
        } else {
            // The power is monotone in each argument where the base is
            // positive: its extremes lie at the corners.
            const Quad ea = FromRaw(a.error);
            const Quad eb = FromRaw(b.error);
            Quad largest = 0;
            for (const Quad& x : {base - ea, base + ea})
                for (const Quad& y : {exponent - eb, exponent + eb})
                    largest = mp::fmax(largest, mp::fabs(mp::pow(x, y) - value));
            spread = Raw(largest);
        }
    }
    const __float128 raw = Raw(value);
    result = {raw, Up(spread + LibraryError(raw)), std::max(1.0, MagnitudeAsDouble(raw)), 0};
    return true;
}

namespace {

// What a core function's result may be off by, given its argument's bound.
using Spreader = __float128 (*)(const Quad& x, const Quad& e, const Quad& value);

struct UnaryEntry
{
    Quad (*apply)(const Quad&);
    Spreader spread;
    bool exact; // worked without rounding (ABS)
};

// 1/ln 10, rounded up.
constexpr double InverseLn10Above = 0.43429448190325188;

// |f'| at x, where f' (cos for SIN) is 1-Lipschitz: worked in double, with
// what rounding x to a double and the library's last bit can hide.
Quad SlopeBound(const Quad& x, double (*slope)(double))
{
    const double rounded = double(x);
    return Quad(std::fabs(slope(rounded))) + mp::fabs(x - Quad(rounded)) + Quad(0x1p-50);
}

const QHash<QString, UnaryEntry>& UnaryTable()
{
    static const QHash<QString, UnaryEntry> table = {
        {QStringLiteral("SIN"),
         {[](const Quad& x) { return Quad(mp::sin(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              // |sin''| <= 1: the slope at x and the curvature bound it.
              return Raw(mp::fmin(Quad(2), SlopeBound(x, [](double y) { return std::cos(y); }) * e + e * e / 2));
          },
          false}},
        {QStringLiteral("COS"),
         {[](const Quad& x) { return Quad(mp::cos(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              return Raw(mp::fmin(Quad(2), SlopeBound(x, [](double y) { return std::sin(y); }) * e + e * e / 2));
          },
          false}},
        {QStringLiteral("TAN"),
         {[](const Quad& x) { return Quad(mp::tan(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              // No pole lies in the interval (asked before): the slope is
              // largest at the end nearer one.
              const Quad low = mp::tan(x - e);
              const Quad high = mp::tan(x + e);
              return Raw(e * (1 + mp::fmax(low * low, high * high)));
          },
          false}},
        {QStringLiteral("SQRT"),
         {[](const Quad& x) { return Quad(mp::sqrt(x)); },
          [](const Quad& x, const Quad& e, const Quad& value) {
              if (x <= e)
                  return Raw(mp::sqrt(x + e));
              return Raw(e / (value + mp::sqrt(x - e)));
          },
          false}},
        {QStringLiteral("ABS"),
         {[](const Quad& x) { return Quad(mp::fabs(x)); },
          [](const Quad&, const Quad& e, const Quad&) { return Raw(e); }, true}},
        {QStringLiteral("LN"),
         {[](const Quad& x) { return Quad(mp::log(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              // The slope is at most 1/(x - e) over the interval.
              if (x <= e)
                  return std::numeric_limits<__float128>::infinity();
              return Raw(e / (x - e));
          },
          false}},
        {QStringLiteral("LOG"),
         {[](const Quad& x) { return Quad(mp::log10(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              if (x <= e)
                  return std::numeric_limits<__float128>::infinity();
              return Raw(e / (x - e) * Quad(InverseLn10Above));
          },
          false}},
        {QStringLiteral("EXP"),
         {[](const Quad& x) { return Quad(mp::exp(x)); },
          [](const Quad&, const Quad& e, const Quad& value) {
              // expm1(e) <= e(1 + e) for e up to 1.
              return Raw(value * (e < 1 ? Quad(e * (1 + e)) : FromRaw(expm1q(Raw(e)))));
          },
          false}},
        {QStringLiteral("ASIN"),
         {[](const Quad& x) { return Quad(mp::asin(x)); },
          [](const Quad& x, const Quad& e, const Quad& value) {
              return Spread(value, mp::asin(mp::fmax(Quad(-1), x - e)), mp::asin(mp::fmin(Quad(1), x + e)));
          },
          false}},
        {QStringLiteral("ACOS"),
         {[](const Quad& x) { return Quad(mp::acos(x)); },
          [](const Quad& x, const Quad& e, const Quad& value) {
              return Spread(value, mp::acos(mp::fmax(Quad(-1), x - e)), mp::acos(mp::fmin(Quad(1), x + e)));
          },
          false}},
        {QStringLiteral("ATAN"),
         {[](const Quad& x) { return Quad(mp::atan(x)); },
          [](const Quad& x, const Quad& e, const Quad&) {
              const Quad nearest = mp::fmax(Quad(0), mp::fabs(x) - e);
              return Raw(e / (1 + nearest * nearest));
          },
          false}},
        {QStringLiteral("RAD"),
         {[](const Quad& x) { return Quad(x * QuadMath::Pi() / 180); },
          [](const Quad&, const Quad& e, const Quad&) { return Raw(e * QuadMath::Pi() / 180); }, false}},
        {QStringLiteral("DEG"),
         {[](const Quad& x) { return Quad(x * 180 / QuadMath::Pi()); },
          [](const Quad&, const Quad& e, const Quad&) { return Raw(e * 180 / QuadMath::Pi()); }, false}},
    };
    return table;
}

// The domain's ends, where a shadow a rounding outside them is taken to
// lie on them: ASIN(0.1*10).
bool ClipToDomain(const QString& name, Quad& x, const Quad& e)
{
    if (name == QLatin1String("ASIN") || name == QLatin1String("ACOS")) {
        if (mp::fabs(x) <= 1)
            return true;
        if (mp::fabs(x) - 1 > e)
            return false;
        x = x > 0 ? Quad(1) : Quad(-1);
        return true;
    }
    if (name == QLatin1String("SQRT")) {
        if (!(x < 0))
            return true;
        if (-x > e)
            return false;
        x = 0;
        return true;
    }
    if (name == QLatin1String("LN") || name == QLatin1String("LOG"))
        return x > 0;
    return true;
}

} // namespace

bool Unary(const QString& name, const Shadow& argument, Shadow& result)
{
    const auto& table = UnaryTable();
    const auto entry = table.constFind(name);
    if (entry == table.constEnd())
        return false;
    Quad x = FromRaw(argument.value);
    const Quad e = FromRaw(argument.error);
    if (!ClipToDomain(name, x, e))
        return false;
    const Quad value = entry->apply(x);
    if (!mp::isfinite(value))
        return false;
    const __float128 raw = Raw(value);
    if (entry->exact) {
        result = {raw, argument.error, std::max(1.0, MagnitudeAsDouble(raw)), 0};
        return true;
    }
    __float128 error = LibraryError(raw);
    if (argument.error != 0 || x != FromRaw(argument.value))
        error += Magnitude(entry->spread(x, e, value));
    if (name == QLatin1String("SQRT") && argument.error == 0 && QuadMath::SignificantBits(raw) * 2 <= 113
        && value * value == x)
        error = 0;
    result = {raw, Up(error), std::max(1.0, MagnitudeAsDouble(raw)), 0};
    return true;
}

Shadow Worked(const Quad& value, __float128 carried)
{
    const __float128 raw = Raw(value);
    // A family works many steps inside; 2^-100 of its result stands for
    // their rounding, well above binary128's 2^-113 a step.
    const __float128 size = Larger(Magnitude(raw), 1);
    return {raw, Up(carried + size * __float128(0x1p-100)), std::max(1.0, MagnitudeAsDouble(raw)), 0};
}

Shadow Rough(double value)
{
    return {value, __float128(std::fabs(value)) * __float128(0x1p-52), std::fabs(value), 0};
}

double Settle(double value, const Shadow& shadow)
{
    if (!std::isfinite(value))
        return value;
    const __float128 distance = Magnitude(__float128(value) - shadow.value);
    if (!(distance > shadow.error))
        return value;
    const double rounded = double(shadow.value);
    return std::isfinite(rounded) ? rounded : value;
}

bool Cancelled(const Shadow& shadow)
{
    return Magnitude(shadow.value) <= shadow.error && shadow.error <= __float128(std::ldexp(shadow.magnitude, -60));
}

namespace {

// The decimal exponent of size (not 0): from its double where it has one,
// checked against binary128's powers of ten, as logarithms in binary128
// cost many times more.
int DecimalExponent(const Quad& size)
{
    const double d = double(size);
    int exponent = d > 0 && std::isfinite(d) ? int(std::floor(std::log10(d))) : int(mp::floor(mp::log10(size)));
    if (size < QuadMath::PowerOfTen(exponent))
        --exponent;
    else if (size >= QuadMath::PowerOfTen(exponent + 1))
        ++exponent;
    return exponent;
}

} // namespace

bool ReachesFifteenthDigit(const Shadow& shadow)
{
    if (shadow.error == 0)
        return false;
    const Quad size = mp::fabs(FromRaw(shadow.value));
    const Quad e = FromRaw(shadow.error);
    // A shadow past binary128's range has no digits to be sure of.
    if (size <= e || !mp::isfinite(size) || !mp::isfinite(e))
        return true;
    const Quad unit = QuadMath::PowerOfTen(DecimalExponent(size) - 14);
    if (2 * e > unit)
        return true;
    // A bound below the digit can still straddle the point where it rounds.
    const Quad scaled = size / unit;
    const Quad reach = e / unit;
    return mp::floor(scaled - reach + Quad(0.5)) != mp::floor(scaled + reach + Quad(0.5));
}

bool SureDigits(const Shadow& shadow, double& shown)
{
    const Quad s = FromRaw(shadow.value);
    const Quad e = FromRaw(shadow.error);
    if (s == 0 || mp::fabs(s) <= e || !mp::isfinite(s) || !mp::isfinite(e))
        return false;
    const int exponent = DecimalExponent(mp::fabs(s));
    for (int digits = 15; digits >= 1; --digits) {
        const Quad unit = QuadMath::PowerOfTen(exponent - digits + 1);
        const Quad low = mp::round((s - e) / unit);
        const Quad high = mp::round((s + e) / unit);
        if (low != high)
            continue;
        // The decimal low × 10^k read as the nearest double.
        const QString text =
            QString::number(static_cast<long long>(low)) + QLatin1Char('e') + QString::number(exponent - digits + 1);
        bool ok = false;
        shown = text.toDouble(&ok);
        return ok && std::isfinite(shown);
    }
    return false;
}

bool TooSensitive(const Shadow& shadow)
{
    if (Magnitude(shadow.value) <= shadow.error)
        return !Cancelled(shadow);
    if (!ReachesFifteenthDigit(shadow))
        return false;
    double shown = 0.0;
    return !SureDigits(shadow, shown);
}

namespace {

// The numbers read last, by their text's hash: a solve reads the same
// constants of its equation at every trial point.
struct ReadingCache
{
    static constexpr int Slots = 64;
    struct Slot
    {
        QString text;
        Shadow shadow;
    };
    Slot entries[Slots];
};

} // namespace

bool ReadTyped(QStringView text, Shadow& shadow)
{
    thread_local ReadingCache cache;
    const quint32 source = SourceOf(text);
    ReadingCache::Slot& slot = cache.entries[source % ReadingCache::Slots];
    if (!slot.text.isNull() && slot.text == text) {
        shadow = slot.shadow;
        return true;
    }
    Quad value;
    Quad error;
    if (!QuadMath::Read(text, value, error) || !mp::isfinite(value))
        return false;
    shadow.value = Raw(value);
    shadow.error = error == 0 ? __float128(0) : Up(Raw(error));
    shadow.magnitude = MagnitudeAsDouble(shadow.value);
    shadow.source = source;
    if (text.size() <= 64) {
        slot.text = text.toString();
        slot.shadow = shadow;
    }
    return true;
}

namespace {

QHash<QString, Shadow>& WrittenConstants()
{
    static QHash<QString, Shadow> constants;
    return constants;
}

// The fraction p/q with the smallest q up to 10^5 within half a unit of
// the last of the shortest decimal's digits: the value those digits round
// (5/9 for 0.5555555555555556, 229835/900 for 255.3722222222222).
bool SmallFraction(double value, int digits, long long& p, long long& q)
{
    const double size = std::fabs(value);
    const double half = 0.5 * std::pow(10.0, std::floor(std::log10(size)) - (digits - 1));
    for (long long denominator = 2; denominator <= 100000; ++denominator) {
        const double numerator = std::round(size * double(denominator));
        // Past 2^53 a fraction says no more than the value's own digits.
        if (!(numerator < 0x1p53))
            return false;
        if (std::fabs(numerator / double(denominator) - size) <= half) {
            p = static_cast<long long>(value < 0 ? -numerator : numerator);
            q = denominator;
            return true;
        }
    }
    return false;
}

} // namespace

void RegisterWrittenConstant(const QString& text, double value)
{
    auto& constants = WrittenConstants();
    if (constants.contains(text))
        return;
    Shadow shadow = Shadow::Of(value);
    long long p = 0;
    long long q = 1;
    const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A decimal of sixteen digits or more is a fraction's rounding (5/9);
    // a shorter one is the decimal the factor was defined as.
    const int digits = TextScan::SignificantDigits(shortest);
    if (digits >= 16 && SmallFraction(value, digits, p, q)) {
        const Quad fraction = Quad(p) / Quad(q);
        shadow = {Raw(fraction), HalfUnit(Raw(fraction)), std::fabs(value), SourceOf(text)};
    } else if (!ReadTyped(shortest, shadow)) {
        shadow = Shadow::Of(value);
    }
    shadow.source = SourceOf(text);
    constants.insert(text, shadow);
}

bool WrittenConstant(QStringView text, Shadow& shadow)
{
    // Seventeen digits at the least: nearly every typed number passes here.
    const auto& constants = WrittenConstants();
    if (text.size() < 17 || constants.isEmpty())
        return false;
    const auto found = constants.constFind(text.toString());
    if (found == constants.cend())
        return false;
    shadow = *found;
    return true;
}

quint32 SourceOf(QStringView text)
{
    return quint32(qHash(text)) | 1U;
}

} // namespace ShadowMath

bool Measured::ShadowIsZero() const
{
    return ShadowMath::Cancelled(shadow);
}

bool Measured::TooSensitive() const
{
    return ShadowMath::TooSensitive(shadow);
}

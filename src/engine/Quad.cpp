#include "engine/Quad.h"

#include <QString>

#include <array>
#include <cstring>

// Text is read and written here by hand: the C library's binary128
// conversions follow the process's locale (a comma for the point under a
// German desktop), where the pad's numbers always use a point.

namespace QuadMath {

int SignificantBits(__float128 x)
{
    unsigned __int128 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    constexpr int FractionBits = 112;
    const unsigned __int128 one = 1;
    bits &= (one << 127) - 1;
    if (bits == 0)
        return 0;
    unsigned __int128 significand = bits & ((one << FractionBits) - 1);
    int width = 0;
    if ((bits >> FractionBits) != 0) {
        significand |= one << FractionBits;
        width = FractionBits + 1;
    } else {
        // A subnormal's significand starts at its highest bit.
        for (unsigned __int128 s = significand; s != 0; s >>= 1)
            ++width;
    }
    const auto low = static_cast<quint64>(significand);
    const int zeros = low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<quint64>(significand >> 64));
    return width - zeros;
}

namespace {

// 1, 2^-64: the low half of a 113-bit significand split into two words.
Quad FromWords(quint64 high, quint64 low, int exponent)
{
    const unsigned __int128 significand = (static_cast<unsigned __int128>(high) << 64) | low;
    return Quad(boost::multiprecision::ldexp(Quad(static_cast<__float128>(significand)), exponent));
}

// The powers of ten that binary128 holds exactly (5^48 < 2^113).
constexpr int LargestExactPower = 48;

const std::array<Quad, LargestExactPower + 1>& ExactPowersOfTen()
{
    static const std::array<Quad, LargestExactPower + 1> powers = [] {
        std::array<Quad, LargestExactPower + 1> table;
        Quad power = 1;
        for (Quad& entry : table) {
            entry = power;
            power *= 10;
        }
        return table;
    }();
    return powers;
}

} // namespace

Quad PowerOfTen(int exponent)
{
    const auto& table = ExactPowersOfTen();
    const bool negative = exponent < 0;
    int left = negative ? -exponent : exponent;
    Quad power = 1;
    while (left > LargestExactPower) {
        power *= table[LargestExactPower];
        left -= LargestExactPower;
    }
    power *= table[left];
    return negative ? Quad(1 / power) : power;
}

namespace {} // namespace

const Quad& Pi()
{
    // 0x1.921fb54442d18469898cc51701b8p+1, to the last of its 113 bits.
    static const Quad pi = FromWords(0x1921fb54442d1ULL, 0x8469898cc51701b8ULL, -111);
    return pi;
}

const Quad& Euler()
{
    // 0x1.5bf0a8b1457695355fb8ac404e7ap+1
    static const Quad e = FromWords(0x15bf0a8b14576ULL, 0x95355fb8ac404e7aULL, -111);
    return e;
}

namespace {

// 5^n for n up to 55 (5^55 < 2^128).
unsigned __int128 PowerOfFive(int n)
{
    unsigned __int128 power = 1;
    for (int i = 0; i < n; ++i)
        power *= 5;
    return power;
}

template <typename Char>
bool ReadDecimal(const Char* text, qsizetype length, Quad& value, Quad* error)
{
    // Up to 36 significant digits go into the whole number (10^36 < 2^128);
    // binary128 holds 34, so the rest cannot change the value by more than
    // its rounding.
    constexpr int MaximumDigits = 36;
    unsigned __int128 mantissa = 0;
    int digits = 0;
    long long exponent = 0;
    bool pointSeen = false;
    bool digitSeen = false;
    bool truncated = false;
    qsizetype i = 0;
    bool negative = false;
    if (length > 0 && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        ++i;
    }
    for (; i < length; ++i) {
        const char16_t c = char16_t(text[i]);
        if (c == u'.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        digitSeen = true;
        if (mantissa == 0 && c == u'0') {
            if (pointSeen)
                --exponent;
            continue;
        }
        if (digits < MaximumDigits) {
            mantissa = mantissa * 10 + (c - u'0');
            ++digits;
            if (pointSeen)
                --exponent;
        } else {
            truncated = truncated || c != u'0';
            if (!pointSeen)
                ++exponent;
        }
    }
    if (!digitSeen)
        return false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == length)
            return false;
        long long written = 0;
        for (; i < length; ++i) {
            const char16_t c = char16_t(text[i]);
            if (c < u'0' || c > u'9')
                return false;
            if (written < 100000)
                written = written * 10 + (c - u'0');
        }
        exponent += negativeExponent ? -written : written;
    }
    if (i != length)
        return false;
    // The roundings made on the way, each at most half a unit of the value.
    int roundings = 0;
    if (mantissa == 0) {
        value = 0;
    } else if (exponent > 5000 || exponent < -5000) {
        // Past these the number is out of binary128's range either way.
        value = exponent > 0 ? std::numeric_limits<Quad>::infinity() : Quad(0);
        roundings = 1;
    } else {
        // Trailing zeros leave the whole number, so that 5000 * 10^-3 is
        // seen to be exact.
        while (mantissa % 10 == 0) {
            mantissa /= 10;
            ++exponent;
        }
        const Quad whole(static_cast<__float128>(mantissa));
        const bool wholeExact = (mantissa >> 113) == 0;
        roundings += wholeExact ? 0 : 1;
        const int size = int(exponent < 0 ? -exponent : exponent);
        const Quad power = PowerOfTen(size);
        if (size > LargestExactPower)
            roundings += (size + LargestExactPower - 1) / LargestExactPower;
        if (exponent >= 0) {
            value = whole * power;
            if (!(wholeExact && size <= LargestExactPower
                  && SignificantBits(Raw(whole)) + SignificantBits(Raw(power)) <= 113))
                ++roundings;
        } else {
            // One division rounds once; it is exact where 5^size divides the
            // whole number.
            value = whole / power;
            if (!(wholeExact && size <= 55 && mantissa % PowerOfFive(size) == 0))
                ++roundings;
        }
    }
    if (negative)
        value = -value;
    if (error) {
        Quad bound = roundings * boost::multiprecision::ldexp(boost::multiprecision::fabs(value), -112);
        if (truncated)
            bound += boost::multiprecision::fabs(value) * Quad(1e-35);
        *error = bound;
    }
    return true;
}

} // namespace

bool Read(QStringView text, Quad& value)
{
    return ReadDecimal(text.utf16(), text.size(), value, nullptr);
}

bool Read(QStringView text, Quad& value, Quad& error)
{
    return ReadDecimal(text.utf16(), text.size(), value, &error);
}

bool Read(const char* begin, const char* end, Quad& value)
{
    return ReadDecimal(begin, end - begin, value, nullptr);
}

double RoundedToPlaces(const Quad& x, int places)
{
    const Quad whole = boost::multiprecision::round(x * PowerOfTen(places));
    if (boost::multiprecision::fabs(whole) >= Quad(1e18))
        return static_cast<double>(x);
    const QString text =
        QString::number(static_cast<long long>(whole)) + QStringLiteral("e-") + QString::number(places);
    return text.toDouble();
}

double RoundedToFifteenDigits(const Quad& x)
{
    if (x == 0 || !boost::multiprecision::isfinite(x))
        return static_cast<double>(x);
    // The 15 digits as a whole number, then read back by Qt's locale-free,
    // correctly rounded reader.
    const Quad size = boost::multiprecision::fabs(x);
    int exponent = static_cast<int>(boost::multiprecision::floor(boost::multiprecision::log10(size))) - 14;
    Quad scaled = size / PowerOfTen(exponent);
    // log10 may miss by one at a power of ten.
    if (scaled >= Quad(1e15)) {
        ++exponent;
        scaled = size / PowerOfTen(exponent);
    } else if (scaled < Quad(1e14)) {
        --exponent;
        scaled = size / PowerOfTen(exponent);
    }
    const auto whole = static_cast<long long>(boost::multiprecision::round(scaled));
    const QString text = (x < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('e')
        + QString::number(exponent);
    return text.toDouble();
}

} // namespace QuadMath

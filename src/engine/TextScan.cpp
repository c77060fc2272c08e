#include "engine/TextScan.h"

#include <charconv>
#include <cmath>

namespace TextScan {

namespace {

bool Opens(QChar c, bool everyKind)
{
    return c == QLatin1Char('(') || (everyKind && (c == QLatin1Char('[') || c == QLatin1Char('{')));
}

bool Closes(QChar c, bool everyKind)
{
    return c == QLatin1Char(')') || (everyKind && (c == QLatin1Char(']') || c == QLatin1Char('}')));
}

bool NestsPast(QStringView text, int limit, bool everyKind)
{
    // Every level past the line's own takes an opening bracket: a shorter
    // text is never past the bound, and every evaluation asks.
    if (text.size() < limit)
        return false;
    int depth = 1;
    for (const QChar c : text) {
        if (Opens(c, everyKind)) {
            if (++depth > limit)
                return true;
        } else if (Closes(c, everyKind) && depth > 1) {
            --depth;
        }
    }
    return false;
}

} // namespace

bool TooDeeplyNested(QStringView text)
{
    return NestsPast(text, MaximumNestingDepth, false);
}

bool TooDeeplyNestedEquation(QStringView equation)
{
    return NestsPast(equation, MaximumNestingDepth - EquationTrialLevels, true);
}

QString WithoutLoneSurrogates(const QString& text)
{
    QString whole;
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (whole.isNull())
            whole = text;
        whole[i] = QChar::ReplacementCharacter;
    }
    return whole.isNull() ? text : whole;
}

namespace {

// Digits of other scripts are rewritten in ASCII digits, by their value,
// before the number is converted.
QString WithAsciiDigits(QStringView number)
{
    QString ascii;
    ascii.reserve(number.size());
    for (const QChar c : number)
        ascii += IsDecimalDigit(c) ? QChar(u'0' + c.digitValue()) : c;
    return ascii;
}

// The fast path for the usual number: ASCII of modest length with an exponent
// of at most two digits, so the value can neither overflow nor underflow.
// Both this conversion and QString's round correctly, so they agree on every
// such number; false leaves the rest to QString.
bool ConvertShortAsciiNumber(QStringView number, double& value)
{
    char buffer[64];
    const qsizetype length = number.size();
    if (length > qsizetype(sizeof(buffer)))
        return false;
    qsizetype exponentDigits = 0;
    bool inExponent = false;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = number.at(i).unicode();
        if (u == u'e' || u == u'E')
            inExponent = true;
        else if (inExponent && u >= u'0' && u <= u'9')
            ++exponentDigits;
        buffer[i] = char(u);
    }
    if (exponentDigits > 2)
        return false;
    const std::from_chars_result result = std::from_chars(buffer, buffer + length, value);
    return result.ec == std::errc() && result.ptr == buffer + length;
}

// The powers of ten that doubles hold exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int LargestExactPowerOfTen = 22;
constexpr quint64 LargestExactWhole = quint64(1) << 53;

// An ASCII number as a whole mantissa of at most 19 digits and a power of ten.
// Longer mantissas are left to the general path and taken as rounded, which
// widens their bound by no more than half a unit.
struct DecimalParts
{
    quint64 mantissa = 0;
    long long power = 0;
};

// False when the mantissa has more digits than 19 or the exponent more than
// four: the caller then takes the general path.
bool SplitAsciiNumber(QStringView number, DecimalParts& parts)
{
    int digits = 0;
    int scale = 0;
    int zeros = 0; // held back until a digit follows them: 1e22 written out is 1
    bool point = false;
    qsizetype i = 0;
    const qsizetype length = number.size();
    for (; i < length; ++i) {
        const char16_t u = number.at(i).unicode();
        if (u == u'.') {
            point = true;
            continue;
        }
        if (u < u'0' || u > u'9')
            break;
        if (point)
            ++scale;
        if (u == u'0') {
            if (parts.mantissa != 0)
                ++zeros;
            continue;
        }
        digits += zeros + 1;
        if (digits > 19)
            return false;
        for (; zeros > 0; --zeros)
            parts.mantissa *= 10;
        parts.mantissa = parts.mantissa * 10 + quint64(u - u'0');
    }
    int exponent = 0;
    if (i < length) {
        ++i; // the "e"
        bool negative = false;
        if (number.at(i) == QLatin1Char('+') || number.at(i) == QLatin1Char('-')) {
            negative = number.at(i) == QLatin1Char('-');
            ++i;
        }
        if (length - i > 4)
            return false;
        for (; i < length; ++i)
            exponent = exponent * 10 + (number.at(i).unicode() - u'0');
        if (negative)
            exponent = -exponent;
    }
    parts.power = static_cast<long long>(exponent) + zeros - scale;
    return true;
}

// Whether mantissa × 10^power is the double value exactly, so that reading it
// rounded nothing.
bool HoldsExactly(const DecimalParts& parts, double value)
{
    if (parts.mantissa == 0)
        return true;
    const double m = static_cast<double>(parts.mantissa);
    if (parts.mantissa > LargestExactWhole && static_cast<quint64>(m) != parts.mantissa)
        return false; // the mantissa alone already rounds
    if (parts.power >= 0 && parts.power <= LargestExactPowerOfTen)
        return std::fma(m, ExactPowersOfTen[parts.power], -value) == 0.0;
    if (parts.power < 0 && parts.power >= -LargestExactPowerOfTen)
        return std::fma(value, ExactPowersOfTen[-parts.power], -m) == 0.0;
    return false;
}

bool ReadNumber(const QString& text, int& position, double& value, bool* exact)
{
    const int length = text.size();
    int p = position;
    // Almost every number is plain ASCII and converts where it stands.
    bool ascii = true;
    bool pointSeen = false;
    bool digitSeen = false;
    while (p < length) {
        const QChar c = text.at(p);
        if (IsDecimalDigit(c)) {
            ascii = ascii && IsAsciiDigit(c);
            digitSeen = true;
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        ++p;
    }
    if (!digitSeen)
        return false; // nothing, or a lone point

    if (p < length && (text.at(p) == QLatin1Char('e') || text.at(p) == QLatin1Char('E'))) {
        int q = p + 1;
        if (q < length && (text.at(q) == QLatin1Char('+') || text.at(q) == QLatin1Char('-')))
            ++q;
        const int digitsStart = q;
        while (q < length && IsDecimalDigit(text.at(q))) {
            ascii = ascii && IsAsciiDigit(text.at(q));
            ++q;
        }
        // Without digits the letter is not an exponent and is left unread.
        if (q > digitsStart)
            p = q;
    }

    QStringView number = QStringView(text).mid(position, p - position);
    position = p;
    QString rewritten;
    if (!ascii) {
        rewritten = WithAsciiDigits(number);
        number = rewritten;
    }

    // A mantissa that a double holds and a power of ten that a double holds:
    // one rounding of exact operands is the correctly rounded value, and
    // whether it rounded at all is known at once.
    DecimalParts parts;
    const bool split = SplitAsciiNumber(number, parts);
    if (split && parts.mantissa <= LargestExactWhole && parts.power >= -LargestExactPowerOfTen
        && parts.power <= LargestExactPowerOfTen) {
        const double m = static_cast<double>(parts.mantissa);
        value = parts.power >= 0 ? m * ExactPowersOfTen[parts.power] : m / ExactPowersOfTen[-parts.power];
    } else if (!ConvertShortAsciiNumber(number, value)) {
        bool converted = false;
        value = number.toDouble(&converted);
        if (!converted)
            return false;
    }
    // Longer mantissas are taken as rounded.
    if (exact)
        *exact = split && HoldsExactly(parts, value);
    return true;
}

} // namespace

bool ReadDecimalNumber(const QString& text, int& position, double& value)
{
    return ReadNumber(text, position, value, nullptr);
}

bool ReadDecimalNumber(const QString& text, int& position, double& value, bool& exact)
{
    return ReadNumber(text, position, value, &exact);
}

int SignificantDigits(QStringView number)
{
    int count = 0;
    bool leading = true;
    for (const QChar c : number) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!IsAsciiDigit(c) || (leading && c == QLatin1Char('0')))
            continue;
        leading = false;
        ++count;
    }
    return count;
}

} // namespace TextScan

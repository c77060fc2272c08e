// FRACTION(expression): the value as a fraction of two whole numbers, then
// the best approximations with denominators of one, two, ... six digits.

#include "pad/mainwindow.h"
#include "engine/TextScan.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

// The searches compare q × value with 2^63 − 1 and round it to a 64-bit
// integer; both are exact only with a mantissa of at least 64 bits.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "FRACTION needs a long double with a 64-bit mantissa (the x86 extended type)");

namespace {

using Whole = std::int64_t;

const long double Limit = static_cast<long double>(std::numeric_limits<Whole>::max());

// The largest mantissa whose tenfold still fits in 64 bits.
constexpr Whole LargestTenfoldMantissa = 922337203685477580;

// Denominators of the exact fraction go up to 10^18.
constexpr int MaximumDecimalPlaces = 18;

// Simpler fractions are searched among the denominators below one million,
// and the table stops at six-digit denominators.
constexpr Whole SearchDenominatorEnd = 1000000;
constexpr int MaximumTableDigits = 6;

constexpr long double Tolerance = 1e-14L;

// llroundl for the values the searches round: not negative and at most
// Limit. Both parts of such a value are exact in the 64-bit mantissa, so this
// rounds half away from zero exactly as llroundl does, without a call into
// the maths library for each of up to two million denominators.
Whole RoundNonNegative(long double x)
{
    const Whole whole = static_cast<Whole>(x);
    return x - static_cast<long double>(whole) >= 0.5L ? whole + 1 : whole;
}

// The first denominator from q on, below end, for which q × a lies within
// q × slack of a whole number; end when there is none. Reckoned in doubles
// (exact counts below 2^53), this is several times cheaper than the long
// double trial of a denominator, and the callers' slack leaves room for the
// rounding of both: a denominator passed over is one for which no whole p
// brings p/q as near to a as the trial asks.
Whole NextCandidate(Whole q, Whole end, double a, double slack)
{
    // Below 2^52, adding and taking away 2^52 rounds to the nearest whole
    // number, and the difference from it is exact.
    constexpr double Shift = 4503599627370496.0;
    const double last = static_cast<double>(end);
    for (double d = static_cast<double>(q); d < last; d += 1.0) {
        const double x = d * a;
        if (!(x < Shift) || !(std::fabs(x - ((x + Shift) - Shift)) > d * slack))
            return static_cast<Whole>(d);
    }
    return end;
}

int DigitCount(Whole n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

void Reduce(Whole& numerator, Whole& denominator)
{
    const Whole divisor = std::gcd(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
}

// The digits of the value that FRACTION answers for.
QString ShownDigits(double x)
{
    return QString::number(x, 'g', 15).toLower();
}

// The fraction that the value's 15-significant-digit text spells exactly.
bool ExactFractionFromText(double x, Whole& numerator, Whole& denominator, bool& negative)
{
    QString s = ShownDigits(x);
    negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);

    int exponent = 0;
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        bool ok = false;
        exponent = s.mid(e + 1).toInt(&ok);
        if (!ok)
            return false;
        s.truncate(e);
    }

    int decimalPlaces = 0;
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        decimalPlaces = int(s.size() - point - 1);
        s.remove(point, 1);
    }

    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    bool ok = false;
    Whole mantissa = s.toLongLong(&ok);
    if (!ok)
        return false;

    // Both counts are small (15 digits, exponents within ±400), so the
    // difference cannot overflow.
    const int places = decimalPlaces - exponent;
    denominator = 1;
    if (places > MaximumDecimalPlaces)
        return false;
    for (int i = 0; i < places; ++i)
        denominator *= 10;
    for (int i = 0; i < -places; ++i) {
        if (mantissa > LargestTenfoldMantissa)
            return false;
        mantissa *= 10;
    }

    numerator = negative ? -mantissa : mantissa;
    Reduce(numerator, denominator);
    return true;
}

// A whole number below 2^63 is its own numerator, to its last digit: the
// shadow's, which knows the digits that the double's 15 would round away
// (2^53 is 9007199254740992), or the double's where the shadow is not whole.
bool WholeValue(const Measured& measured, Whole& numerator)
{
    const double x = measured.value;
    if (x != std::trunc(x) || !(std::fabs(x) < 0x1p63))
        return false;
    const __float128 shadow = measured.shadow.value;
    numerator = static_cast<Whole>(x);
    if (shadow < 0x1p63 && shadow > -0x1p63) {
        const Whole fromShadow = static_cast<Whole>(shadow);
        if (__float128(fromShadow) == shadow)
            numerator = fromShadow;
    }
    return true;
}

// The first denominator below one million whose fraction the value stands
// for; false when none does. A fraction qualifies when it lies within the
// value's rounding bound, taken exactly, or when the value's 15-digit text is
// itself a rounding (it reaches the 15th digit) and the fraction gives the
// same text. Either window w only counts for denominators with q² × w ≤ 0.01: a
// fraction that close is no coincidence, where one merely close would answer
// for a different number (1234.56789012345 is not 484224687/392222).
bool FindSimplerFraction(long double a, double bound, Whole& numerator, Whole& denominator)
{
    const double exact = static_cast<double>(a);
    const QString shown = ShownDigits(exact);
    // The 15-digit text drops a 15th digit that is 0: a text of 14 digits may
    // be such a rounding too (4/21 is shown as 0.19047619047619).
    const bool roundedText = TextScan::SignificantDigits(shown) >= 14;
    // Half a unit of the 15th significant digit.
    const double digitWindow =
        roundedText && exact > 0 ? 0.5 * std::pow(10.0, std::floor(std::log10(exact)) - 14.0) : 0.0;
    const double boundWindow = std::isfinite(bound) ? bound : 0.0;
    const auto largestDenominator = [](double window) {
        return window > 0 ? std::min(double(SearchDenominatorEnd), std::floor(std::sqrt(0.01 / window)))
                          : double(SearchDenominatorEnd);
    };
    const double boundEnd = largestDenominator(boundWindow);
    const double digitEnd = roundedText ? largestDenominator(digitWindow) : 0.0;
    const Whole end = static_cast<Whole>(std::min(double(SearchDenominatorEnd - 1), std::max(boundEnd, digitEnd))) + 1;
    // The long double quotient p/q rounds too: a hair of slack for it.
    const long double within = static_cast<long double>(boundWindow) * (1.0L + 0x1p-40L) + a * 0x1p-62L;

    // a is a double's magnitude, so exact as a double. The screen's slack
    // covers both windows and the rounding of both trials; a tiny a, whose
    // slack would lose digits, has every denominator tried.
    const bool screened = exact >= 1e-250;
    const double slack = std::max(boundWindow, 2.0 * digitWindow) * (1.0 + 0x1p-30) + exact * 2e-16;
    for (Whole q = 1; q < end; ++q) {
        if (screened) {
            q = NextCandidate(q, end, exact, slack);
            if (q == end)
                break;
        }
        const long double scaled = static_cast<long double>(q) * a;
        if (scaled > Limit)
            return false;
        Whole p = RoundNonNegative(scaled);
        const long double candidate = static_cast<long double>(p) / static_cast<long double>(q);
        const bool withinBound = q <= boundEnd && std::fabs(candidate - a) <= within;
        const bool sameText = roundedText && q <= digitEnd && ShownDigits(static_cast<double>(candidate)) == shown;
        if (withinBound || sameText) {
            Whole reduced = q;
            Reduce(p, reduced);
            numerator = p;
            denominator = reduced;
            return true;
        }
    }
    return false;
}

} // namespace

bool MainWindow::HandleFractionFunction(QString line)
{
    // One row of the approximations table.
    struct ApproximationResult
    {
        bool valid = false;
        Whole numerator = 0;
        Whole denominator = 1;
        long double value = 0.0L;
        long double error = 0.0L;
    };

    static const QRegularExpression command(QStringLiteral("^FRACTION\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wholeCall(QStringLiteral("^FRACTION\\s*\\((.*)\\)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);

    line = line.trimmed();
    if (!command.match(line).hasMatch())
        return false;

    const auto cannotSolve = [this]() {
        InsertCommandResult(QStringLiteral("-Cannot Solve-"), true);
        return true;
    };

    const QRegularExpressionMatch call = wholeCall.match(line);
    const QString argument = call.hasMatch() ? call.captured(1).trimmed() : QString();
    if (argument.isEmpty())
        return cannotSolve();

    bool ok = false;
    QString processedText;
    const double x = EvaluateExpression(argument, ok, processedText);
    const Measured measured = MeasureOf(x);
    // What rounding may have moved the value by: off its shadow, or the
    // shadow's own bound.
    const double bound = measured.Uncertainty();
    // A whole-line HEX(...) argument asks for a base that no answer of this
    // command uses; left set, it would turn the next, unrelated answer into
    // hexadecimal.
    setProperty(OneTimeOutputBaseProperty, QVariant());
    if (!ok || !std::isfinite(x))
        return cannotSolve();

    Whole numerator = 0;
    Whole denominator = 1;
    bool negative = false;
    if (WholeValue(measured, numerator)) {
        negative = numerator < 0;
    } else {
        if (!ExactFractionFromText(x, numerator, denominator, negative))
            return cannotSolve();
        Whole simplerNumerator = 0;
        Whole simplerDenominator = 1;
        if (FindSimplerFraction(std::fabs(static_cast<long double>(x)), bound, simplerNumerator, simplerDenominator)) {
            numerator = x < 0 ? -simplerNumerator : simplerNumerator;
            denominator = simplerDenominator;
        }
    }

    QString text = QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);

    const long double v = std::fabs(static_cast<long double>(numerator) / static_cast<long double>(denominator));
    const int tableDigits = std::min(DigitCount(denominator), MaximumTableDigits);
    QList<ApproximationResult> table(tableDigits);
    // v is 0 or lies between 1e-18 and 1e19, well inside the normal range
    // of doubles.
    const double nearV = static_cast<double>(v);
    Whole lowest = 1;
    for (int d = 1; d <= tableDigits; ++d, lowest *= 10) {
        bool found = false;
        Whole bestP = 0;
        Whole bestQ = 1;
        long double bestError = 0.0L;
        // A denominator whose trial cannot come out below the best error so
        // far is passed over; the margins exceed the rounding of both trials.
        double slack = 0.0;
        const Whole end = lowest * 10;
        for (Whole q = lowest; q < end; ++q) {
            if (found) {
                q = NextCandidate(q, end, nearV, slack);
                if (q == end)
                    break;
            }
            const long double scaled = static_cast<long double>(q) * v;
            if (scaled > Limit)
                continue;
            const Whole p = RoundNonNegative(scaled);
            const long double error = std::fabs(static_cast<long double>(p) / static_cast<long double>(q) - v);
            if (!found || error < bestError) {
                found = true;
                bestP = p;
                bestQ = q;
                bestError = error;
                slack = static_cast<double>(bestError) * (1.0 + 0x1p-40) + nearV * 0x1p-40;
            }
        }
        if (!found)
            continue;
        Reduce(bestP, bestQ);
        if (DigitCount(bestQ) != d)
            continue;
        ApproximationResult& row = table[d - 1];
        row.valid = true;
        row.numerator = negative ? -bestP : bestP;
        row.denominator = bestQ;
        row.value = static_cast<long double>(row.numerator) / static_cast<long double>(row.denominator);
        row.error = bestError;
    }

    const auto fractionText = [](const ApproximationResult& row) {
        return QString::number(row.numerator) + QLatin1Char('/') + QString::number(row.denominator);
    };
    int width = 0;
    for (const ApproximationResult& row : table) {
        if (row.valid)
            width = std::max(width, int(fractionText(row).size()));
    }
    // Errors below the precision of the value itself are noise: shown as 0.
    // Only there: a tiny value's 0/1 row is off by the whole value.
    const long double scale = v;
    text += QStringLiteral("\n\nApproximate Values");
    for (const ApproximationResult& row : table) {
        if (!row.valid)
            continue;
        const QString error = row.error <= scale * Tolerance ? QStringLiteral("0")
                                                             : QString::number(static_cast<double>(row.error), 'g', 12);
        text += QLatin1Char('\n') + fractionText(row).leftJustified(width + 2)
            + QString::number(static_cast<double>(row.value), 'g', 12).leftJustified(18) + QStringLiteral("error ")
            + error;
    }

    // Like every numeric answer, the value ends a date or time answer.
    SetNumericAnswer(measured);
    InsertCommandResult(text, true);
    return true;
}

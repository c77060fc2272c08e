#include "pad/mainwindow.h"

#include "engine/Format.h"
#include "engine/ShadowMath.h"
#include "engine/ProgrammerMath.h"
#include "engine/Quad.h"

#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Answers follow English (United States) conventions whatever the desktop's
// locale, so the same line reads the same everywhere.
const QLocale& AnswerLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool IsPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

int CountOf(const QString& text, QChar c)
{
    return int(text.count(c));
}

int CountPlaceholders(const QString& text)
{
    int count = 0;
    for (const QChar c : text) {
        if (IsPlaceholder(c))
            ++count;
    }
    return count;
}

// Index of the 'E'/'e' that starts scientific notation, or -1.
int ScientificMarker(const QString& section)
{
    for (int i = 0; i + 1 < section.size(); ++i) {
        const QChar c = section.at(i);
        const QChar next = section.at(i + 1);
        if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && (next == QLatin1Char('+') || next == QLatin1Char('-')))
            return i;
    }
    return -1;
}

QString FormatScientificSection(double value, const QString& section, int marker)
{
    const QString mantissaPattern = section.left(marker);
    const QString exponentPattern = section.mid(marker + 2);
    const QChar signCharacter = section.at(marker + 1);

    int decimals = 0;
    const int point = mantissaPattern.indexOf(QLatin1Char('.'));
    if (point >= 0)
        decimals = CountPlaceholders(mantissaPattern.mid(point + 1));

    const QString written = QString::number(value, 'E', decimals);
    const int e = written.indexOf(QLatin1Char('E'));
    const QString mantissa = e >= 0 ? written.left(e) : written;
    int exponent = 0;
    if (e >= 0) {
        bool fits = false;
        exponent = written.mid(e + 1).toInt(&fits);
        if (!fits)
            exponent = 0;
    }

    // The exponent's magnitude, taken without negating an int.
    QString digits = QString::number(qAbs(qint64(exponent)));
    const int minimumDigits = CountOf(exponentPattern, QLatin1Char('0'));
    if (digits.size() < minimumDigits)
        digits = QString(minimumDigits - digits.size(), QLatin1Char('0')) + digits;

    QString sign;
    if (exponent < 0)
        sign = QStringLiteral("-");
    else if (signCharacter == QLatin1Char('+'))
        sign = QStringLiteral("+");

    return mantissa + section.at(marker) + sign + digits;
}

// Groups a run of digits in threes from the right.
QString GroupDigits(const QString& digits)
{
    const QString separator = AnswerLocale().groupSeparator();
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return grouped;
}

QString FormatFixedSection(double value, const QString& section)
{
    if (section.contains(QLatin1Char('%')))
        value *= 100.0;

    const int point = section.indexOf(QLatin1Char('.'));
    const QString integerPattern = point >= 0 ? section.left(point) : section;
    const QString fractionPattern = point >= 0 ? section.mid(point + 1) : QString();

    const int minDecimals = CountOf(fractionPattern, QLatin1Char('0'));
    const int maxDecimals = CountPlaceholders(fractionPattern);

    // Commas right after the last integer placeholder scale by thousands.
    int scalingCommas = 0;
    int lastIntegerPlaceholder = -1;
    for (int i = integerPattern.size() - 1; i >= 0; --i) {
        if (IsPlaceholder(integerPattern.at(i))) {
            lastIntegerPlaceholder = i;
            break;
        }
    }
    if (lastIntegerPlaceholder >= 0) {
        for (int i = lastIntegerPlaceholder + 1; i < integerPattern.size() && integerPattern.at(i) == QLatin1Char(',');
             ++i) {
            ++scalingCommas;
        }
    }
    for (int i = 0; i < scalingCommas; ++i)
        value /= 1000.0;

    const bool grouping = CountOf(integerPattern, QLatin1Char(',')) > scalingCommas;

    QString text =
        grouping ? AnswerLocale().toString(value, 'f', maxDecimals) : QString::number(value, 'f', maxDecimals);

    if (minDecimals < maxDecimals) {
        while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))
               && text.size() - text.indexOf(QLatin1Char('.')) - 1 > minDecimals) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }

    const int minIntegerDigits = CountOf(integerPattern, QLatin1Char('0'));

    QString sign;
    if (text.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        text.remove(0, 1);
    }

    const int textPoint = text.indexOf(QLatin1Char('.'));
    QString integerDigits = textPoint >= 0 ? text.left(textPoint) : text;
    const QString fractionText = textPoint >= 0 ? text.mid(textPoint) : QString();

    if (grouping)
        integerDigits.remove(AnswerLocale().groupSeparator());
    if (integerDigits.size() < minIntegerDigits)
        integerDigits = QString(minIntegerDigits - integerDigits.size(), QLatin1Char('0')) + integerDigits;
    // Required zeros are grouped like the other digits (#,000 shows 5 as 005
    // and 0,000 as 0,005).
    if (grouping)
        integerDigits = GroupDigits(integerDigits);

    const QString numberText = sign + integerDigits + fractionText;

    int firstPlaceholder = -1;
    int lastPlaceholder = -1;
    for (int i = 0; i < section.size(); ++i) {
        if (IsPlaceholder(section.at(i))) {
            if (firstPlaceholder < 0)
                firstPlaceholder = i;
            lastPlaceholder = i;
        }
    }
    if (firstPlaceholder < 0)
        return section;

    QString prefix = section.left(firstPlaceholder);
    QString suffix = section.mid(lastPlaceholder + 1);
    prefix.remove(QLatin1Char(','));
    suffix.remove(QLatin1Char(','));
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return prefix + numberText + suffix;
}

} // namespace

QString MainWindow::FormatAnswer(const Measured& value)
{
    return FormatShownValue(ShownValue(value));
}

QString MainWindow::FormatAnswer(double value, double bound)
{
    return FormatShownValue(ShownValueWithin(value, bound));
}

QString MainWindow::FormatRoot(const Measured& root)
{
    const double shown = ShownValue(root);
    // Below the normal range a root holds fewer digits than 15: its
    // shortest text is all it says (5e-321, not 4.99994433591342e-321).
    if (shown != 0.0 && std::fabs(shown) < std::numeric_limits<double>::min())
        return QString::number(shown, 'g', QLocale::FloatingPointShortest);
    return FormatShownValue(shown);
}

QString MainWindow::FormatShownValue(double value)
{
    // A whole-line BIN/OCT/HEX/DEC asks for its base once, whatever the menu
    // says; it is used up here even when the value cannot be shown in it.
    int base = 0;
    const QVariant oneTimeBase = property(OneTimeOutputBaseProperty);
    if (oneTimeBase.isValid()) {
        base = oneTimeBase.toInt();
        setProperty(OneTimeOutputBaseProperty, QVariant());
    } else {
        base = MenuOutputBase();
    }
    if (base != 0) {
        QString digits;
        if (ProgrammerMath::FormatInteger(value, base, digits))
            return digits;
    }
    return FormatWithNumberFormat(value, numberFormat);
}

namespace {

// The shortest decimal that rounding may have moved to the value, at a scale
// that the noise does not reach (bound: how far rounding may have moved it);
// and, where relative is allowed, a decimal within 1e-14 of the value's own
// size (200/3 is shown as 66.666666666667). Scales go to 1e12, and for a
// value below 1e-12 or a bound below 5e-14 as far as its 15th significant
// digit.
bool SnapAtScales(double value, double bound, bool relativeAllowed, double& snapped, int* places = nullptr)
{
    const bool bounded = std::isfinite(bound);
    const double relative = std::fabs(value) * 1e-14;
    const bool small = std::fabs(value) < 1e-12;
    double scale = 1.0;
    for (int i = 0;; ++i, scale *= 10.0) {
        const double scaled = value * scale;
        // A bound finer than 1e-12 keeps the scales going while it stays
        // below the digit they reach.
        const bool finelyBounded = bounded && bound > 0.0 && bound * scale < 0.05;
        if (!std::isfinite(scaled) || (i > 12 && (!(small || finelyBounded) || std::fabs(scaled) >= 1e15)))
            break;
        const double rounded = std::round(scaled) / scale;
        const double distance = std::fabs(value - rounded);
        // |rounded| × 2^-53 is at least half a unit in its last place.
        if ((relativeAllowed && i <= 12 && distance <= relative)
            || (bounded && bound * scale < 0.05 && distance <= bound + std::fabs(rounded) * 0x1p-53)) {
            // A tiny negative value snaps to -0, which would print as "-0".
            snapped = rounded == 0.0 ? 0.0 : rounded;
            if (places)
                *places = i;
            return true;
        }
    }
    return false;
}

// Half a unit in the 15th significant digit of value, the last one shown.
double HalfUnitInFifteenthDigit(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return 0.0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14.0);
}

} // namespace

double SnapToShortDecimal(double value, double bound)
{
    if (!std::isfinite(value) || value == 0.0)
        return value == 0.0 ? 0.0 : value;
    // Within its rounding bound of zero the value is noise.
    if (std::isfinite(bound) && std::fabs(value) <= bound)
        return 0.0;
    double snapped = 0.0;
    return SnapAtScales(value, bound, true, snapped) ? snapped : value;
}

double ShownValue(const Measured& measured)
{
    const double value = measured.value;
    if (!std::isfinite(value))
        return value;
    // The calculation cancelled: what is left is rounding (0.1 + 0.2 - 0.3).
    if (measured.ShadowIsZero())
        return 0.0;
    // Rounding reaches the 15th digit: only the digits it leaves alike are
    // shown ((1 + 1e-20)^1e20 is 2.718281828459).
    double sure = 0.0;
    if (ShadowMath::ReachesFifteenthDigit(measured.shadow) && ShadowMath::SureDigits(measured.shadow, sure))
        return sure;
    const double bound = measured.Uncertainty();
    // Noise below the last digit shown leaves the double's digits true.
    const bool quiet = bound <= HalfUnitInFifteenthDigit(value);
    double snapped = value;
    int places = 0;
    // A snap to a whole number of 16 digits or more shortens nothing.
    if (SnapAtScales(value, bound, quiet, snapped, &places) && snapped != value
        && !(places == 0 && std::fabs(snapped) >= 1e15)) {
        // At the scale the double found, the shadow rounds the true value's
        // way where the double sits on a tie its own rounding made.
        if (snapped != 0.0 && !measured.shadow.IsExactly(value))
            return QuadMath::RoundedToPlaces(QuadMath::FromRaw(measured.shadow.value), places);
        return snapped;
    }
    // The double's own 15 digits may round a tie that its rounding made
    // (7325422973790704.74 is the double 7325422973790705): the shadow's
    // are the true value's.
    if (!measured.shadow.IsExactly(value))
        return QuadMath::RoundedToFifteenDigits(QuadMath::FromRaw(measured.shadow.value));
    return value;
}

double ShownValueWithin(double value, double bound)
{
    if (!(bound > 0.0) || !std::isfinite(bound))
        return SnapToShortDecimal(value, 0.0);
    return ShownValue(Measured{value, {value, __float128(bound), std::fabs(value), 0}});
}

QString FormatWithNumberFormat(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);

    const QStringList sections = format.split(QLatin1Char(';'));
    const int count = int(sections.size());
    QString section;
    if (count == 1)
        section = sections.at(0);
    else if (count == 2)
        section = value < 0 ? sections.at(1) : sections.at(0);
    else
        section = value > 0 ? sections.at(0) : value < 0 ? sections.at(1) : sections.at(2);

    if (section.isEmpty())
        return QString();
    // The negative section writes its own sign or brackets.
    if (value < 0 && count >= 2)
        value = -value;
    return MainWindow::FormatNumberSection(value, section);
}

QString MainWindow::FormatNumberSection(double value, QString section)
{
    const int marker = ScientificMarker(section);
    if (marker >= 0)
        return FormatScientificSection(value, section, marker);
    return FormatFixedSection(value, section);
}

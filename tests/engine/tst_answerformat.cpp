/*
 * Checks how answers are turned into text: snapping doubles to short decimals within a rounding
 * bound, applying number-format patterns with sections and scientific notation, staying
 * independent of the default locale, and writing integers in another base. The tests are
 * data-driven in the QtTest way: each `_data` slot fills a table, and its partner runs once per
 * row, fetching the columns and comparing the output of one call. The base tests build a fresh
 * main window for each row, so checked actions and window properties never carry over from one row
 * to the next.
 */
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include "pad/mainwindow.h"
#include "engine/Format.h"

#include <QAction>

#include <cmath>

// Slots run in declaration order, and QtTest pairs each `name_data` with `name` by its suffix.
class AnswerFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void snap_data();
    void snap();
    void numberFormat_data();
    void numberFormat();
    void sections_data();
    void sections();
    void scientific_data();
    void scientific();
    void germanDefaultLocale();
    void outputBase_data();
    void outputBase();
    void oneTimeBase_data();
    void oneTimeBase();
};

void AnswerFormatTest::snap_data()
{
    QTest::addColumn<double>("value");
    // How far rounding may have moved the value; 0 when it is taken as it is.
    QTest::addColumn<double>("bound");
    QTest::addColumn<QString>("answer");
    const double pi = 3.141592653589793;
    // In double arithmetic 0.1 + 0.2 is 0.30000000000000004, and snapping within a bound of
    // 4.9e-17 gives back 0.3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 4.9e-17 << "0.3";
    QTest::newRow("0.1 + 0.2 - 0.3") << 0.1 + 0.2 - 0.3 << 7.7e-17 << "0";
    // A bound this small cannot reach a shorter decimal, so the plain form prints 15 significant
    // digits.
    QTest::newRow("one third is not snapped") << 1.0 / 3.0 << 1.9e-17 << "0.333333333333333";
    // Even with a bound of 0, 66.66666666666667 is cut at the twelfth decimal, so the last digit
    // rounds up to 7.
    QTest::newRow("two hundred thirds snaps at the twelfth decimal") << 200.0 / 3.0 << 0.0 << "66.666666666667";
    QTest::newRow("sine of pi") << std::sin(pi) << 2.3e-16 << "0";
    QTest::newRow("sine of minus pi is not -0") << std::sin(-pi) << 2.3e-16 << "0";
    QTest::newRow("negative zero") << -0.0 << 0.0 << "0";
    // Here nextafter gives 254.99999999999997, the double just below 255, and it snaps to 255 with
    // no bound at all.
    QTest::newRow("one ulp below 255") << std::nextafter(255.0, 0.0) << 0.0 << "255";
    QTest::newRow("tolerance grows with magnitude") << 123456.789 + 1e-10 << 0.0 << "123456.789";
    QTest::newRow("large value keeps its exponent") << 1e20 << 0.0 << "1e+20";
    QTest::newRow("negative") << -2.5 << 0.0 << "-2.5";
    QTest::newRow("infinity passes through") << qInf() << 0.0 << "inf";
    QTest::newRow("small value alone") << 6.626e-34 << 0.0 << "6.626e-34";
    // The bound 2^-102 is far smaller than the value 2^-50, so the value is not pulled to 0 and
    // keeps all of its digits.
    QTest::newRow("small value of small operands") << std::pow(2.0, -50) << std::pow(2.0, -102)
                                                   << "8.88178419700125e-16";
    QTest::newRow("small reciprocal keeps its digits") << 1.0 / 496713 << 0.0 << "2.01323500693559e-06";
    // A bound that reaches the next decimal leaves the value as it is: the
    // noise of 1e15 + 0.2 - 1e15 does not make 0.25 into 0.3.
    QTest::newRow("noise wider than the decimal") << 0.25 << 0.05 << "0.25";
    QTest::newRow("noise within the decimal") << 0.25 + 1e-12 << 2e-12 << "0.25";
    QTest::newRow("within the bound of zero") << -3e-9 << 4e-9 << "0";
    // An infinite bound would let any value count as zero; the row expects the value to be left as
    // it is.
    QTest::newRow("unbounded is not snapped to 0") << 5e-17 << qInf() << "5e-17";
    QTest::newRow("small value snaps past the twelfth decimal") << 1.0000000000000009e-14 << 1.2e-16 << "1e-14";
}

void AnswerFormatTest::snap()
{
    QFETCH(double, value);
    QFETCH(double, bound);
    QFETCH(QString, answer);
    // Snapping runs before formatting. An empty format gives the plain form seen in the rows: up
    // to 15 significant digits, with exponent form for large and small magnitudes.
    QCOMPARE(FormatWithNumberFormat(SnapToShortDecimal(value, bound), QString()), answer);
}

void AnswerFormatTest::numberFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    QTest::newRow("money") << "$#,###,##0.00" << 1234567.891 << "$1,234,567.89";
    QTest::newRow("money below one") << "$#,###,##0.00" << 0.5 << "$0.50";
    // The minus sign goes after the literal prefix, not in front of the dollar sign.
    QTest::newRow("money negative keeps sign after prefix") << "$#,###,##0.00" << -1234.5 << "$-1,234.50";
    // A point with no digit placeholders after it rounds to an integer: 1234.56 becomes 1,235.
    QTest::newRow("large numbers") << "#,###,##0." << 1234.56 << "1,235";
    QTest::newRow("large numbers below one half") << "#,###,##0." << 0.4 << "0";
    QTest::newRow("optional decimal trimmed") << "0.0#" << 2.0 << "2.0";
    QTest::newRow("optional decimals and point trimmed") << "#.##" << 2.0 << "2";
    QTest::newRow("optional integer digit keeps leading zero") << "#.##" << 0.5 << "0.5";
    QTest::newRow("zero padding") << "000" << 7.0 << "007";
    QTest::newRow("zero padding keeps sign first") << "000" << -7.0 << "-007";
    QTest::newRow("percent") << "0.00%" << 0.1234 << "12.34%";
    // A comma right after the last integer placeholder divides by 1000: 1234567 becomes 1234.567,
    // which rounds to 1,235.
    QTest::newRow("thousands scaling") << "#,##0," << 1234567.0 << "1,235";
    // Two trailing commas divide by a million: 2600000 becomes 2.6, which rounds to 3.
    QTest::newRow("millions scaling") << "0,," << 2600000.0 << "3";
    QTest::newRow("commas after the point do not scale") << "0.0,," << 2500000.0 << "2500000.0";
    QTest::newRow("literal suffix") << "0.00 kg" << 3.0 << "3.00 kg";
    QTest::newRow("literal prefix") << "USD 0" << 42.0 << "USD 42";
    // The "x" sits between two zeros, so it is dropped and both zeros act as digits.
    QTest::newRow("literals between placeholders are dropped") << "0x0" << 12.0 << "12";
    QTest::newRow("no placeholder") << "General" << 12.5 << "General";
    QTest::newRow("grouping without decimals") << "#,##0" << 1234567.0 << "1,234,567";
    QTest::newRow("grouping below a thousand") << "#,##0" << 999.0 << "999";
    QTest::newRow("grouped required zeros") << "#,000" << 5.0 << "005";
    QTest::newRow("grouped required zeros past a group") << "0,000" << 5.0 << "0,005";
    // 1e20 is above the 64-bit integer range, yet every group is still written out in full.
    QTest::newRow("grouping beyond 64 bits") << "#,##0" << 1e20 << "100,000,000,000,000,000,000";
    // Halves round away from zero, so 2.5 gives 3 and not 2.
    QTest::newRow("rounding half away") << "0" << 2.5 << "3";
}

void AnswerFormatTest::numberFormat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, answer);
    QCOMPARE(FormatWithNumberFormat(value, format), answer);
}

void AnswerFormatTest::sections_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    // Sections split on ';' in the order positive;negative;zero. The negative section gets the
    // absolute value, and the brackets are literals.
    QTest::newRow("negative section in brackets") << "#,##0.00;(#,##0.00)" << -1234.5 << "(1,234.50)";
    QTest::newRow("two sections, positive") << "#,##0.00;(#,##0.00)" << 1234.5 << "1,234.50";
    QTest::newRow("two sections, zero uses the first") << "0.0;(0.0)" << 0.0 << "0.0";
    QTest::newRow("zero section") << "0;-0;zero" << 0.0 << "zero";
    QTest::newRow("negative section supplies its sign") << "0;-0;zero" << -4.0 << "-4";
    QTest::newRow("positive section") << "0;-0;zero" << 4.0 << "4";
    // An empty negative section prints nothing at all for a negative value.
    QTest::newRow("empty negative section") << "0;;0" << -3.0 << "";
    QTest::newRow("sections after the third are unused") << "0;-0;zero;never" << 0.0 << "zero";
    // NaN is neither positive nor negative, so it takes the third section.
    QTest::newRow("NaN uses the zero section") << "0;-0;not a number" << qQNaN() << "not a number";
}

void AnswerFormatTest::sections()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, answer);
    QCOMPARE(FormatWithNumberFormat(value, format), answer);
}

void AnswerFormatTest::scientific_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    // Here 12345 becomes 1.2345E+04, the two decimal placeholders keep 1.23, and "00" pads the
    // exponent to two digits.
    QTest::newRow("positive exponent") << "0.00E+00" << 12345.0 << "1.23E+04";
    QTest::newRow("negative exponent") << "0.00E+00" << 0.00012 << "1.20E-04";
    // A '-' after the exponent letter writes a sign only for negative exponents.
    QTest::newRow("minus sign only when negative") << "0.0e-0" << 12345.0 << "1.2e4";
    QTest::newRow("minus sign pattern, negative exponent") << "0.0e-0" << 0.012 << "1.2e-2";
    QTest::newRow("percent and literals ignored") << "0.0E+0%" << 12345.0 << "1.2E+4";
    // In scientific form '#' decimals print as zeros and are not trimmed as they are in fixed
    // form.
    QTest::newRow("optional decimals are not trimmed") << "#.##E+0" << 2.0 << "2.00E+0";
    QTest::newRow("negative mantissa") << "0.0E+00" << -250.0 << "-2.5E+02";
    QTest::newRow("three-digit exponent") << "0E+0" << 1e200 << "1E+200";
}

void AnswerFormatTest::scientific()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, answer);
    // Scientific patterns go straight to the static section formatter, without section splitting
    // or snapping.
    QCOMPARE(MainWindow::FormatNumberSection(value, format), answer);
}

// Whatever locale the program runs under, answers keep the point and the
// comma of English (United States).
void AnswerFormatTest::germanDefaultLocale()
{
    // The old default is restored before any QCOMPARE, because a failed QCOMPARE returns at once
    // and would leave the German locale for every later test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString grouped = FormatWithNumberFormat(1234567.891, QStringLiteral("$#,###,##0.00"));
    const QString plain = FormatWithNumberFormat(2.5, QString());
    const QString fixed = FormatWithNumberFormat(2.5, QStringLiteral("0.00"));
    QLocale::setDefault(previous);
    QCOMPARE(grouped, QStringLiteral("$1,234,567.89"));
    QCOMPARE(plain, QStringLiteral("2.5"));
    QCOMPARE(fixed, QStringLiteral("2.50"));
}

void AnswerFormatTest::outputBase_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    // The value one ulp below 255 is snapped to 255 first; otherwise it would not be an integer
    // and would not become FF.
    QTest::newRow("snapped before the base") << "actionOutputBaseHexadecimal" << "" << std::nextafter(255.0, 0.0) << "FF";
    // Negative integers keep a leading minus and write the magnitude in the base.
    QTest::newRow("negative binary") << "actionOutputBaseBinary" << "" << -5.0 << "-101";
    QTest::newRow("octal") << "actionOutputBaseOctal" << "" << 64.0 << "100";
    // A non-integer cannot go into hexadecimal, so it is written in decimal.
    QTest::newRow("fraction falls through") << "actionOutputBaseHexadecimal" << "" << 2.5 << "2.5";
    QTest::newRow("fraction falls through to the format")
        << "actionOutputBaseHexadecimal" << "0.00" << 2.5 << "2.50";
    // 9007199254740991 is 2^53 - 1, and in hex it is fifty-three 1 bits. 2^53 on the next row
    // already falls back to the plain decimal form.
    QTest::newRow("safe limit") << "actionOutputBaseHexadecimal" << "" << 9007199254740991.0 << "1FFFFFFFFFFFFF";
    QTest::newRow("beyond the safe limit") << "actionOutputBaseHexadecimal" << "" << 9007199254740992.0
                                           << "9.00719925474099e+15";
    QTest::newRow("infinity falls through") << "actionOutputBaseBinary" << "" << qInf() << "inf";
    QTest::newRow("decimal uses the format") << "actionOutputBaseDecimal" << "#,##0" << 255.0 << "255";
    // With no format, decimal output uses the plain form, so 1e15 shows as 1e+15 and not as all of
    // its digits.
    QTest::newRow("decimal without format") << "actionOutputBaseDecimal" << "" << 1e15 << "1e+15";
}

void AnswerFormatTest::outputBase()
{
    QFETCH(QString, action);
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, answer);
    // A new window for each row keeps the action checked by an earlier row from leaking into this
    // one.
    auto window = TestSupport::createWindow();
    QAction* base = window->findChild<QAction*>(action);
    QVERIFY(base);
    base->setChecked(true);
    // Passes through the test access helper to set the window's number format, which is what lets
    // the decimal rows use a pattern.
    MainWindowTestAccess::setNumberFormat(*window, format);
    QCOMPARE(window->FormatAnswer(value), answer);
}

// The one-time base wins over the menu once, is used up even when the value
// cannot be shown in it, and never falls back to the menu's base.
void AnswerFormatTest::oneTimeBase_data()
{
    QTest::addColumn<int>("oneTimeBase");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    QTest::newRow("hexadecimal once") << 16 << 255.0 << "FF";
    // The one-time decimal base writes every digit, unlike the menu's decimal on the earlier row,
    // which gave 1e+15.
    QTest::newRow("decimal once writes every digit") << 10 << 1e15 << "1000000000000000";
    QTest::newRow("fraction does not fall back to the menu") << 16 << 2.5 << "2.5";
}

void AnswerFormatTest::oneTimeBase()
{
    QFETCH(int, oneTimeBase);
    QFETCH(double, value);
    QFETCH(QString, answer);
    auto window = TestSupport::createWindow();
    // Binary is checked in the menu, so any fallback to the menu's base would show up in binary.
    window->findChild<QAction*>(QStringLiteral("actionOutputBaseBinary"))->setChecked(true);
    window->setProperty(MainWindow::OneTimeOutputBaseProperty, oneTimeBase);
    QCOMPARE(window->FormatAnswer(value), answer);
    // The property must be gone after a single FormatAnswer call, even on the row where 2.5 cannot
    // be written in hexadecimal.
    QVERIFY(!window->property(MainWindow::OneTimeOutputBaseProperty).isValid());
    // With the one-time base used up, the menu's binary applies again: 255 becomes 11111111.
    QCOMPARE(window->FormatAnswer(255.0), QStringLiteral("11111111"));
}

// The `.moc` include is needed because the Q_OBJECT class is declared in this .cpp file.
SUMVELLE_TEST_MAIN(AnswerFormatTest)
#include "tst_answerformat.moc"

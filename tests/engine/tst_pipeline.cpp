/*
 * Tests the steps a pad line goes through around the parser: ANS and variable substitution, word
 * operators, stripping of non-math text, one-time output bases, equation residuals and answer
 * formatting. Most slots build a fresh window for each row with makeWindow. makeWindow sets the
 * two options through their actions and seeds X, E, E3 and ANS, so no row sees another's state.
 * EvaluateExpression reports success through ok and the text it finally evaluated through
 * processed, and the tests compare both. A whole-line conversion leaves a one-time base property
 * that FormatAnswer consumes, and every other path must leave that property unset.
 */
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include "pad/mainwindow.h"

#include <QAction>
#include <QLocale>

namespace {

// Sets an option the way a user would, by checking its action found by object name; a missing
// action fails the running test.
void setOption(MainWindow& window, const char* actionName, bool checked)
{
    QAction* action = window.findChild<QAction*>(QLatin1String(actionName));
    QVERIFY2(action, actionName);
    action->setChecked(checked);
}

// X = 3 and ANS = 7 as in the examples; E and E3 make every exponent letter
// a possible name.
std::unique_ptr<MainWindow> makeWindow(bool wordOperators, bool ignoreText)
{
    auto window = TestSupport::createWindow();
    // The action names are used exactly as they stand, since findChild matches the object name
    // literally.
    setOption(*window, "actionUse_Word_Oporators", wordOperators);
    setOption(*window, "actionIgnore_Text_When_Cannot_Solve", ignoreText);
    MainWindowTestAccess::setVariable(*window, QStringLiteral("X"), 3.0);
    MainWindowTestAccess::setVariable(*window, QStringLiteral("E"), 5.0);
    MainWindowTestAccess::setVariable(*window, QStringLiteral("E3"), 7.0);
    // ANS and E3 share the value 7, so rows that must tell them apart compare the processed text
    // as well as the value.
    MainWindowTestAccess::setAns(*window, 7.0);
    return window;
}

// Builds the deeply nested HEX( ... ) lines for the parser depth rows.
QString repeated(const QString& text, int count)
{
    QString result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace

class PipelineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void evaluate_data();
    void evaluate();
    void outputConversion_data();
    void outputConversion();
    void failedConversionLeavesNoBase();
    void replaceAns_data();
    void replaceAns();
    void replaceVariables_data();
    void replaceVariables();
    void removeNonMathText_data();
    void removeNonMathText();
    void equationResidual_data();
    void equationResidual();
    void answers_data();
    void answers();
};

void PipelineTest::initTestCase()
{
    // The locale is logged so that a failure in text or number handling can be related to the
    // locale of the run.
    qInfo("Running under the locale %s", qPrintable(QLocale().name()));
}

// Columns: the options, the line, whether it answers, the value and the text
// that was finally evaluated.
void PipelineTest::evaluate_data()
{
    QTest::addColumn<bool>("wordOperators");
    QTest::addColumn<bool>("ignoreText");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("processed");

    QTest::newRow("plain arithmetic") << false << false << "1+2*3" << true << 7.0 << "1+2*3";
    QTest::newRow("ANS") << false << false << "ANS+1" << true << 8.0 << "(7)+1";
    QTest::newRow("ans in lower case") << false << false << "ans+1" << true << 8.0 << "(7)+1";
    // A digit directly before ANS becomes implicit multiplication: 2(7) = 14.
    QTest::newRow("digit before ANS") << false << false << "2ANS" << true << 14.0 << "2(7)";
    // ANS is replaced only as a whole word; ANSWER and MY_ANS stay unknown names and fail.
    QTest::newRow("ANSWER is not ANS") << false << false << "ANSWER" << false << 0.0 << "ANSWER";
    QTest::newRow("MY_ANS is not ANS") << false << false << "MY_ANS+1" << false << 0.0 << "MY_ANS+1";
    QTest::newRow("variable after a digit") << false << false << "2x" << true << 6.0 << "2(3)";
    QTest::newRow("variable times itself") << false << false << "X*X" << true << 9.0 << "(3)*(3)";
    QTest::newRow("unknown name fails") << false << false << "2*q" << false << 0.0 << "2*q";

    // An e after digits and followed by digits, or by a signed digit, is an exponent, not the
    // variable E = 5 or E3 = 7.
    QTest::newRow("negative exponent is not E") << false << false << "2e-3" << true << 0.002 << "2e-3";
    QTest::newRow("exponent is not E3") << false << false << "2E3" << true << 2000.0 << "2E3";
    // The exponent takes only its digits: 2e3 then x gives 2000 * 3 = 6000.
    QTest::newRow("name after an exponent") << false << false << "2e3x" << true << 6000.0 << "2e3(3)";
    // A trailing point still starts an exponent: 1.e2 = 100, and the later E is the variable, so
    // 100 + 5 = 105.
    QTest::newRow("exponent after a point") << false << false << "1.e2+E" << true << 105.0 << "1.e2+(5)";
    QTest::newRow("E without digits is the variable") << false << false << "2E" << true << 10.0 << "2(5)";
    QTest::newRow("E3 alone is the variable") << false << false << "E3+1" << true << 8.0 << "(7)+1";
    // After 2e3 the rest, e3, is the variable E3 = 7, so 2000 * 7 = 14000.
    QTest::newRow("a number has one exponent") << false << false << "2e3e3" << true << 14000.0 << "2e3(7)";

    // With word operators on, number words and plus, minus and times become digits and signs
    // before parsing; with the option off the same line fails.
    QTest::newRow("word operators in step 5") << true << false << "5 plus 3" << true << 8.0 << "5 + 3";
    QTest::newRow("number words") << true << false << "two times ANS" << true << 14.0 << "2 * (7)";
    QTest::newRow("minus between number words") << true << false << "FIVE MINUS THREE" << true << 2.0 << "5 - 3";
    QTest::newRow("word operators off") << false << false << "5 plus 3" << false << 0.0 << "5 plus 3";

    // With ignore text on, the words around the sum are removed and only 5 + 3 is evaluated.
    QTest::newRow("ignore text strips words") << false << true << "total 5 + 3 apples" << true << 8.0 << "5 + 3";
    QTest::newRow("ignore text keeps the exponent")
        << false << true << "the price is 2e3 dollars" << true << 2000.0 << "2e3";
    // Known function names, malformed literals and unknown calls are left in place, so the line
    // fails as written rather than being turned into a different sum.
    QTest::newRow("known function is not stripped") << false << true << "SQRT(x y)" << false << 0.0 << "SQRT((3) y)";
    QTest::newRow("blank before the call's parenthesis")
        << false << true << "SQRT (x y)" << false << 0.0 << "SQRT ((3) y)";
    QTest::newRow("malformed base literal is not stripped") << false << true << "0b102" << false << 0.0 << "0b102";
    QTest::newRow("unknown call is not stripped") << false << true << "FOO(2)+1" << false << 0.0 << "FOO(2)+1";
    // A name used without a call is stripped as a word, leaving the doubled blank seen in
    // processed: 365 * 24 = 8760.
    QTest::newRow("name of a function of several values is a word")
        << false << true << "365 days * 24" << true << 8760.0 << "365  * 24";
    QTest::newRow("one unit is a label") << false << true << "Lunch 8.75 * 5 days" << true << 43.75 << "8.75 * 5";
    QTest::newRow("note in parentheses") << false << true << "Savings (monthly) 200 * 12" << true << 2400.0
                                         << "200 * 12";
    // Two different unit words are not both treated as labels, so nothing is stripped and the line
    // fails as it stands.
    QTest::newRow("units that disagree") << false << true << "10 km - 500 m" << false << 0.0 << "10 km - 500 m";
    QTest::newRow("both options off") << false << false << "total 5 + 3" << false << 0.0 << "total 5 + 3";
    QTest::newRow("word operators before stripping")
        << true << true << "apples: five plus three" << true << 8.0 << "5 + 3";

    // Results beyond double fail instead of giving infinity, and so do a real cube root of a
    // negative and zero to a negative power.
    QTest::newRow("overflow to infinity fails") << true << true << "10^400" << false << 0.0 << "10^400";
    QTest::newRow("root of a negative fails") << true << true << "(-8)^(1/3)" << false << 0.0 << "(-8)^(1/3)";
    QTest::newRow("zero to a negative power fails") << true << true << "0^-1" << false << 0.0 << "0^-1";
    QTest::newRow("supplementary-plane digit is not stripped away")
        << false << true << QString::fromUtf8("𝟓+1 apples") << false << 0.0 << QString::fromUtf8("𝟓+1");
    // Here stripping happens before the failure, as processed shows 10^400 without the word.
    QTest::newRow("infinity after stripping fails") << false << true << "big 10^400" << false << 0.0 << "10^400";
    // A value beyond double is the line's answer failing: stripping the text
    // would answer a different calculation.
    QTest::newRow("overflow next to a constant") << true << true << "1e308 PI" << false << 0.0 << "1e308 PI";
    // EULER^1000 is beyond double, so the product fails and EULER is not stripped as text.
    QTest::newRow("overflow in a power of a constant")
        << true << true << "2 EULER^1000" << false << 0.0 << "2 EULER^1000";
    // inf - inf would be NaN; the line still fails and keeps all its text.
    QTest::newRow("overflow minus itself")
        << true << true << "1e308 PI - 1e308 PI" << false << 0.0 << "1e308 PI - 1e308 PI";
    // Word operators are already applied when the overflow is found, so processed has + in place
    // of plus while PI stays.
    QTest::newRow("overflow after the word operators")
        << true << true << "1e308 PI plus 1" << false << 0.0 << "1e308 PI + 1";
    // An unpaired surrogate is dropped as a stray symbol and does not stop the rest of the
    // pipeline.
    QTest::newRow("a lone surrogate is a stray symbol")
        << false << true << QStringLiteral("2+3") + QChar(0xDC00) << true << 5.0 << "2+3";
    QTest::newRow("a lone surrogate leaves the word operators working")
        << true << true << QStringLiteral("two plus two") + QChar(0xDC00) << true << 4.0 << "2 + 2";
    // An empty line fails and leaves processed empty.
    QTest::newRow("empty line") << true << true << "" << false << 0.0 << "";

    // A sign of mathematics that the parser does not read is meaning.
    QTest::newRow("square root sign") << true << true << QStringLiteral("\u221A9+1") << false << 0.0
                                      << QStringLiteral("\u221A9+1");
    QTest::newRow("cube root sign") << true << true << QStringLiteral("\u221B27") << false << 0.0
                                    << QStringLiteral("\u221B27");
    QTest::newRow("fourth root sign") << true << true << QStringLiteral("\u221C16 apples") << false << 0.0
                                      << QStringLiteral("\u221C16 apples");
    QTest::newRow("minus sign") << true << true << QStringLiteral("5 \u2212 3 apples") << false << 0.0
                                << QStringLiteral("5 \u2212 3 apples");
    QTest::newRow("superscript minus") << true << true << QStringLiteral("total 2\u207B\u00B9 + 1") << false
                                       << 0.0 << QStringLiteral("total 2\u207B\u00B9 + 1");
    // The division sign is the only sign in this group the parser reads, so just the trailing word
    // is stripped: 12 ÷ 4 = 3.
    QTest::newRow("division sign is read") << true << true << QStringLiteral("12 \u00F7 4 apples") << true << 3.0
                                           << QStringLiteral("12 \u00F7 4");

    // Only what labels are written with is stripped; any other sign that the
    // parser does not read fails the line as it stands.
    const struct
    {
        const char* name;
        const char* line;
    } signsOfMeaning[] = {
        {"per mille", "5\u2030 * 2000"},
        {"per ten thousand", "5\u2031 * 20000"},
        {"fullwidth percent", "Tax 8\uFF05 * 250"},
        {"Arabic percent", "Tax 8\u066A * 250"},
        {"primes", "5\u2032 + 11\u2033"},
        {"curly apostrophe after a digit", "Board 8\u2019 * 3"},
        {"combining overline over a digit", "0.3\u0305 * 3"},
        {"dash before a number after a label", "Balance \u201320 + 50"},
        {"dash before a number first on the line", "\u201320 + 50"},
        {"dash ending the line", "20 + 50 \u2014"},
        {"figure dash", "Mon\u2012Fri 8 * 5"},
        {"fullwidth brackets around a sum", "\uFF082 + 3\uFF09 * 2"},
        {"corner brackets around a number", "Total \u300C12\u300D + 8"},
        {"bracket that never closes", "Total 12 + 8 [approx"},
        {"closing bracket alone", "Total 12 + 8 approx]"},
        {"acute accent after a digit", "5\u00B4 + 3"},
        {"backtick before a number", "Total `12 + 8"},
        {"equals sign", "Total = 12 + 8"},
        {"backslash", "12 \\ 4 apples"},
        {"Roman numeral", "\u216B + 1 apples"},
        {"superscript letter", "total 2\u207F + 1"},
        {"private use character", "Total \uE000 12 + 8"},
        {"compatibility kilometres plus centimetres", "5 \u339E + 300 \u339D"},
        {"degrees Celsius plus degrees Fahrenheit as one sign", "20 \u2103 + 68 \u2109"},
    };
    // Each sign row must fail with processed equal to the line, showing nothing was stripped
    // before the failure.
    for (const auto& row : signsOfMeaning) {
        const QString line = QString::fromUtf8(row.line);
        QTest::newRow(row.name) << false << true << line << false << 0.0 << line;
    }

    // Rows where odd characters belong to labels, bullets, quotes, currency or pictographs, which
    // ignore text removes before a successful sum.
    const struct
    {
        const char* name;
        const char* line;
        double value;
        const char* processed;
    } labels[] = {
        {"bullet", "\u2022 Milk 3.50 + 2", 5.5, "3.50 + 2"},
        {"triangular bullet", "\u2023 Milk 3.50 + 2", 5.5, "3.50 + 2"},
        {"dash between blanks", "Rent \u2014 1200 + 300", 1500.0, "1200 + 300"},
        {"dash between words", "Mon\u2013Fri 8 * 5", 40.0, "8 * 5"},
        {"dash starting a list", "\u2013 Milk 3.50 + 2", 5.5, "3.50 + 2"},
        {"Hebrew hyphen between words", "\u05D0\u05BE\u05D1 8 * 5", 40.0, "8 * 5"},
        {"curly apostrophe inside a word", "Mom\u2019s gift 40 + 25", 65.0, "40 + 25"},
        {"acute accent inside a word", "Mom\u00B4s gift 40 + 25", 65.0, "40 + 25"},
        {"guillemets around a label", "\u00ABRent\u00BB 1200 + 300", 1500.0, "1200 + 300"},
        {"low quotation mark before a label", "\u201ERent\u201C 1200 + 300", 1500.0, "1200 + 300"},
        {"ring above", "72\u02DA + 5", 77.0, "72 + 5"},
        {"euro sign", "\u20AC12.50 + \u20AC3", 15.5, "12.50 + 3"},
        {"pictograph with its selector", "\u2615\uFE0F 4.50 + 3", 7.5, "4.50 + 3"},
        {"pictograph with a skin tone", "\U0001F44D\U0001F3FD 4.50 + 3", 7.5, "4.50 + 3"},
        {"letters with combining accents", "Cafe\u0301 4.50 + 3", 7.5, "4.50 + 3"},
        {"zero-width joiner", "Cof\u200Dfee 4.50 + 3", 7.5, "4.50 + 3"},
        {"fullwidth colon", "\u5408\u8A08\uFF1A 12 + 8", 20.0, "12 + 8"},
        {"Arabic comma", "\u0627\u0644\u0645\u062C\u0645\u0648\u0639\u060C 12 + 8", 20.0, "12 + 8"},
        {"ellipsis and section sign", "\u00A7 Total\u2026 12 + 8", 20.0, "12 + 8"},
        {"inverted question mark", "\u00BFTotal? 12 + 8", 20.0, "12 + 8"},
        {"corner brackets holding words", "Total 12 + 8 \u300Capprox\u300D", 20.0, "12 + 8"},
        {"compatibility kilometres alone", "5 \u339E + 3", 8.0, "5  + 3"},
    };
    // Each label row must succeed with its value and with exactly the stripped text it lists.
    for (const auto& row : labels)
        QTest::newRow(row.name) << false << true << QString::fromUtf8(row.line) << true << row.value
                                << QString::fromUtf8(row.processed);
}

void PipelineTest::evaluate()
{
    QFETCH(bool, wordOperators);
    QFETCH(bool, ignoreText);
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, processed);
    auto window = makeWindow(wordOperators, ignoreText);
    // actualOk starts opposite to the expectation, so EvaluateExpression must write it.
    bool actualOk = !ok;
    QString actualProcessed;
    const double actual = window->EvaluateExpression(line, actualOk, actualProcessed);
    QCOMPARE(actualOk, ok);
    QCOMPARE(actual, value);
    QCOMPARE(actualProcessed, processed);
    // None of these lines is a whole-line conversion, so no one-time output base may be left
    // behind.
    QVERIFY(!window->property(MainWindow::OneTimeOutputBaseProperty).isValid());
}

void PipelineTest::outputConversion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("base");  // 0: no one-time base left
    QTest::addColumn<QString>("answer");

    QTest::newRow("HEX") << "HEX(255)" << true << 255.0 << 16 << "FF";
    QTest::newRow("lower case with blanks") << "hex (255)" << true << 255.0 << 16 << "FF";
    QTest::newRow("BIN of a variable") << "BIN(x+2)" << true << 5.0 << 2 << "101";
    QTest::newRow("OCT of ANS") << "OCT(ANS+1)" << true << 8.0 << 8 << "10";
    // DEC writes all sixteen digits of 1e15 rather than an exponent form.
    QTest::newRow("DEC writes every digit") << "DEC(1e15)" << true << 1e15 << 10 << "1000000000000000";
    // Only the outermost conversion sets the base: 31 is shown as hexadecimal 1F.
    QTest::newRow("nested conversions keep the outer base") << "HEX(BIN(31))" << true << 31.0 << 16 << "1F";
    // Fractions, values past the safe limit and non-finite values fail and leave no base.
    QTest::newRow("fraction fails") << "HEX(2.5)" << false << 0.0 << 0 << "";
    QTest::newRow("beyond the safe limit fails") << "HEX(1e20)" << false << 0.0 << 0 << "";
    QTest::newRow("non-finite inner value fails") << "HEX(10^400)" << false << 0.0 << 0 << "";
    // An empty call is not taken as a conversion and fails.
    QTest::newRow("empty call is no conversion") << "HEX()" << false << 0.0 << 0 << "";
    // A conversion inside a longer line sets no base, so the answer is decimal 256.
    QTest::newRow("part of a longer line") << "HEX(255) + 1" << true << 256.0 << 0 << "256";
    // 399 nested calls are the deepest the parser accepts; 400 fails, and 5000 must fail the same
    // way.
    QTest::newRow("nested as deep as the parser allows")
        << repeated("HEX(", 399) + "1" + repeated(")", 399) << true << 1.0 << 16 << "1";
    QTest::newRow("one deeper fails") << repeated("HEX(", 400) + "1" + repeated(")", 400) << false << 0.0 << 0 << "";
    QTest::newRow("deeper nesting fails cleanly")
        << repeated("HEX(", 5000) + "1" + repeated(")", 5000) << false << 0.0 << 0 << "";
}

void PipelineTest::outputConversion()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(int, base);
    QFETCH(QString, answer);
    auto window = makeWindow(true, true);
    bool actualOk = !ok;
    // processed starts with a marker so the test can see whether the call overwrote it.
    QString processed = QStringLiteral("before");
    const double actual = window->EvaluateExpression(line, actualOk, processed);
    QCOMPARE(actualOk, ok);
    QCOMPARE(actual, value);
    const QVariant oneTimeBase = window->property(MainWindow::OneTimeOutputBaseProperty);
    QCOMPARE(oneTimeBase.isValid() ? oneTimeBase.toInt() : 0, base);
    if (!ok)
        return;
    // When a base is set, processed holds the line as typed, even for BIN(x+2), where x is not
    // shown substituted.
    if (base != 0)
        QCOMPARE(processed, line);
    // FormatAnswer reads the one-time base and clears it, so the second call formats 255 in
    // decimal.
    QCOMPARE(window->FormatAnswer(actual), answer);
    // Used once: the next answer is decimal again.
    QVERIFY(!window->property(MainWindow::OneTimeOutputBaseProperty).isValid());
    QCOMPARE(window->FormatAnswer(255.0), QStringLiteral("255"));
}

void PipelineTest::failedConversionLeavesNoBase()
{
    auto window = makeWindow(false, false);
    bool ok = true;
    QString processed = QStringLiteral("untouched");
    // An unknown name inside HEX fails the call, leaves processed as it was and sets no base.
    QCOMPARE(window->EvaluateExpression(QStringLiteral("HEX(q)"), ok, processed), 0.0);
    QVERIFY(!ok);
    QCOMPARE(processed, QStringLiteral("untouched"));
    QVERIFY(!window->property(MainWindow::OneTimeOutputBaseProperty).isValid());
}

void PipelineTest::replaceAns_data()
{
    QTest::addColumn<double>("ans");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replaced");
    QTest::newRow("whole word") << 7.0 << "ANS*2" << "(7)*2";
    QTest::newRow("mixed case") << 7.0 << "Ans+aNs" << "(7)+(7)";
    QTest::newRow("digit before") << 7.0 << "3ANS" << "3(7)";
    // ANS is replaced only when no letter or underscore comes before it and no digit after; a
    // digit before it is allowed.
    QTest::newRow("letter before") << 7.0 << "XANS" << "XANS";
    QTest::newRow("underscore before") << 7.0 << "_ANS" << "_ANS";
    QTest::newRow("digit after") << 7.0 << "ANS2" << "ANS2";
    // The value is written with just enough digits to read back the same double: sixteen for 1/3,
    // one for 0.1, and exponent form for 1e20.
    QTest::newRow("every digit that reads back") << 1.0 / 3.0 << "ANS" << "(0.3333333333333333)";
    QTest::newRow("short decimal stays short") << 0.1 << "ANS" << "(0.1)";
    // Negative values are bracketed too, so ANS^2 squares -2 and gives 4.
    QTest::newRow("negative") << -2.0 << "ANS^2" << "(-2)^2";
    QTest::newRow("large") << 1e20 << "ANS" << "(1e+20)";
}

void PipelineTest::replaceAns()
{
    QFETCH(double, ans);
    QFETCH(QString, text);
    QFETCH(QString, replaced);
    auto window = TestSupport::createWindow();
    MainWindowTestAccess::setAns(*window, ans);
    QCOMPARE(window->ReplaceANS(text), replaced);
}

void PipelineTest::replaceVariables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replaced");
    QTest::newRow("after a digit") << "2x" << "2(3)";
    QTest::newRow("any case") << "x+X" << "(3)+(3)";
    // Variables are written with 17 significant digits, so 0.1 becomes 0.10000000000000001, unlike
    // ANS above.
    QTest::newRow("seventeen significant digits") << "RATE2" << "(0.10000000000000001)";
    // Only whole names are replaced; XY and X_1 are other names.
    QTest::newRow("longer name is not X") << "XY+X_1" << "XY+X_1";
    // The x inside the base literal 0x1F is not read as the variable X.
    QTest::newRow("base literal tail") << "0x1F+x" << "0x1F+(3)";
    QTest::newRow("x after a longer number") << "10x" << "10(3)";
    QTest::newRow("exponent with sign") << "2e-3+E" << "2e-3+(5)";
    QTest::newRow("exponent without sign") << "2E3" << "2E3";
    QTest::newRow("exponent then a name") << "2e3x" << "2e3(3)";
    // With Arabic-Indic digits on both sides, the e is left untouched.
    QTest::newRow("Unicode digits around the exponent") << QString::fromUtf8("٣e٣") << QString::fromUtf8("٣e٣");
    QTest::newRow("E after a name") << "X E3" << "(3) (7)";
    // An e with no digits after it is the variable E: 2(5)+.
    QTest::newRow("E without digits") << "2e+" << "2(5)+";
    QTest::newRow("name straight after an exponent") << "2e3e3+1e2E" << "2e3(7)+1e2(5)";
    // In 2e3e-3 the second e is the variable E and -3 becomes a subtraction: 2e3(5)-3.
    QTest::newRow("signed name after an exponent") << "2e3e-3" << "2e3(5)-3";
    // Function names are not variables; only the x inside the call is replaced.
    QTest::newRow("function names pass") << "SIN(x)" << "SIN((3))";
}

void PipelineTest::replaceVariables()
{
    QFETCH(QString, text);
    QFETCH(QString, replaced);
    auto window = makeWindow(false, false);
    // RATE2 is added to X, E and E3 for the digit-count row.
    MainWindowTestAccess::setVariable(*window, QStringLiteral("RATE2"), 0.1);
    QCOMPARE(window->ReplaceVariables(text), replaced);
}

void PipelineTest::removeNonMathText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // An e is kept only between a number and its exponent; at either end of a number it is
    // dropped, as e5 and 3e show.
    QTest::newRow("exponent between words") << "a 1e-5 b" << "1e-5";
    QTest::newRow("leading e dropped") << "e5" << "5";
    QTest::newRow("trailing e dropped") << "3e" << "3";
    QTest::newRow("e after a point") << "5.e3" << "5.e3";
    QTest::newRow("division sign kept") << QString::fromUtf8("4 ÷ 2") << QString::fromUtf8("4 ÷ 2");
    QTest::newRow("operators and brackets kept") << "(1+2)*3^2/4-5!%" << "(1+2)*3^2/4-5!%";
    // Comparison signs and commas are dropped along with the letters, leaving 5 and 3 with the
    // blank between them.
    QTest::newRow("comparison and commas dropped") << "x=5, y<3" << "5 3";
    // A no-break space inside the kept text survives, while leading and trailing blanks are
    // trimmed, as the apples rows show.
    QTest::newRow("no-break space kept inside") << QString::fromUtf8("1\u00A0+ 2") << QString::fromUtf8("1\u00A0+ 2");
    QTest::newRow("Unicode digits kept") << QString::fromUtf8("٣ apples") << QString::fromUtf8("٣");
    // Digits outside the basic plane are kept as whole surrogate pairs.
    QTest::newRow("supplementary-plane digits kept")
        << QString::fromUtf8("𝟓 apples + 𝟑") << QString::fromUtf8("𝟓  + 𝟑");
    QTest::newRow("exponent between supplementary-plane digits")
        << QString::fromUtf8("𝟓e𝟑 m") << QString::fromUtf8("𝟓e𝟑");
    // A line with no mathematics becomes empty.
    QTest::newRow("only words") << "hello" << "";
}

void PipelineTest::removeNonMathText()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    // RemoveNonMathText is static, so these rows need no window.
    QCOMPARE(MainWindow::RemoveNonMathText(text), kept);
}

void PipelineTest::equationResidual_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // The residual is left minus right: 2+1 - 3 = 0 and 10 - 4 = 6.
    QTest::newRow("solved") << "2+1" << "3" << true << 0.0;
    QTest::newRow("difference") << "10" << "4" << true << 6.0;
    // Each side is evaluated as a whole: (1+1) - (1-1) = 2, where plain joining would give 1+1-1-1
    // = 0.
    QTest::newRow("sides in brackets") << "1+1" << "1-1" << true << 2.0;
    // Division by zero fails with 0, while a side beyond double fails but still returns infinity.
    QTest::newRow("zero divisor") << "1/0" << "1" << false << 0.0;
    QTest::newRow("not finite") << "10^400" << "0" << false << qInf();
}

void PipelineTest::equationResidual()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, ok);
    QFETCH(double, value);
    auto window = TestSupport::createWindow();
    // actualOk starts opposite to the expectation, so the call must write it.
    bool actualOk = !ok;
    const double actual = window->EvaluateEquationResidual(left, right, actualOk);
    QCOMPARE(actualOk, ok);
    QCOMPARE(actual, value);
}

// Whole lines as the pad answers them: evaluated, then formatted.
void PipelineTest::answers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    // Answers are rounded for display: 1/3 keeps fifteen decimals, while 200/3 is rounded at the
    // twelfth.
    QTest::newRow("one third is not snapped") << "1/3" << "0.333333333333333";
    QTest::newRow("two hundred thirds snaps at the twelfth decimal") << "200/3" << "66.666666666667";
    // sin(pi) is close to but not exactly zero in double, and it is shown as 0.
    QTest::newRow("sine of pi snaps to zero") << "SIN(PI)" << "0";
    QTest::newRow("sine of minus pi snaps to zero") << "SIN(-PI)" << "0";
    // 0.1 + 0.2 is 0.30000000000000004 in double and is shown as 0.3.
    QTest::newRow("0.1 + 0.2") << "0.1+0.2" << "0.3";
    QTest::newRow("HEX answers in hexadecimal") << "HEX(255)" << "FF";
    QTest::newRow("HEX inside a longer line is decimal") << "HEX(255) + 1" << "256";
    // With X = 3 and ANS = 7 from makeWindow: 2 * 3 + 7 = 13.
    QTest::newRow("words and variables") << "two times x plus ANS" << "13";
}

void PipelineTest::answers()
{
    QFETCH(QString, line);
    QFETCH(QString, answer);
    auto window = makeWindow(true, true);
    bool ok = false;
    QString processed;
    const double value = window->EvaluateExpression(line, ok, processed);
    QVERIFY(ok);
    // MeasureOf is applied before FormatAnswer, and the expected strings are the result of both
    // steps together.
    QCOMPARE(window->FormatAnswer(window->MeasureOf(value)), answer);
}

SUMVELLE_TEST_MAIN(PipelineTest)
#include "tst_pipeline.moc"

/*
 * Tests the pad's evaluator by submitting lines to a fresh window and comparing the pad's reply
 * line or status text with expected strings. init builds a MainWindow and a TestSupport::Pad over
 * it before each test, and cleanup tears both down, so no answer, variable or ANS carries from one
 * test to the next. The data-driven slots pair either a list of lines or one line with an expected
 * reply or status. replyTo submits every line, then reads the pad text back to find the line that
 * follows the last submitted one. Two randomized slots use fixed seeds, so every run builds the
 * same trials.
 */
#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>

// Answers shown through the rounding bound carried with each value: noise is
// what rounding put there, whatever the size of the numbers that went in.
class RoundingBoundTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and for data-driven slots before each row, so
    // every row starts on an empty pad.
    void init();
    void cleanup();

    // Each *_data slot fills rows that QtTest hands, column by column, to the slot of the same
    // name without the suffix.
    void answers_data();
    void answers();
    void comparisons_data();
    void comparisons();
    void shortDecimalSurvivesALargeTerm();
    void termSurvivesAnExactCancellation();
    void failures_data();
    void failures();
    void undoRestoresBounds();

private:
    // The first line of the reply to the last of lines.
    QString replyTo(const QStringList& lines) const;

    // Owns the window under test; pad is built over window.get(), so cleanup resets pad first and
    // the window outlives it.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::Pad> pad;
};

void RoundingBoundTest::init()
{
    window = TestSupport::createWindow();
    // Takes a raw pointer from the window, which is why the window must be created first.
    pad = std::make_unique<TestSupport::Pad>(window.get());
}

void RoundingBoundTest::cleanup()
{
    // Reset before the window because the pad was built over it.
    pad.reset();
    window.reset();
}

// Submits the lines in order, so earlier lines can set ANS or variables that the last line reads.
// It then splits the pad text into lines and returns the one after the last exact match of the
// final submitted line. For example, with {"1/3", "ANS*3 - 1"} it returns the line under "ANS*3 -
// 1". It returns an empty string if that text is not a whole line of the pad or is its final line.
QString RoundingBoundTest::replyTo(const QStringList& lines) const
{
    for (const QString& line : lines)
        pad->submit(line);
    const QStringList padLines = pad->text().split(QLatin1Char('\n'));
    // lastIndexOf picks the latest occurrence, so an earlier identical line, such as a second "x"
    // typed to read x back, does not match the wrong reply.
    const qsizetype last = padLines.lastIndexOf(lines.last());
    return last >= 0 && last + 1 < padLines.size() ? padLines.at(last + 1) : QString();
}

void RoundingBoundTest::answers_data()
{
    // Each row holds the lines to submit and the exact text expected on the line under the last of
    // them.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reply");

    // Exact arguments: the library's answer to its last digit.
    QTest::newRow("sine of 1e22") << QStringList{"SIN(1e22)"} << "-0.852200849767189";
    QTest::newRow("tangent of 1e15") << QStringList{"TAN(1e15)"} << "-1.67241478212758";
    QTest::newRow("sine of 1e10") << QStringList{"SIN(1e10)"} << "-0.487506025087511";
    // Large terms that cancel exactly leave the small one whole.
    QTest::newRow("half beside 1e15") << QStringList{"1e15 + 0.5 - 1e15"} << "0.5";
    QTest::newRow("quarter beside 1e13") << QStringList{"1e13 + 0.25 - 1e13"} << "0.25";
    // An assignment's reply names the variable in upper case, here "X = 0.5".
    QTest::newRow("assigned half beside 1e15") << QStringList{"x = 1e15 + 0.5 - 1e15"} << "X = 0.5";
    // Where the large term rounds the small one, the double's digits would
    // show noise: the shadow's are shown.
    QTest::newRow("0.2 beside 1e15") << QStringList{"1e15 + 0.2 - 1e15"} << "0.2";
    QTest::newRow("0.35 beside 1e15") << QStringList{"1e15 + 0.35 - 1e15"} << "0.35";
    QTest::newRow("0.1 beside 1e15") << QStringList{"1e15 + 0.1 - 1e15"} << "0.1";
    QTest::newRow("0.1 beside 2^44") << QStringList{"2^44 + 0.1 - 2^44"} << "0.1";
    QTest::newRow("one and a half beside 1e16") << QStringList{"1e16 + 1 - 1e16 + 0.5"} << "1.5";
    // 2^53 + 1 is not a double and rounds to 2^53, yet the reply is 1, which is read from the
    // shadow and not from the double.
    QTest::newRow("one beside 2^53") << QStringList{"2^53 + 1 - 2^53"} << "1";
    // Seventeen typed digits: 0.30000000000000004 less 0.3 is exactly 4e-17, and the reply keeps
    // it instead of treating it as noise.
    QTest::newRow("a typed hair above 0.3") << QStringList{"0.30000000000000004 - 0.3"} << "4e-17";
    QTest::newRow("a typed hair above 1") << QStringList{"1.0000000000000002 - 1"} << "2e-16";
    QTest::newRow("sum beside 1e16") << QStringList{"SUM(1e16, 1, -1e16)"} << "1";
    QTest::newRow("compound growth") << QStringList{"(1 + 1e-10)^1e10"} << "2.71828182832313";
    // Exact operations on large whole numbers are no noise.
    QTest::newRow("2^53 less a typed whole") << QStringList{"2^53 - 9007199254740991"} << "1";
    QTest::newRow("2^64 cancelled") << QStringList{"2^64 - 2^64 + 5"} << "5";
    QTest::newRow("10^20 less a typed 1e20") << QStringList{"10^20 - 1e20 + 7"} << "7";
    // 2432902008176640000 is 20!, so only the trailing 1 remains.
    QTest::newRow("20 factorial less its digits") << QStringList{"20! - 2432902008176640000 + 1"} << "1";
    QTest::newRow("root of 1e32") << QStringList{"SQRT(1e32) - 1e16 + 1"} << "1";
    QTest::newRow("largest of 2^53") << QStringList{"MAX(2^53, 1) - 9007199254740991"} << "1";
    QTest::newRow("assigned one beside 2^52") << QStringList{"x = 2^52 + 1 - 2^52"} << "X = 1";
    QTest::newRow("tiny term after a cancellation") << QStringList{"0.1 - 0.1 + 1e-20"} << "1e-20";
    QTest::newRow("one after 1e308 cancels") << QStringList{"1e308 - 1e308 + 1"} << "1";
    QTest::newRow("typed past 2^53") << QStringList{"9007199254740993 - 9007199254740992"} << "1";
    // The library's answers for large exact arguments.
    QTest::newRow("sine of 2^60") << QStringList{"SIN(2^60)"} << "-0.830649217637255";
    QTest::newRow("cosine of 10^22") << QStringList{"COS(10^22)"} << "0.523214785395139";
    QTest::newRow("tangent of 1e22") << QStringList{"TAN(1e22)"} << "-1.6287782256069";
    // Statistics of large neighbours.
    QTest::newRow("range of neighbours")
        << QStringList{"RANGE(1702000000123456, 1702000000123457)"} << "1";
    QTest::newRow("deviation of neighbours")
        << QStringList{"STDEV(1000000000000000, 1000000000000001)"} << "0.707106781186548";
    QTest::newRow("variance of neighbours") << QStringList{"VARIANCE(10000000000000000, 10000000000000004)"} << "8";
    QTest::newRow("percentile beside 1e16") << QStringList{"PERCENTILE(10, 1, 2, 3, 1e16)"} << "1.3";
    // Rounding noise is 0, also when stored and read back.
    QTest::newRow("cancellation noise") << QStringList{"0.1 + 0.2 - 0.3"} << "0";
    QTest::newRow("assigned noise") << QStringList{"x = 0.1 + 0.2 - 0.3"} << "X = 0";
    // The second line reads x back; replyTo matches that "x" line, not the assignment.
    QTest::newRow("assigned noise read back") << QStringList{"x = 0.1 + 0.2 - 0.3", "x"} << "0";
    QTest::newRow("square root of noise") << QStringList{"SQRT(0.1 + 0.2 - 0.3)"} << "0";
    QTest::newRow("sine of pi") << QStringList{"SIN(PI)"} << "0";
    QTest::newRow("exponential of a logarithm") << QStringList{"EXP(LN(5)) - 5"} << "0";
    QTest::newRow("a third through ANS") << QStringList{"1/3", "ANS*3 - 1"} << "0";
    QTest::newRow("a third through a variable") << QStringList{"y = 1/3", "y*3 - 1"} << "0";
    // A stored value keeps its bound, so its noise stays noise.
    const QString noisy = QStringLiteral("1 + (0.1 + 0.2 - 0.3) * 1e10");
    QTest::newRow("noisy answer") << QStringList{noisy} << "1";
    QTest::newRow("noisy ANS") << QStringList{noisy, "ANS"} << "1";
    QTest::newRow("noisy variable") << QStringList{"y = " + noisy, "y"} << "1";
    // VARS lists each variable as "NAME = value"; the expected first line is y's entry.
    QTest::newRow("noisy variable listed") << QStringList{"y = " + noisy, "VARS"} << "Y = 1";
    QTest::newRow("standard deviation") << QStringList{"STDEV(1000000.1, 1000000.2, 1000000.3)"} << "0.1";
    QTest::newRow("coordinate deviation") << QStringList{"COORDDEV(25.03, 25)"} << "0.03";
    // Small values that are answers keep their digits.
    QTest::newRow("typed difference") << QStringList{"1.00000000000001 - 1"} << "1e-14";
    QTest::newRow("power of two") << QStringList{"2^-60"} << "8.67361737988404e-19";
    QTest::newRow("small product") << QStringList{"6.626e-34 * 2"} << "1.3252e-33";
    // The relative tolerance of the display still holds.
    QTest::newRow("two hundred thirds") << QStringList{"200/3"} << "66.666666666667";
    QTest::newRow("position utilisation") << QStringList{"POSITIONUTIL(.010, .015)"} << "66.666666666667";
    QTest::newRow("typed quarter beside 3.14e13") << QStringList{"31400000000000.25"} << "31400000000000";
    // FRACTION takes a simpler fraction only within the value's bound, or
    // where the 15-digit text is itself a rounding.
    QTest::newRow("fraction of a third") << QStringList{"FRACTION(1/3)"} << "1/3";
    QTest::newRow("fraction of a typed third") << QStringList{"FRACTION(0.333333333333333)"} << "1/3";
    QTest::newRow("fraction of a quotient") << QStringList{"FRACTION(2.2/3)"} << "11/15";
    QTest::newRow("fraction of ANS") << QStringList{"1/3", "FRACTION(ANS)"} << "1/3";
    QTest::newRow("fraction of a variable") << QStringList{"y = 1/3", "FRACTION(y)"} << "1/3";
    QTest::newRow("fraction of pi") << QStringList{"FRACTION(PI)"} << "314159265358979/100000000000000";
    QTest::newRow("fraction of a negative decimal")
        << QStringList{"FRACTION(-76736.409674)"} << "-38368204837/500000";
    QTest::newRow("fraction of a long decimal") << QStringList{"FRACTION(4567890.12345)"} << "91357802469/20000";
    QTest::newRow("fraction of fifteen digits")
        << QStringList{"FRACTION(1234.56789012345)"} << "24691357802469/20000000000";
    QTest::newRow("fraction of a typed decimal") << QStringList{"FRACTION(0.1234)"} << "617/5000";
    // A whole number is its own numerator, to the last digit.
    QTest::newRow("fraction of 2^53") << QStringList{"FRACTION(2^53)"} << "9007199254740992/1";
    QTest::newRow("fraction of 3^33") << QStringList{"FRACTION(3^33)"} << "5559060566555523/1";
    QTest::newRow("fraction of a typed large whole")
        << QStringList{"FRACTION(123456789012345678)"} << "123456789012345678/1";
    QTest::newRow("fraction of a quarter beside 2^50") << QStringList{"FRACTION(2^50 + 0.25)"} << "4503599627370497/4";
    // The 15-digit text drops a 15th digit that is 0.
    QTest::newRow("fraction of the shown 4/21") << QStringList{"FRACTION(0.19047619047619)"} << "4/21";
    QTest::newRow("fraction of the shown 1/27") << QStringList{"FRACTION(0.037037037037037)"} << "1/27";
    // A stored value's bound stays with its value: a number typed later with
    // the same digits is read as typed.
    QTest::newRow("bound of an earlier ANS")
        << QStringList{"1e15 + 0.2 - 1e15", "ANS + 0", "(0.25) - 0.2"} << "0.05";
    QTest::newRow("bound of an earlier variable")
        << QStringList{"x = 1e15 + 0.2 - 1e15", "x + 0", "x = 1", "(0.25) - 0.2"} << "0.05";

    // The bound is measured: an exact step adds nothing, so an exact
    // argument keeps every digit, and the double follows its shadow.
    QTest::newRow("product near the top of the range") << QStringList{"1e300 * 1e8"} << "1e+308";
    QTest::newRow("product near the top, divided back") << QStringList{"1e300*1e8/1e300"} << "100000000";
    QTest::newRow("sine of 2^100") << QStringList{"SIN(2^100)"} << "-0.872183605418267";
    QTest::newRow("cosine of 2^100") << QStringList{"COS(2^100)"} << "0.489178656974721";
    QTest::newRow("geometric mean across the range") << QStringList{"GEOMEAN(1e-200, 1e200)"} << "1";
    QTest::newRow("hair beside 1") << QStringList{"1 + 1e-20 - 1"} << "1e-20";
    QTest::newRow("exponential less 1") << QStringList{"EXP(1e-16) - 1"} << "1e-16";
    QTest::newRow("1 less a cosine near 0") << QStringList{"1 - COS(1e-9)"} << "5e-19";
    QTest::newRow("logarithm near 1") << QStringList{"LN(1 + 1e-10)"} << "9.9999999995e-11";
    QTest::newRow("1 less a cosine at 1e-5") << QStringList{"1 - COS(1e-5)"} << "4.99999999995833e-11";
    QTest::newRow("cosine of 1e30") << QStringList{"COS(1e30)"} << "-0.995931194405396";
    QTest::newRow("compound growth past the double") << QStringList{"(1 + 1e-20)^1e20"} << "2.718281828459";
    QTest::newRow("tangent just short of its pole") << QStringList{"TAN(PI/2 - 1e-25)"} << "1e+25";
    QTest::newRow("reciprocal of a lost one") << QStringList{"1/(1e16 + 1 - 1e16)"} << "1";
    QTest::newRow("tangent of 1e32") << QStringList{"TAN(1e32)"} << "-0.423790295678126";
    QTest::newRow("floor of a lost one") << QStringList{"FLOOR(1e16 + 1 - 1e16)"} << "1";
    QTest::newRow("sine of 1e40") << QStringList{"SIN(1e40)"} << "-0.569633400953636";
    // 1e-300*1e-300 underflows the double to 0, yet multiplying back by 1e300 gives 1e-300, so the
    // reply follows the shadow.
    QTest::newRow("underflow brought back") << QStringList{"1e-300*1e-300*1e300"} << "1e-300";
    QTest::newRow("floor of a quotient of tenths") << QStringList{"FLOOR(0.3/0.1)"} << "3";
    QTest::newRow("floor of a scaled decimal") << QStringList{"FLOOR(4.35*100)"} << "435";
    // Shown as 0, yet the comparison rows expect "1e-300*1e-300 = 0" to be FALSE.
    QTest::newRow("underflow shows 0") << QStringList{"1e-300*1e-300"} << "0";
    QTest::newRow("floor of noise") << QStringList{"FLOOR(0.1 + 0.2 - 0.3)"} << "0";
    QTest::newRow("floor of negative noise") << QStringList{"FLOOR(0.3 - 0.1 - 0.2)"} << "0";
    QTest::newRow("sign of negative noise") << QStringList{"SIGN(0.3 - 0.1 - 0.2)"} << "0";
    QTest::newRow("arcsine at its edge") << QStringList{"ASIN(0.1*10)"} << "1.5707963267949";
    QTest::newRow("typed digits past the double") << QStringList{"12345678901234567 - 12345678901234566"} << "1";
    QTest::newRow("seventeen typed digits") << QStringList{"0.10000000000000001 - 0.1"} << "1e-17";
    QTest::newRow("tiny term after a cancelled tenth") << QStringList{"0.1 - 0.1 + 1e-40"} << "1e-40";
    QTest::newRow("whole powers are exact") << QStringList{"3^33 - 5559060566555523"} << "0";
    QTest::newRow("smallest power of two") << QStringList{"2^-1074"} << "4.94065645841247e-324";
    QTest::newRow("sine of 10000 pi") << QStringList{"SIN(10000*PI)"} << "0";
    QTest::newRow("root squared less 2") << QStringList{"SQRT(2)^2 - 2"} << "0";
    QTest::newRow("tenths beside 1e15 cancel") << QStringList{"1e15 + 0.3 - 1e15 - 0.3"} << "0";
    QTest::newRow("deviation of equal values") << QStringList{"STDEV(12345.6, 12345.6)"} << "0";

    // A root carries the bound of its residual over the slope.
    QTest::newRow("root in the noise of its sides") << QStringList{"x + 0.1 + 0.2 = 0.3"} << "X = 0";
    QTest::newRow("root in the noise, through ANS") << QStringList{"x + 0.1 + 0.2 = 0.3", "ANS"} << "0";
    QTest::newRow("root of a linear equation") << QStringList{"3x = 200"} << "X = 66.666666666667";
    QTest::newRow("tiny root keeps its digits") << QStringList{"ln(x) = -30"} << "X = 9.35762296884017e-14";
    // Two simple roots close together are no double root.
    QTest::newRow("roots a unit apart at 1e8") << QStringList{"(x - 1e8)^2 = 1"} << "X = 99999999";
    // The roots are 1000 ± 1e-5; the reply is the lower one, 999.99999.
    QTest::newRow("roots 2e-5 apart at 1000") << QStringList{"(x - 1000)^2 = 1e-10"} << "X = 999.99999";
    QTest::newRow("factored roots 1e-7 apart") << QStringList{"(x - 1)*(x - 1.0000001) = 0"} << "X = 1";
    QTest::newRow("root that is a short decimal") << QStringList{"-4.26*x + 924.72 = 0.65*x + 920.792"} << "X = 0.8";
}

void RoundingBoundTest::answers()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, reply);
    // Only the single reply line is compared; the pad's other lines are not checked.
    QCOMPARE(replyTo(lines), reply);
}

void RoundingBoundTest::comparisons_data()
{
    QTest::addColumn<QString>("line");
    // The status is the pad's status text after the line is submitted: TRUE, FALSE or a failure
    // message.
    QTest::addColumn<QString>("status");

    QTest::newRow("strictly less") << "2 < 2.0000000000001" << "TRUE";
    QTest::newRow("less or equal") << "2 <= 2.0000000000001" << "TRUE";
    // The same pair that row "strictly less" finds TRUE for < is FALSE for <>, so these verdicts
    // are not one plain double comparison.
    QTest::newRow("close values are not unequal") << "2.0000000000001 <> 2" << "FALSE";
    // 1e7 beside 1e20 is a relative difference of 1e-13, and the row expects the two to count as
    // equal.
    QTest::newRow("large values scale equality") << "1e20 = 1e20 + 1e7" << "TRUE";
    QTest::newRow("large whole numbers") << "10000000000001 > 10000000000000" << "TRUE";
    QTest::newRow("exact half beside 1e15") << "1e15 + 0.5 - 1e15 > 0" << "TRUE";
    QTest::newRow("exact one beside 1e12") << "1e12 + 1 - 1e12 = 0" << "FALSE";
    QTest::newRow("a typed 1e-13 is not 0") << "0.0000000000001 = 0" << "FALSE";
    // Within their bounds of each other values are equal for every operator.
    QTest::newRow("sum equals") << "0.1 + 0.2 = 0.3" << "TRUE";
    QTest::newRow("sum is not greater") << "0.1 + 0.2 > 0.3" << "FALSE";
    QTest::newRow("product is not greater") << "1.1*3 > 3.3" << "FALSE";
    QTest::newRow("squared root is not greater") << "SQRT(2)^2 > 2" << "FALSE";
    QTest::newRow("difference is not less") << "1 - 0.9 < 0.1" << "FALSE";
    QTest::newRow("scaled decimal is not less") << "4.35*100 < 435" << "FALSE";
    QTest::newRow("scaled decimal equals") << "4.35*100 = 435" << "TRUE";
    // A divisor that is nothing but noise is zero.
    QTest::newRow("quotient by noise compares with nothing") << "1/(0.1 + 0.2 - 0.3) > 1e10" << "Cannot Compare";
    // Exact whole numbers past 2^53 - 1 keep their order.
    QTest::newRow("2^53 above its neighbour") << "2^53 > 2^53 - 1" << "TRUE";
    QTest::newRow("2^53 less its neighbour is not 0") << "2^53 - 9007199254740991 = 0" << "FALSE";
    QTest::newRow("cosine of 2^60 is not 0") << "COS(2^60) = 0" << "FALSE";
    QTest::newRow("a typed hair above 0.3") << "0.30000000000000004 > 0.3" << "TRUE";
    // A strict verdict is taken on the shadows.
    QTest::newRow("a lost one is not 0") << "1e16 + 1 - 1e16 = 0" << "FALSE";
    QTest::newRow("a lost one is not a half") << "1e16 + 1 - 1e16 = 0.5" << "FALSE";
    QTest::newRow("2^53 + 1 above 2^53") << "2^53 + 1 > 2^53" << "TRUE";
    QTest::newRow("a third above its digits") << "1/3 > 0.3333333333333333" << "TRUE";
    QTest::newRow("1e16 + 1 above 1e16") << "1e16 + 1 > 1e16" << "TRUE";
    QTest::newRow("sum of tenths below the next double") << "0.1 + 0.2 < 0.30000000000000004" << "TRUE";
    QTest::newRow("underflow is not 0") << "1e-300*1e-300 = 0" << "FALSE";
    // A tangent at its pole has no value to compare or to store.
    QTest::newRow("tangent at its pole compared") << "TAN(PI/2) < 5" << "Cannot Compare";
    // The same pole gives a different status for an equation and, in the next row, for an
    // assignment.
    QTest::newRow("tangent at its pole equated") << "TAN(PI/2) = 5" << "Cannot Solve Equation";
    QTest::newRow("tangent at its pole assigned") << "y = TAN(PI/2)" << "Cannot Solve Variable";
}

void RoundingBoundTest::comparisons()
{
    QFETCH(QString, line);
    QFETCH(QString, status);
    pad->submit(line);
    // Only the status is checked here; the pad's text is left unexamined.
    QCOMPARE(pad->status(), status);
}

// a + b - a shows b, for b a short decimal of d places and a as large as
// leaves the rounding of a + b below half a unit of b's last place.
void RoundingBoundTest::shortDecimalSurvivesALargeTerm()
{
    // Fixed seed: each run repeats the same 200 trials, and the failure message names the
    // expression.
    QRandomGenerator random(52);
    for (int trial = 0; trial < 200; ++trial) {
        // bounded's upper limit is exclusive, so places runs from 1 to 6.
        const int places = int(random.bounded(1, 7));
        const double scale = std::pow(10.0, places);
        // digits lies in [1, 10*scale), so |b| < 10 with exactly places decimals; for example,
        // places 2 allows up to 9.99.
        const qint64 digits = random.bounded(qint64(1), qint64(10 * scale));
        // The 'f' format keeps trailing zeros, such as "1.50", which the expected text later
        // strips.
        const QString b =
            QString::number(random.bounded(2) ? -double(digits) / scale : double(digits) / scale, 'f', places);
        // A whole number and quarters: a is typed exactly.
        const double limit = std::ldexp(1.0, 51) / (10.0 * scale);
        // Floor of a double drawn below limit - 1 gives a non-negative whole number.
        const double whole = std::floor(random.bounded(limit - 1.0));
        // Adding 0, .25, .5 or .75 keeps a exactly representable in binary.
        QString a = QString::number(whole, 'f', 0) + QStringList{"", ".25", ".5", ".75"}.at(random.bounded(4));
        // In brackets, as a line that starts with "-" continues ANS.
        if (random.bounded(2))
            a = QStringLiteral("(-") + a + QLatin1Char(')');
        pad->submit(a + QStringLiteral(" + ") + b + QStringLiteral(" - ") + a);
        // Strips trailing zeros, then a bare point, to match the status form: "1.50" becomes "1.5"
        // and "3.000" becomes "3". b is never zero, since digits is at least 1.
        QString expected = b;
        while (expected.endsWith(QLatin1Char('0')))
            expected.chop(1);
        if (expected.endsWith(QLatin1Char('.')))
            expected.chop(1);
        QVERIFY2(pad->status() == QStringLiteral("Value = ") + expected,
                 qPrintable(a + " + " + b + " - " + a + " shows " + pad->status()));
    }
}

// a - a + t and (a + t) - a show t, for a a power, a factorial or a typed
// whole number up to 2^60 and t a short decimal no smaller than 2^-50 of a.
void RoundingBoundTest::termSurvivesAnExactCancellation()
{
    // Fixed seed, so the same 150 trials run every time.
    QRandomGenerator random(61);
    for (int trial = 0; trial < 150; ++trial) {
        QString a;
        double size = 0.0;
        switch (random.bounded(3)) {
        case 0: {
            // Exponent from 1 to 60, with size the exact value 2^exponent.
            const int exponent = int(random.bounded(1, 61));
            a = QStringLiteral("2^%1").arg(exponent);
            size = std::ldexp(1.0, exponent);
            break;
        }
        case 1: {
            // n from 3 to 19; tgamma(n + 1) is n!, used only to size t.
            const int n = int(random.bounded(3, 20));
            a = QStringLiteral("%1!").arg(n);
            size = std::tgamma(n + 1.0);
            break;
        }
        default: {
            // A whole number in [0, 2^60), so a can be 0 and the line becomes "0 - 0 + t".
            const qint64 whole = qint64(random.bounded(qint64(1) << 60));
            a = QString::number(whole);
            size = double(whole);
            break;
        }
        }
        // t: up to six significant digits, no smaller than 2^-50 of a.
        const int places = int(random.bounded(0, 4));
        // least is the larger of size·2^-50 and 10^-places. For a = 2^60 it is 1024, so exponent
        // below starts at ceil(log10 1024) = 4 and adds 0 to 3.
        const double least = std::max(std::ldexp(size, -50), std::pow(10.0, -places));
        const int exponent = int(std::ceil(std::log10(least))) + int(random.bounded(0, 4));
        const qint64 digits = random.bounded(qint64(100000), qint64(1000000));
        // With six digits, t lies in [10^exponent, 10^(exponent+1)); for exponent 4 and digits
        // 123456 it is 12345.6.
        const double t = double(digits) * std::pow(10.0, exponent - 5);
        // At 6 significant digits a large t is written in exponent form, such as "1.23456e+07".
        // The expected text is the 15-digit 'g' form of the parsed value, here "12345600".
        const QString typed = QString::number(t, 'g', 6);
        const QString expected = QString::number(typed.toDouble(), 'g', 15);
        // Each trial checks both orders: cancelling a before adding t, and adding t before
        // cancelling a.
        for (const QString& line : {a + QStringLiteral(" - ") + a + QStringLiteral(" + ") + typed,
                                    QStringLiteral("(") + a + QStringLiteral(" + ") + typed + QStringLiteral(") - ") + a}) {
            pad->submit(line);
            QVERIFY2(pad->status() == QStringLiteral("Value = ") + expected,
                     qPrintable(line + " shows " + pad->status() + ", not " + expected));
        }
    }
}

void RoundingBoundTest::failures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("status");

    // Each row expects a specific status, and failures also checks that the pad text ends with the
    // failure marker.
    QTest::newRow("tangent at pi/2") << "TAN(PI/2)" << "Too close to a pole";
    QTest::newRow("tangent at 90 degrees") << "TAN(RAD(90))" << "Too close to a pole";
    QTest::newRow("tangent at -3pi/2") << "TAN(-3*PI/2)" << "Too close to a pole";
    QTest::newRow("quotient by noise") << "1/(0.1 + 0.2 - 0.3)" << "Cannot Solve";
    QTest::newRow("logarithm of noise") << "LN(0.1 + 0.2 - 0.3)" << "Cannot Solve";
    QTest::newRow("root of minus a lost one") << "SQRT(1e16 - (1e16 + 1))" << "Cannot Solve";
    // 1e49 is not exact in binary128, and its bound spans whole periods.
    QTest::newRow("sine of 1e49") << "SIN(1e49)" << "Too sensitive to rounding";
    QTest::newRow("sine of 1e300") << "SIN(1e300)" << "Too sensitive to rounding";
}

void RoundingBoundTest::failures()
{
    QFETCH(QString, line);
    QFETCH(QString, status);
    pad->submit(line);
    QCOMPARE(pad->status(), status);
    // Whatever the status says, the pad text must end with the same "-Cannot Solve-" line, so
    // every failure leaves one marker in the text.
    QVERIFY(pad->text().endsWith(QStringLiteral("-Cannot Solve-\n")));
}

void RoundingBoundTest::undoRestoresBounds()
{
    // The same noisy expression as in answers_data, whose double would show noise near 1.0000005
    // but whose bounded value shows as 1.
    const QString noisy = QStringLiteral("1 + (0.1 + 0.2 - 0.3) * 1e10");
    pad->submit(QStringLiteral("y = ") + noisy);
    pad->submit(noisy);
    // These last two lines overwrite y and ANS, so the reply can only be 2 if both undos bring
    // back the earlier values.
    pad->submit(QStringLiteral("y = 5"));
    pad->submit(QStringLiteral("7"));
    window->UndoPadState();
    window->UndoPadState();
    // The expected 2 needs y and ANS restored together with their bounds; without the bounds the
    // sum would show the double's noise, about 1.1e-6 above 2.
    QCOMPARE(replyTo({QStringLiteral("y + ANS")}), QStringLiteral("2"));
}

SUMVELLE_TEST_MAIN(RoundingBoundTest)
#include "tst_roundingbound.moc"

/*
 * Checks that the binary128 shadow of a calculation really bounds the true value, using exact
 * rational arithmetic. Random expressions are built as text together with their exact cpp_rational
 * value and evaluated through the main window. The shadow's value must lie within its stated error
 * of the exact value. The shown answer, read back as a decimal, must lie within half a unit of its
 * last digit of that same value. Two more tests check each unary library function against a
 * 400-bit reference, and check which typed numbers are read with zero error.
 */
#include "engine/ShadowMath.h"
#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

// The shadow's bound is measured, so it must really bound: worked again in
// exact rational arithmetic, random calculations lie within their bound of
// their shadow, and the answer shown is the true value's rounding.
class ShadowBoundTest : public QObject
{
    Q_OBJECT

private slots:
    void boundHoldsAndAnswerIsTrue();
    void libraryFunctionsWithinTheirBound_data();
    void libraryFunctionsWithinTheirBound();
    void exactReadings_data();
    void exactReadings();
};

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;
namespace mp = boost::multiprecision;

// A binary128 value exactly, as a fraction.
cpp_rational Exactly(__float128 x)
{
    // Zero has no normalized fraction, so it returns before frexp. The sign is then set aside so
    // the rest only ever works on a positive magnitude.
    if (x == 0)
        return 0;
    const bool negative = x < 0;
    int exponent = 0;
    const Quad fraction = mp::frexp(Quad(negative ? -x : x), &exponent);
    // fraction in [1/2, 1): 113 bits of it are a whole number.
    const Quad scaled = mp::ldexp(fraction, 113);
    cpp_int whole = 0;
    Quad rest = scaled;
    // The 113-bit whole number is moved into cpp_int in four 32-bit words, high word first,
    // because one conversion to unsigned long long holds only 64 bits. Word 0 takes the top 17
    // bits and words 1 to 3 take 32 each, 17 + 96 = 113. Each step floors rest over
    // 2^(32*(3-word)), appends that digit and subtracts it back out of rest.
    for (int word = 0; word < 4; ++word) {
        const Quad high = mp::floor(mp::ldexp(rest, -32 * (3 - word)));
        const auto digit = static_cast<unsigned long long>(high);
        whole = (whole << 32) + digit;
        rest -= mp::ldexp(Quad(digit), 32 * (3 - word));
    }
    cpp_rational value(whole);
    // The value is whole times 2^(exponent - 113). For x = 1, frexp gives fraction 1/2 and
    // exponent 1, whole is 2^112 and shift is -112, so the value is 2^112 / 2^112 = 1.
    const int shift = exponent - 113;
    if (shift >= 0)
        value *= cpp_rational(cpp_int(1) << shift);
    else
        value /= cpp_rational(cpp_int(1) << -shift);
    return negative ? cpp_rational(-value) : value;
}

// Gives exact 10^exponent for either sign; a negative exponent becomes the reciprocal, and
// exponent 0 gives 1.
cpp_rational PowerOfTen(int exponent)
{
    const cpp_int power = mp::pow(cpp_int(10), unsigned(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? cpp_rational(1) / cpp_rational(power) : cpp_rational(power);
}

// A leaf or a step of a random calculation, with its text and exact value.
struct Term
{
    // The text is what the window parses, parenthesised at every step so its order is fixed; value
    // is what that same text means exactly.
    QString text;
    cpp_rational value;
};

Term RandomLeaf(QRandomGenerator& random)
{
    // This branch runs in one case of four. bounded(low, high) excludes high, so bases run 2 to 10
    // and exponents -20 to 40.
    if (random.bounded(4) == 0) {
        // A whole power: exact by repeated squaring.
        const int base = int(random.bounded(2, 11));
        const int exponent = int(random.bounded(-20, 41));
        cpp_rational value(mp::pow(cpp_int(base), unsigned(exponent < 0 ? -exponent : exponent)));
        if (exponent < 0)
            value = cpp_rational(1) / value;
        return {QStringLiteral("%1^(%2)").arg(base).arg(exponent), value};
    }
    // A typed decimal of 1 to 20 significant digits.
    const int digits = int(random.bounded(1, 21));
    QString mantissa;
    for (int i = 0; i < digits; ++i)
        mantissa += QChar(u'0' + (i == 0 ? random.bounded(1, 10) : random.bounded(10)));
    const int exponent = int(random.bounded(-25, 26));
    // The text "123e-2" has the exact value 123 * 10^-2 = 1.23; no double takes part in forming
    // it.
    const cpp_rational value = cpp_rational(cpp_int(mantissa.toStdString())) * PowerOfTen(exponent);
    return {mantissa + QStringLiteral("e") + QString::number(exponent), value};
}

Term RandomTerm(QRandomGenerator& random, int depth)
{
    // The tree ends at depth 0 or in one case of three, so depth 3 gives at most 8 leaves.
    if (depth == 0 || random.bounded(3) == 0)
        return RandomLeaf(random);
    // Both operands are drawn before the operator, so for a fixed seed the expressions depend on
    // this order of draws.
    const Term a = RandomTerm(random, depth - 1);
    const Term b = RandomTerm(random, depth - 1);
    switch (random.bounded(4)) {
    case 0:
        return {QStringLiteral("(%1 + %2)").arg(a.text, b.text), a.value + b.value};
    case 1:
        return {QStringLiteral("(%1 - %2)").arg(a.text, b.text), a.value - b.value};
    case 2:
        return {QStringLiteral("(%1 * %2)").arg(a.text, b.text), a.value * b.value};
    default:
        // A zero divisor is never written; the left operand stands alone instead, so every
        // generated text has a finite exact value.
        if (b.value == 0)
            return a;
        return {QStringLiteral("(%1 / %2)").arg(a.text, b.text), a.value / b.value};
    }
}

cpp_rational Absolute(const cpp_rational& x)
{
    return x < 0 ? cpp_rational(-x) : x;
}

// The decimal a shown text spells, and half a unit in its last digit.
bool ReadShown(const QString& text, cpp_rational& value, cpp_rational& halfUnit)
{
    // Splits off an exponent, strips the sign and folds any decimal point into the exponent. For
    // "1.25e3" the mantissa becomes "125" and the exponent 3 - 2 = 1, giving value 1250 and
    // halfUnit 5.
    QString mantissa = text;
    int exponent = 0;
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        mantissa = text.left(e);
        exponent = text.mid(e + 1).toInt();
    }
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        exponent -= int(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    bool ok = false;
    // The parsed number is discarded. The call only rejects a mantissa that is not an unsigned
    // whole number, and then ReadShown returns false.
    mantissa.toULongLong(&ok);
    if (!ok)
        return false;
    // A leading 0 would be read as octal.
    while (mantissa.size() > 1 && mantissa.startsWith(QLatin1Char('0')))
        mantissa.remove(0, 1);
    value = cpp_rational(cpp_int(mantissa.toStdString())) * PowerOfTen(exponent);
    if (negative)
        value = -value;
    // Half a unit in the last shown digit is the widest gap a correct rounding of the true value
    // can leave.
    halfUnit = PowerOfTen(exponent) / 2;
    return true;
}

QString Text(const cpp_rational& x)
{
    // Goes through a 50-digit binary float and prints 20 significant digits, so the text is
    // approximate and used only in failure messages.
    return QString::fromStdString(mp::cpp_bin_float_50(x).str(20));
}

// Within the double's normal range, where the answers are checked.
bool InNormalRange(const cpp_rational& x)
{
    const cpp_rational size = Absolute(x);
    // Converting the double 1e-300 or 1e300 to a rational is exact. Zero is admitted on its own,
    // since it lies below the lower limit.
    return size == 0 || (size > cpp_rational(1e-300) && size < cpp_rational(1e300));
}

} // namespace

void ShadowBoundTest::boundHoldsAndAnswerIsTrue()
{
    // Evaluation goes through the window, so parsing, the shadow and formatting take the same path
    // as typed input.
    auto window = TestSupport::createWindow();
    // A fixed seed makes the 3000 expressions the same on every run, so an expression in a failure
    // message can be replayed.
    QRandomGenerator random(67);
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Term term = RandomTerm(random, 3);
        // Exact values outside 1e-300 to 1e300 are skipped without being evaluated.
        if (!InNormalRange(term.value))
            continue;
        bool ok = false;
        QString processed;
        window->EvaluateExpression(term.text, ok, processed);
        // The only failure accepted is this refusal message; any other failure text fails the
        // comparison.
        if (!ok) {
            QCOMPARE(window->EvaluationFailure(), QStringLiteral("Too sensitive to rounding"));
            continue;
        }
        const Measured measured = window->EvaluatedMeasure();
        // The whole comparison is in rationals: the exact shadow value, the exact true value and
        // the exact bound, so the check itself adds no rounding.
        const cpp_rational error = Absolute(Exactly(measured.shadow.value) - term.value);
        QVERIFY2(error <= Exactly(measured.shadow.error),
                 qPrintable(term.text + QStringLiteral(": shadow off by ") + Text(error) + QStringLiteral(", bound ")
                            + Text(Exactly(measured.shadow.error))));

        // The answer: the true value's rounding to 15 digits or fewer, or 0
        // for a cancellation.
        const QString shown = window->FormatAnswer(measured);
        // A shown 0 passes only when the shadow itself is zero, so a small nonzero result may not
        // be shown as 0.
        if (shown == QStringLiteral("0")) {
            QVERIFY2(measured.ShadowIsZero(), qPrintable(term.text + QStringLiteral(" shows 0")));
            continue;
        }
        cpp_rational decimal;
        cpp_rational halfUnit;
        QVERIFY2(ReadShown(shown, decimal, halfUnit), qPrintable(shown));
        // Lying within half a unit of the true value means the shown digits are a correct rounding
        // of it.
        QVERIFY2(Absolute(decimal - term.value) <= halfUnit,
                 qPrintable(term.text + QStringLiteral(" shows ") + shown + QStringLiteral(", true ")
                            + Text(term.value)));
        ++checked;
    }
    // Most calculations answer: the check saw enough of them to mean something.
    QVERIFY(checked > 500);
}

void ShadowBoundTest::libraryFunctionsWithinTheirBound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    QTest::newRow("sine, small") << "SIN" << -10.0 << 10.0;
    QTest::newRow("sine, huge") << "SIN" << 1e15 << 1e300;
    QTest::newRow("cosine, small") << "COS" << -10.0 << 10.0;
    QTest::newRow("cosine, huge") << "COS" << 1e20 << 1e300;
    QTest::newRow("tangent") << "TAN" << -1.5 << 1.5;
    QTest::newRow("tangent, huge") << "TAN" << 1e20 << 1e250;
    QTest::newRow("square root") << "SQRT" << 1e-300 << 1e300;
    QTest::newRow("natural logarithm") << "LN" << 1e-300 << 1e300;
    QTest::newRow("common logarithm") << "LOG" << 1e-300 << 1e300;
    QTest::newRow("exponential") << "EXP" << -700.0 << 700.0;
    QTest::newRow("arcsine") << "ASIN" << -1.0 << 1.0;
    QTest::newRow("arccosine") << "ACOS" << -1.0 << 1.0;
    QTest::newRow("arctangent") << "ATAN" << -1e10 << 1e10;
}

// Each function worked in binary128 at exact arguments lies within its
// bound (the library's own two units in the last place) of the value
// worked to 400 digits.
void ShadowBoundTest::libraryFunctionsWithinTheirBound()
{
    QFETCH(QString, name);
    QFETCH(double, low);
    QFETCH(double, high);
    using Reference = mp::number<mp::cpp_bin_float<400>>;
    // The seed comes from the function's name, so each row draws its own sequence of 40 arguments.
    QRandomGenerator random(qHash(name));
    // Ranges with a positive low end that span more than six decades are sampled uniformly in the
    // logarithm. For square root, 1e-300 to 1e300, u = 0.5 gives exp(-690.8 + 0.5 * 1381.6) =
    // exp(0) = 1. Rows with a negative or zero low end are sampled linearly.
    const bool logarithmic = low > 0 && high / low > 1e6;
    for (int trial = 0; trial < 40; ++trial) {
        const double u = random.generateDouble();
        const double x = logarithmic ? std::exp(std::log(low) + u * (std::log(high) - std::log(low)))
                                     : low + u * (high - low);
        Shadow result;
        QVERIFY(ShadowMath::Unary(name, Shadow::Of(x), result));
        // The reference starts from the same double x, so both sides see the identical argument;
        // its 400 bits far exceed binary128's 113.
        const Reference r(x);
        Reference expected;
        if (name == QLatin1String("SIN"))
            expected = mp::sin(r);
        else if (name == QLatin1String("COS"))
            expected = mp::cos(r);
        else if (name == QLatin1String("TAN"))
            expected = mp::tan(r);
        else if (name == QLatin1String("SQRT"))
            expected = mp::sqrt(r);
        else if (name == QLatin1String("LN"))
            expected = mp::log(r);
        else if (name == QLatin1String("LOG"))
            expected = mp::log10(r);
        else if (name == QLatin1String("EXP"))
            expected = mp::exp(r);
        else if (name == QLatin1String("ASIN"))
            expected = mp::asin(r);
        else if (name == QLatin1String("ACOS"))
            expected = mp::acos(r);
        else
            expected = mp::atan(r);
        // The result's value is measured against its own error field, with both converted into the
        // 400-bit reference type.
        const Reference off = mp::abs(Reference(Quad(result.value)) - expected);
        QVERIFY2(off <= Reference(Quad(result.error)),
                 qPrintable(QStringLiteral("%1(%2) off by %3, bound %4")
                                .arg(name)
                                .arg(x, 0, 'g', 17)
                                .arg(QString::fromStdString(off.str(5)))
                                .arg(QString::fromStdString(Reference(Quad(result.error)).str(5)))));
    }
}

void ShadowBoundTest::exactReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");

    // 12345678901234567 is past 2^53 (about 9.0e15) but far below 2^113, so binary128 holds it
    // exactly.
    QTest::newRow("whole number past 2^53") << "12345678901234567" << true;
    // 1e32 is 2^32 * 5^32, and 5^32 fits in 113 bits. In 1e49, 5^49 is about 1.8e34, past 2^113
    // (about 1.04e34), so it cannot be held exactly.
    QTest::newRow("power of ten binary128 holds") << "1e32" << true;
    QTest::newRow("a half") << "0.5" << true;
    QTest::newRow("many digits of a quarter") << "1234567.25" << true;
    QTest::newRow("power of ten past it") << "1e49" << false;
    // A tenth has a factor 5 in its denominator, which no binary fraction has, so it gets a
    // nonzero error.
    QTest::newRow("a tenth") << "0.1" << false;
    QTest::newRow("seventeen digits") << "0.10000000000000001" << false;
}

// A typed number is exact, with no bound, where binary128 holds it.
void ShadowBoundTest::exactReadings()
{
    QFETCH(QString, text);
    QFETCH(bool, exact);
    Shadow shadow;
    QVERIFY(ShadowMath::ReadTyped(text, shadow));
    // A reading counts as exact only when the error is exactly zero.
    QCOMPARE(shadow.error == 0, exact);
}

SUMVELLE_TEST_MAIN(ShadowBoundTest)
#include "tst_shadowbound.moc"

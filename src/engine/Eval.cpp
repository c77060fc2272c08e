#include "pad/mainwindow.h"

#include "engine/Families.h"
#include "engine/Functions.h"
#include "engine/ProgrammerMath.h"
#include "engine/Quad.h"
#include "engine/ShadowMath.h"
#include "engine/TextScan.h"

#include <QVarLengthArray>

#include <charconv>

#include <cmath>
#include <limits>

// A hand-written recursive-descent parser that evaluates while it reads: every
// rule returns its value at once, no tokens and no tree are built.

namespace {

// Real recursion (parenthesised groups, function arguments, exponents) passes
// a DepthGuard; runs of unary signs are read in a loop and need no bound.
using TextScan::DepthGuard;
using TextScan::IsAsciiDigit;
using TextScan::IsAsciiLetter;

using TextScan::Pi;
constexpr double Euler = 2.718281828459045;

bool IsNameStart(QChar c)
{
    return IsAsciiLetter(c) || (c.unicode() >= 0x80 && c.isLetter());
}

bool IsNamePart(QChar c)
{
    if (c.unicode() < 0x80)
        return IsAsciiLetter(c) || IsAsciiDigit(c);
    return c.isLetterOrNumber();
}

// Starts an implicit product: "2(3)", "2PI", "2 SIN(x)".
bool StartsImplicitProduct(QChar c)
{
    return c == QLatin1Char('(') || IsAsciiLetter(c) || c == QLatin1Char('_') || (c.unicode() >= 0x80 && c.isLetter());
}

bool Factorial(double x, double& result)
{
    if (!ProgrammerMath::IsSafeInteger(x))
        return false;
    if (x < 0 || x > 170)
        return false;
    const int n = static_cast<int>(x);
    double product = 1.0;
    for (int i = 2; i <= n; ++i)
        product *= i;
    if (!std::isfinite(product))
        return false;
    result = product;
    return true;
}

// Function names and argument lists of ordinary calls fit buffers on the
// stack; longer ones take the heap.
constexpr int MaximumBufferedNameLength = 24;
constexpr int BufferedArguments = 8;

// A list that reads the arguments where they lie, as QString::fromRawData
// does for text: its copies share the buffer, and a callee that changes its
// copy detaches onto the heap. It must not outlive the buffer.
QList<double> BorrowedList(const QVarLengthArray<double, BufferedArguments>& arguments)
{
    return QList<double>(QArrayDataPointer<double>::fromRawData(arguments.constData(), qsizetype(arguments.size())));
}

// Beside its value every rule leaves its shadow (parserShadow): the same
// calculation in binary128, and the magnitude that binary128's rounding
// scales with. What the 60 more bits change is the double's noise: 1e15 +
// 0.5 - 1e15 is exactly 0.5, while 0.1 + 0.2 - 0.3 is rounding only. The
// answer's snap and the comparisons read the difference. An operation on
// values whose shadows are their doubles that rounds nothing keeps the
// shadow equal to its double without working it again.
using QuadMath::FromRaw;
using QuadMath::Raw;

// Whether the number from start to end stands as ANS and variables are
// written into a line: "(n)" or "(-n)".
bool IsWrittenValue(const QString& text, int start, int end)
{
    if (end >= text.size() || text.at(end) != QLatin1Char(')') || start == 0)
        return false;
    int open = start - 1;
    if (text.at(open) == QLatin1Char('-') && open > 0)
        --open;
    return text.at(open) == QLatin1Char('(');
}

// An operation on two values that are their doubles exactly, whose double
// rounds nothing, keeps its shadow equal to its double without working it
// again in binary128.
bool BothExact(double a, const Shadow& sa, double b, const Shadow& sb)
{
    return sa.IsExactly(a) && sb.IsExactly(b);
}

Shadow ExactShadow(double result, const Shadow& sa, const Shadow& sb)
{
    return {result, 0, std::max({sa.magnitude, sb.magnitude, std::fabs(result)}), 0};
}

Shadow SumShadow(double a, const Shadow& sa, double b, const Shadow& sb, double sum)
{
    if (BothExact(a, sa, b, sb)) {
        // TwoSum: the sum's rounding error, exactly.
        const double b1 = sum - a;
        const double error = (a - (sum - b1)) + (b - b1);
        if (error == 0.0 && std::isfinite(sum))
            return ExactShadow(sum, sa, sb);
    }
    return ShadowMath::Sum(sa, sb);
}

Shadow ProductShadow(double a, const Shadow& sa, double b, const Shadow& sb, double product)
{
    if (BothExact(a, sa, b, sb) && std::isfinite(product) && std::fma(a, b, -product) == 0.0
        && (product != 0.0 || a == 0.0 || b == 0.0))
        return ExactShadow(product, sa, sb);
    return ShadowMath::Product(sa, sb);
}

bool QuotientShadow(double a, const Shadow& sa, double b, const Shadow& sb, double quotient, Shadow& result)
{
    if (BothExact(a, sa, b, sb) && std::isfinite(quotient) && (quotient != 0.0 || a == 0.0)
        && std::fma(-quotient, b, a) == 0.0) {
        result = ExactShadow(quotient, sa, sb);
        return true;
    }
    return ShadowMath::Quotient(sa, sb, result);
}

// A whole exponent that the shadow's bound admits: worked by repeated
// squaring, so 2^100 and 10^20 stay exact.
bool IsWholeExponent(double exponent, const Shadow& shadow)
{
    if (!(std::fabs(exponent) <= 0x1p62) || exponent != std::trunc(exponent))
        return false;
    const __float128 distance = shadow.value - __float128(exponent);
    return (distance < 0 ? -distance : distance) <= shadow.error;
}

Shadow PowerShadow(double a, const Shadow& sa, double b, const Shadow& sb, double power)
{
    Shadow result;
    if (IsWholeExponent(b, sb)) {
        if (ShadowMath::WholePower(sa, static_cast<long long>(b), result))
            return result;
    } else if (ShadowMath::Power(sa, sb, result)) {
        return result;
    }
    (void)a;
    return ShadowMath::Rough(power);
}

// Whether x lies within its bound (and half a unit of the pole itself) of
// an odd multiple of pi/2, where the tangent has its poles. An argument that
// is exact is never at one: pi/2 is irrational (TAN(1e22)).
bool NearTangentPole(const Shadow& shadow)
{
    if (shadow.error == 0)
        return false;
    const Quad s = FromRaw(shadow.value);
    const Quad& pi = QuadMath::Pi();
    const Quad k = boost::multiprecision::round(s / pi - Quad(0.5));
    const Quad pole = (2 * k + 1) * (pi / 2);
    return boost::multiprecision::fabs(s - pole)
        <= FromRaw(shadow.error) + FromRaw(ShadowMath::HalfUnit(QuadMath::Raw(pole)));
}

} // namespace

bool MainWindow::ShadowOfCall(const QString& name, const QList<double>& arguments, const Shadow* shadows, double value,
                              Shadow& result)
{
    const qsizetype count = arguments.size();
    const ShadowRule rule = ShadowRuleOf(name, count);
    if (rule == ShadowRule::Taken || rule == ShadowRule::Decimal) {
        // A value that jumps must not jump within its arguments' bounds:
        // asked again at the doubles nearest each argument's two ends, it
        // must answer the same. Draws are not asked twice.
        if (!name.startsWith(QLatin1String("RAND"))) {
            for (qsizetype i = 0; i < count; ++i) {
                if (shadows[i].error == 0)
                    continue;
                for (const int side : {-1, 1}) {
                    QList<double> moved(arguments.cbegin(), arguments.cend());
                    moved[i] = double(shadows[i].value + side * shadows[i].error);
                    bool ok = true;
                    const double other = RunFunction(name, moved, ok);
                    if (!ok || other != value) {
                        evaluationFailure = QStringLiteral("Too sensitive to rounding");
                        return false;
                    }
                }
            }
        }
        if (rule == ShadowRule::Taken) {
            result = Shadow::Of(value);
            return true;
        }
        // ROUND with places: the decimal the rounded value stands for.
        const double factor = std::pow(10.0, arguments.at(0));
        const double whole = std::round(arguments.at(1) * factor);
        const Quad shadow = Quad(whole) / boost::multiprecision::pow(Quad(10), Quad(arguments.at(0)));
        result = {Raw(shadow), ShadowMath::HalfUnit(Raw(shadow)), std::fabs(value), 0};
        return true;
    }
    if (rule == ShadowRule::Unary) {
        if (!ShadowMath::Unary(name, shadows[0], result))
            result = ShadowMath::Rough(value);
        return true;
    }
    QList<Quad> worked;
    worked.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        worked.append(FromRaw(shadows[i].value));
    Quad shadow;
    TakeFamilyBound();
    if (!WorkShadow(name, worked, shadow)) {
        result = ShadowMath::Rough(value);
        return true;
    }
    // An iterative function's own error: its search's last step or tolerance.
    const Quad searched = TakeFamilyBound();
    // What the arguments' bounds can move the result: each argument moved
    // to its bound's ends in turn, or all together in a long list.
    const auto change = [&](qsizetype only, int side) {
        QList<Quad> moved = worked;
        for (qsizetype i = 0; i < count; ++i) {
            if (only < 0 || i == only)
                moved[i] += side * FromRaw(shadows[i].error);
        }
        Quad other;
        if (!WorkShadow(name, moved, other))
            return std::numeric_limits<Quad>::infinity();
        return Quad(boost::multiprecision::fabs(other - shadow));
    };
    constexpr qsizetype ArgumentsMovedApart = 8;
    Quad carried = 0;
    qsizetype bounded = 0;
    for (qsizetype i = 0; i < count; ++i)
        bounded += shadows[i].error != 0 ? 1 : 0;
    if (bounded > ArgumentsMovedApart) {
        carried = boost::multiprecision::fmax(change(-1, -1), change(-1, 1)) * 2;
    } else {
        for (qsizetype i = 0; i < count; ++i) {
            if (shadows[i].error != 0)
                carried += boost::multiprecision::fmax(change(i, -1), change(i, 1));
        }
    }
    TakeFamilyBound();
    result = ShadowMath::Worked(shadow, Raw(carried + searched));
    return true;
}

bool MainWindow::SettleArgument(double& value, Shadow& shadow)
{
    if (ShadowMath::Cancelled(shadow)) {
        // A zero keeps its sign: SQRT(-0) is -0.
        if (value != 0.0)
            value = 0.0;
        shadow = Shadow();
        return true;
    }
    if (ShadowMath::TooSensitive(shadow)) {
        evaluationFailure = QStringLiteral("Too sensitive to rounding");
        return false;
    }
    return true;
}

double MainWindow::Eval(const QString& expression, bool& ok)
{
    evaluationFailure.clear();
    evaluated = Measured();
    QString expanded;
    QString error;
    if (TextScan::TooDeeplyNested(expression) || !ExpandCustomFunctions(expression, expanded, error)) {
        ok = false;
        return 0.0;
    }

    parserInput = expanded;
    parserOk = true;
    parserPosition = 0;
    parserDepth = 0;
    SkipSpaces();
    if (parserPosition >= parserInput.size()) {
        parserOk = false;
        ok = false;
        return 0.0;
    }

    const double value = ParseExpression();
    SkipSpaces();
    if (parserPosition < parserInput.size())
        parserOk = false;

    ok = parserOk;
    if (!ok)
        return 0.0;
    evaluated = {value, parserShadow};
    return value;
}

void MainWindow::SkipSpaces()
{
    const qsizetype length = parserInput.size();
    while (parserPosition < length) {
        // Printable ASCII past the blank, nearly all that a parse meets, is
        // no space: one comparison passes it, where the full test takes four.
        const char16_t c = parserInput.at(parserPosition).unicode();
        if (char16_t(c - u'!') < char16_t(0x7F - u'!') || !QChar::isSpace(c))
            return;
        ++parserPosition;
    }
}

double MainWindow::ParseExpression()
{
    DepthGuard guard(parserDepth);
    if (guard.Exceeded()) {
        parserOk = false;
        return 0.0;
    }

    double value = ParseTerm();
    Shadow shadow = parserShadow;
    while (parserOk) {
        SkipSpaces();
        if (parserPosition >= parserInput.size())
            break;
        const QChar c = parserInput.at(parserPosition);
        if (c != QLatin1Char('+') && c != QLatin1Char('-'))
            break;
        ++parserPosition;
        double term = ParseTerm();
        if (c == QLatin1Char('-')) {
            term = -term;
            parserShadow.value = -parserShadow.value;
        }
        const double sum = value + term;
        shadow = SumShadow(value, shadow, term, parserShadow, sum);
        value = ShadowMath::Settle(sum, shadow);
    }
    parserShadow = shadow;
    return value;
}

double MainWindow::ParseTerm()
{
    double value = ParseUnary();
    Shadow shadow = parserShadow;
    while (parserOk) {
        SkipSpaces();
        if (parserPosition >= parserInput.size())
            break;
        const QChar c = parserInput.at(parserPosition);
        const bool divides = c == QLatin1Char('/') || c == QChar(0x00F7);
        if (c == QLatin1Char('*') || divides)
            ++parserPosition;
        else if (!StartsImplicitProduct(c))
            break;
        double operand = ParseUnary();
        if (!parserOk)
            break;
        if (divides) {
            // A divisor that is nothing but rounding (0.1 + 0.2 - 0.3) is zero.
            if (operand == 0.0 || !SettleArgument(operand, parserShadow) || operand == 0.0) {
                parserOk = false;
                break;
            }
            const double quotient = value / operand;
            if (!QuotientShadow(value, shadow, operand, parserShadow, quotient, shadow)) {
                parserOk = false;
                break;
            }
            value = ShadowMath::Settle(quotient, shadow);
        } else {
            const double product = value * operand;
            shadow = ProductShadow(value, shadow, operand, parserShadow, product);
            value = ShadowMath::Settle(product, shadow);
        }
    }
    parserShadow = shadow;
    return value;
}

double MainWindow::ParseUnary()
{
    bool negate = false;
    for (;;) {
        SkipSpaces();
        if (parserPosition >= parserInput.size()) {
            parserOk = false;
            return 0.0;
        }
        const QChar c = parserInput.at(parserPosition);
        if (c == QLatin1Char('+')) {
            ++parserPosition;
        } else if (c == QLatin1Char('-')) {
            ++parserPosition;
            negate = !negate;
        } else {
            break;
        }
    }
    const double value = ParsePower();
    if (!negate)
        return value;
    parserShadow.value = -parserShadow.value;
    return -value;
}

double MainWindow::ParsePower()
{
    double value = ParsePrimary();
    while (parserOk) {
        SkipSpaces();
        if (parserPosition >= parserInput.size())
            return value;
        const QChar c = parserInput.at(parserPosition);
        if (c == QLatin1Char('!')) {
            ++parserPosition;
            const double n = value;
            if (!Factorial(n, value)) {
                parserOk = false;
                return 0.0;
            }
            // The whole product, exact in binary128 as far as 30!.
            Shadow product = Shadow::Of(1.0);
            for (int i = 2; double(i) <= n; ++i)
                product = ShadowMath::Product(product, Shadow::Of(i));
            parserShadow = product;
            value = ShadowMath::Settle(value, parserShadow);
        } else if (c == QLatin1Char('%')) {
            ++parserPosition;
            const double quotient = value / 100.0;
            QuotientShadow(value, parserShadow, 100.0, Shadow::Of(100.0), quotient, parserShadow);
            value = ShadowMath::Settle(quotient, parserShadow);
        } else {
            break;
        }
    }
    if (!parserOk)
        return value;

    if (parserPosition < parserInput.size() && parserInput.at(parserPosition) == QLatin1Char('^')) {
        ++parserPosition;
        DepthGuard guard(parserDepth);
        if (guard.Exceeded()) {
            parserOk = false;
            return 0.0;
        }
        Shadow baseShadow = parserShadow;
        const double exponent = ParseUnary();
        if (!parserOk)
            return 0.0;
        // A base that is nothing but rounding is zero where the power has no
        // value below it: (0.1 + 0.2 - 0.3)^0.5 is 0, not 2.4e-9.
        if (exponent < 1.0 && value != 0.0 && ShadowMath::Cancelled(baseShadow)) {
            value = 0.0;
            baseShadow = Shadow();
        }
        const double power = std::pow(value, exponent);
        parserShadow = PowerShadow(value, baseShadow, exponent, parserShadow, power);
        value = ShadowMath::Settle(power, parserShadow);
    }
    return value;
}

double MainWindow::ParsePrimary()
{
    SkipSpaces();
    const int length = parserInput.size();

    if (parserPosition < length) {
        const QChar c = parserInput.at(parserPosition);
        if (c == QLatin1Char('(')) {
            ++parserPosition;
            const double value = ParseExpression();
            if (!parserOk)
                return 0.0;
            SkipSpaces();
            if (parserPosition >= length || parserInput.at(parserPosition) != QLatin1Char(')')) {
                parserOk = false;
                return 0.0;
            }
            ++parserPosition;
            return value;
        }

        if (IsNameStart(c)) {
            const int start = parserPosition;
            bool ascii = true;
            while (parserPosition < length && IsNamePart(parserInput.at(parserPosition))) {
                ascii = ascii && parserInput.at(parserPosition).unicode() < 0x80;
                ++parserPosition;
            }
            // An ASCII name is upper-cased into a buffer on the stack and
            // lent to the callee, so a call allocates nothing; other names
            // follow the full Unicode case rules.
            const int nameLength = parserPosition - start;
            char16_t upperCase[MaximumBufferedNameLength];
            QString name;
            if (ascii && nameLength <= MaximumBufferedNameLength) {
                for (int i = 0; i < nameLength; ++i) {
                    const char16_t u = parserInput.at(start + i).unicode();
                    upperCase[i] = u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
                }
                name = QString::fromRawData(reinterpret_cast<const QChar*>(upperCase), nameLength);
            } else {
                name = parserInput.mid(start, nameLength).toUpper();
            }
            SkipSpaces();
            if (name == QLatin1String("PI")) {
                static const Shadow pi{Raw(QuadMath::Pi()), ShadowMath::HalfUnit(Raw(QuadMath::Pi())), Pi,
                                       ShadowMath::SourceOf(u"PI")};
                parserShadow = pi;
                return Pi;
            }
            if (name == QLatin1String("EULER")) {
                static const Shadow e{Raw(QuadMath::Euler()), ShadowMath::HalfUnit(Raw(QuadMath::Euler())), Euler,
                                      ShadowMath::SourceOf(u"EULER")};
                parserShadow = e;
                return Euler;
            }
            if (parserPosition < length && parserInput.at(parserPosition) == QLatin1Char('('))
                return ParseFunction(name);
            parserOk = false;
            return 0.0;
        }
    }

    int position = parserPosition;
    double literal = 0.0;
    bool prefixSeen = false;
    if (ProgrammerMath::TryParseBaseLiteral(parserInput, position, literal, prefixSeen)) {
        parserPosition = position;
        parserShadow = Shadow::Of(literal); // whole numbers only
        return literal;
    }
    if (prefixSeen) {
        parserOk = false;
        return 0.0;
    }

    double value = 0.0;
    bool exact = false;
    const int start = parserPosition;
    if (!TextScan::ReadDecimalNumber(parserInput, parserPosition, value, exact)) {
        parserOk = false;
        return 0.0;
    }
    parserShadow = Shadow::Of(value);
    if (exact)
        return value;
    // A stored value written into the line (ANS, a variable) keeps the
    // shadow it was stored with; a trial value is its double.
    if (!carriedShadows.isEmpty() && IsWrittenValue(parserInput, start, parserPosition)) {
        const auto carried = carriedShadows.constFind(parserInput.mid(start, parserPosition - start));
        if (carried != carriedShadows.cend()) {
            parserShadow = *carried;
            return value;
        }
    }
    if (!trialValueDigits.isEmpty() && IsWrittenValue(parserInput, start, parserPosition)
        && trialValueDigits.contains(QStringView(parserInput).mid(start, parserPosition - start)))
        return value;
    // A typed number that its double does not hold is read again, to
    // binary128's precision, as typed, whatever its count of digits.
    const QStringView typed = QStringView(parserInput).mid(start, parserPosition - start);
    if (!ShadowMath::WrittenConstant(typed, parserShadow) && !ShadowMath::ReadTyped(typed, parserShadow))
        parserShadow = ShadowMath::Rough(value);
    return value;
}

double MainWindow::ParseFunction(QString name)
{
    DepthGuard guard(parserDepth);
    if (guard.Exceeded()) {
        parserOk = false;
        return 0.0;
    }

    const int length = parserInput.size();
    ++parserPosition; // the "("
    SkipSpaces();

    QVarLengthArray<double, BufferedArguments> arguments;
    QVarLengthArray<Shadow, BufferedArguments> shadows;
    if (parserPosition < length && parserInput.at(parserPosition) == QLatin1Char(')')) {
        ++parserPosition;
    } else {
        for (;;) {
            const double argument = ParseExpression();
            if (!parserOk)
                return 0.0;
            arguments.append(argument);
            shadows.append(parserShadow);
            SkipSpaces();
            if (parserPosition >= length) {
                parserOk = false;
                return 0.0;
            }
            const QChar c = parserInput.at(parserPosition);
            if (c == QLatin1Char(',')) {
                ++parserPosition;
                SkipSpaces();
            } else if (c == QLatin1Char(')')) {
                ++parserPosition;
                break;
            } else {
                parserOk = false;
                return 0.0;
            }
        }
    }

    // An argument that is nothing but rounding is zero where the function
    // has no value below it or jumps: SQRT(0.1 + 0.2 - 0.3) is 0, and so is
    // FLOOR(0.3 - 0.1 - 0.2).
    if (IsJumpFunction(name) || (arguments.size() == 1 && IsZeroEdgeFunction(name))) {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            if (!SettleArgument(arguments[i], shadows[i])) {
                parserOk = false;
                return 0.0;
            }
        }
    }
    if (arguments.size() == 1) {
        if (name == QLatin1String("TAN") && NearTangentPole(shadows[0])) {
            evaluationFailure = QStringLiteral("Too close to a pole");
            parserOk = false;
            return 0.0;
        }
    }

    bool ok = true;
    const QList<double> list = BorrowedList(arguments);
    const double value = RunFunction(name, list, ok);
    if (!ok) {
        parserOk = false;
        return 0.0;
    }
    if (!ShadowOfCall(name, list, shadows.constData(), value, parserShadow)) {
        parserOk = false;
        return 0.0;
    }
    return ShadowMath::Settle(value, parserShadow);
}

#include "pad/mainwindow.h"

#include "engine/Functions.h"
#include "engine/ProgrammerMath.h"
#include "engine/Quad.h"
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

bool IsExact(double value, const Shadow& shadow)
{
    return shadow.value == __float128(value);
}

// Within binary128's own rounding of zero: the value is nothing, whatever
// the double says (0.1 + 0.2 - 0.3).
bool IsNoise(double value, const Shadow& shadow)
{
    return Measured{value, shadow}.ShadowIsZero();
}

Shadow SumShadow(double a, const Shadow& sa, double b, const Shadow& sb, double sum)
{
    if (IsExact(a, sa) && IsExact(b, sb)) {
        // TwoSum: the sum's rounding error, exactly.
        const double b1 = sum - a;
        const double error = (a - (sum - b1)) + (b - b1);
        if (error == 0.0)
            return {sum, sum == 0.0 ? 0.0 : std::max(sa.magnitude, sb.magnitude)};
    }
    const Quad shadow = FromRaw(sa.value) + FromRaw(sb.value);
    // Two equal shadows cancel to exactly nothing.
    return {Raw(shadow), shadow == 0 ? 0.0 : std::max(sa.magnitude, sb.magnitude)};
}

Shadow ProductShadow(double a, const Shadow& sa, double b, const Shadow& sb, double product)
{
    const double magnitude = sa.magnitude * std::fabs(b) + std::fabs(a) * sb.magnitude;
    if (IsExact(a, sa) && IsExact(b, sb) && std::fma(a, b, -product) == 0.0)
        return {product, magnitude};
    return {Raw(FromRaw(sa.value) * FromRaw(sb.value)), magnitude};
}

Shadow QuotientShadow(double a, const Shadow& sa, double b, const Shadow& sb, double quotient)
{
    const double divisor = std::fabs(b);
    const double magnitude = (sa.magnitude + std::fabs(a / b) * sb.magnitude) / divisor;
    if (IsExact(a, sa) && IsExact(b, sb) && std::fma(-quotient, b, a) == 0.0)
        return {quotient, magnitude};
    return {Raw(FromRaw(sa.value) / FromRaw(sb.value)), magnitude};
}

Shadow PowerShadow(double a, const Shadow& sa, double b, const Shadow& sb, double power)
{
    // |a^b| (|b| M_a / |a| + |ln a| M_b), each term only where its magnitude
    // is not zero (0 × infinity says nothing).
    double magnitude = 0.0;
    if (sa.magnitude > 0.0)
        magnitude += std::fabs(b) * sa.magnitude / std::fabs(a);
    if (sb.magnitude > 0.0)
        magnitude += std::fabs(std::log(std::fabs(a))) * sb.magnitude;
    magnitude = magnitude > 0.0 ? std::fabs(power) * magnitude : std::fabs(power);
    if (!std::isfinite(magnitude))
        magnitude = std::fabs(power);
    const Quad shadow = boost::multiprecision::pow(FromRaw(sa.value), FromRaw(sb.value));
    if (!boost::multiprecision::isfinite(shadow))
        return {power, magnitude};
    return {Raw(shadow), magnitude};
}

// Whether x, whose shadow is not its double, lies within binary128's rounding
// of an odd multiple of pi/2, where the tangent has its poles. An argument
// that is its double exactly is never at one: pi/2 is irrational, and the
// double's tangent there is the true one (TAN(1e22)).
bool NearTangentPole(double x, const Shadow& shadow)
{
    if (IsExact(x, shadow))
        return false;
    const Quad s = FromRaw(shadow.value);
    const Quad& pi = QuadMath::Pi();
    const Quad k = boost::multiprecision::round(s / pi - Quad(0.5));
    const Quad pole = (2 * k + 1) * (pi / 2);
    return boost::multiprecision::fabs(s - pole) <= Quad(shadow.Noise());
}

} // namespace

Shadow MainWindow::ShadowOfCall(const QString& name, const QList<double>& arguments, const Shadow* shadows,
                                double value)
{
    const qsizetype count = arguments.size();
    switch (ShadowRuleOf(name, count)) {
    case ShadowRule::Taken:
        return Shadow::Of(value);
    case ShadowRule::Decimal: {
        // ROUND with places: the decimal the rounded value stands for.
        const double factor = std::pow(10.0, arguments.at(0));
        const double whole = std::round(arguments.at(1) * factor);
        const Quad shadow = Quad(whole) / boost::multiprecision::pow(Quad(10), Quad(arguments.at(0)));
        return {Raw(shadow), std::fabs(value)};
    }
    case ShadowRule::Unary: {
        Quad shadow;
        if (!WorkShadow(name, {FromRaw(shadows[0].value)}, shadow))
            return Shadow::Of(value);
        const double slope = std::fabs(SlopeOf(name, arguments.at(0)));
        double magnitude = std::fabs(value) + slope * shadows[0].magnitude;
        if (!std::isfinite(magnitude))
            magnitude = std::fabs(value);
        return {Raw(shadow), magnitude};
    }
    case ShadowRule::Worked:
        break;
    }
    QList<Quad> worked;
    worked.reserve(count);
    double magnitude = std::fabs(value);
    for (qsizetype i = 0; i < count; ++i) {
        worked.append(FromRaw(shadows[i].value));
        magnitude = std::max(magnitude, shadows[i].magnitude);
    }
    Quad shadow;
    if (!WorkShadow(name, worked, shadow))
        return Shadow::Of(value);
    return {Raw(shadow), magnitude};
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
        value = sum;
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
        const double operand = ParseUnary();
        if (!parserOk)
            break;
        if (divides) {
            // A divisor that is nothing but rounding (0.1 + 0.2 - 0.3) is zero.
            if (operand == 0.0 || IsNoise(operand, parserShadow)) {
                parserOk = false;
                break;
            }
            const double quotient = value / operand;
            shadow = QuotientShadow(value, shadow, operand, parserShadow, quotient);
            value = quotient;
        } else {
            const double product = value * operand;
            shadow = ProductShadow(value, shadow, operand, parserShadow, product);
            value = product;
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
            Quad product = 1;
            for (int i = 2; double(i) <= n; ++i)
                product *= i;
            parserShadow = {Raw(product), value};
        } else if (c == QLatin1Char('%')) {
            ++parserPosition;
            const double quotient = value / 100.0;
            parserShadow = QuotientShadow(value, parserShadow, 100.0, Shadow::Of(100.0), quotient);
            value = quotient;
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
        if (exponent < 1.0 && value != 0.0 && IsNoise(value, baseShadow)) {
            value = 0.0;
            baseShadow = Shadow();
        }
        const double power = std::pow(value, exponent);
        parserShadow = PowerShadow(value, baseShadow, exponent, parserShadow, power);
        value = power;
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
                parserShadow = {Raw(QuadMath::Pi()), Pi};
                return Pi;
            }
            if (name == QLatin1String("EULER")) {
                parserShadow = {Raw(QuadMath::Euler()), Euler};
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
    // A stored value written into the line (ANS, a variable) keeps the
    // shadow it was stored with.
    if (!carriedShadows.isEmpty() && IsWrittenValue(parserInput, start, parserPosition)) {
        const auto carried = carriedShadows.constFind(parserInput.mid(start, parserPosition - start));
        if (carried != carriedShadows.cend()) {
            parserShadow = *carried;
            return value;
        }
    }
    // A typed number that its double does not hold is read again, to
    // binary128's precision. Seventeen digits are how a double is written
    // into a line (a unit's factor, a trial value): the decimal it stands
    // for is its shortest text, 0.0254 for 0.025399999999999999.
    if (!exact) {
        const QStringView typed = QStringView(parserInput).mid(start, parserPosition - start);
        Quad read;
        bool readOk = false;
        if (TextScan::IsWrittenDouble(typed)) {
            char shortest[32];
            const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
            readOk = written.ec == std::errc() && QuadMath::Read(shortest, written.ptr, read);
        } else {
            readOk = QuadMath::Read(typed, read);
        }
        if (readOk)
            parserShadow.value = Raw(read);
    }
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

    if (arguments.size() == 1) {
        // An argument that is nothing but rounding is zero where the function
        // has no value below it: SQRT(0.1 + 0.2 - 0.3) is 0.
        if (IsZeroEdgeFunction(name) && arguments[0] != 0.0 && IsNoise(arguments[0], shadows[0])) {
            arguments[0] = 0.0;
            shadows[0] = Shadow();
        }
        if (name == QLatin1String("TAN") && NearTangentPole(arguments[0], shadows[0])) {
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
    parserShadow = ShadowOfCall(name, list, shadows.constData(), value);
    return value;
}

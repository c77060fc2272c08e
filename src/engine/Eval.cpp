#include "pad/mainwindow.h"

#include "engine/Functions.h"
#include "engine/ProgrammerMath.h"
#include "engine/RoundingBound.h"
#include "engine/TextScan.h"

#include <QVarLengthArray>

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

// Every rule leaves, beside its value, a bound on its rounding error: how far
// the value may lie from what the text means, counting every rounding made on
// the way. Noise is what rounding put there, not what size went in: 1e15 +
// 0.5 - 1e15 is exactly 0.5, while 0.1 + 0.2 - 0.3 is rounding only. The
// answer's snap and the comparisons read it.
constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double Unbounded = std::numeric_limits<double>::infinity();

using RoundingBound::HalfUnit;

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

// Bounds of the four operations: the operands' bounds passed through, plus
// the operation's own rounding error, which TwoSum and fma give exactly.
double SumBound(double a, double boundA, double b, double boundB, double sum)
{
    const double b1 = sum - a;
    const double error = (a - (sum - b1)) + (b - b1);
    return boundA + boundB + std::fabs(error);
}

double ProductBound(double a, double boundA, double b, double boundB, double product)
{
    const double error = std::fma(a, b, -product);
    return std::fabs(a) * boundB + std::fabs(b) * boundA + boundA * boundB + std::fabs(error);
}

double QuotientBound(double a, double boundA, double b, double boundB, double quotient)
{
    // A divisor that may be zero leaves the quotient unbounded.
    const double divisor = std::fabs(b);
    if (boundB >= divisor)
        return Unbounded;
    const double own = std::fabs(std::fma(-quotient, b, a)) / divisor;
    if (boundA == 0.0 && boundB == 0.0)
        return own;
    return (boundA + std::fabs(quotient) * boundB) / (divisor - boundB) + own;
}

// The largest |f(x') - value| for x' = x - bound and x + bound: how far the
// argument's bound moves the result. A point outside f's domain is replaced by
// the domain's edge at 0 or ±1 where x' has crossed it (SQRT of a noise-sized
// negative is 0); with no such edge the result is unbounded.
template <typename Function>
double Spread(const Function& f, double x, double bound, double value)
{
    double widest = 0.0;
    for (const double direction : {-1.0, 1.0}) {
        // x ± bound rounds, perhaps back to x itself: the point is taken no
        // nearer than the bound.
        double shifted = x + direction * bound;
        if (std::fabs(shifted - x) < bound)
            shifted = std::nextafter(shifted, direction * Unbounded);
        double y = 0.0;
        bool ok = f(shifted, y);
        if (!ok) {
            double edge = 0.0;
            if (std::fabs(x) <= 1.0 && std::fabs(shifted) > 1.0)
                edge = std::copysign(1.0, shifted);
            else if (std::signbit(x) == std::signbit(shifted) && shifted != 0.0)
                return Unbounded;
            ok = f(edge, y);
        }
        if (!ok)
            return Unbounded;
        widest = qMax(widest, std::fabs(y - value));
    }
    return widest;
}

// Functions that iterate to a root and stop within this much of it.
double StoppingTolerance(const QString& name, double value)
{
    if (name == QLatin1String("RATE") || name == QLatin1String("IRR"))
        return 1e-12 * qMax(1.0, std::fabs(value));
    return 0.0;
}

} // namespace

// The bound of a function's value: its own rounding, and each argument's
// bound passed through the function.
double MainWindow::CallBound(const QString& name, const QList<double>& arguments, const double* bounds, double value)
{
    const FunctionTraits traits = TraitsOf(name);
    const FunctionKind kind = traits.kind;
    if (kind == FunctionKind::Decided)
        return 0.0;
    const qsizetype count = arguments.size();
    const bool library = kind == FunctionKind::Library;
    double own = 0.0;
    if (library) {
        own = 2.0 * HalfUnit(value);
    } else if (kind == FunctionKind::Selecting) {
        own = HalfUnit(value);
    } else if (kind == FunctionKind::Summing) {
        // A running sum's rounding, counted exactly step by step.
        double sum = 0.0;
        for (const double argument : arguments) {
            const double next = sum + argument;
            own = SumBound(sum, own, argument, 0.0, next);
            sum = next;
        }
        own += 2.0 * HalfUnit(value);
    } else {
        // Our own multi-step functions subtract, sum and divide their
        // arguments: each step may round by a unit of the largest of them.
        double largest = 0.0;
        for (const double argument : arguments)
            largest = qMax(largest, std::fabs(argument));
        own = double(count + 2) * Epsilon * largest + 2.0 * Epsilon * std::fabs(value) + StoppingTolerance(name, value);
    }

    // Arguments are moved one at a time by their bound. In the function
    // families a bound no wider than a few units of the argument is already
    // inside their own rounding, and a trial would only cost time.
    double passed = 0.0;
    for (qsizetype i = 0; i < count; ++i) {
        const double bound = bounds[i];
        if (!(bound > 0.0))
            continue;
        if (!library && bound <= 4.0 * Epsilon * std::fabs(arguments.at(i)))
            continue;
        if (library && count == 1 && traits.unary) {
            const UnaryFunction& function = *traits.unary;
            passed += Spread([&](double x, double& y) { return ApplyUnaryFunction(function, x, y); }, arguments.at(i),
                             bound, value);
            continue;
        }
        QList<double> moved = arguments;
        passed += Spread(
            [&](double x, double& y) {
                moved[i] = x;
                bool ok = true;
                y = RunFunction(name, moved, ok);
                return ok && std::isfinite(y);
            },
            arguments.at(i), bound, value);
    }
    return own + passed;
}

double MainWindow::Eval(const QString& expression, bool& ok)
{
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
    // Arithmetic on a bound that has grown past every double says nothing.
    evaluatedBound = std::isnan(parserBound) ? Unbounded : parserBound;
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
    double bound = parserBound;
    while (parserOk) {
        SkipSpaces();
        if (parserPosition >= parserInput.size())
            break;
        const QChar c = parserInput.at(parserPosition);
        if (c != QLatin1Char('+') && c != QLatin1Char('-'))
            break;
        ++parserPosition;
        const double term = c == QLatin1Char('+') ? ParseTerm() : -ParseTerm();
        const double sum = value + term;
        bound = SumBound(value, bound, term, parserBound, sum);
        value = sum;
    }
    parserBound = bound;
    return value;
}

double MainWindow::ParseTerm()
{
    double value = ParseUnary();
    double bound = parserBound;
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
            if (operand == 0.0) {
                parserOk = false;
                break;
            }
            const double quotient = value / operand;
            bound = QuotientBound(value, bound, operand, parserBound, quotient);
            value = quotient;
        } else {
            const double product = value * operand;
            bound = ProductBound(value, bound, operand, parserBound, product);
            value = product;
        }
    }
    parserBound = bound;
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
    return negate ? -value : value;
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
            if (!Factorial(value, value)) {
                parserOk = false;
                return 0.0;
            }
            // Whole products are exact up to 2^53; past it each of at most
            // 170 factors rounds once.
            parserBound = value > 0x1p53 ? 170.0 * Epsilon * value : 0.0;
        } else if (c == QLatin1Char('%')) {
            ++parserPosition;
            const double quotient = value / 100.0;
            parserBound = QuotientBound(value, parserBound, 100.0, 0.0, quotient);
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
        const double baseBound = parserBound;
        const double exponent = ParseUnary();
        if (!parserOk)
            return 0.0;
        const double exponentBound = parserBound;
        const double power = std::pow(value, exponent);
        const auto raise = [](double x, double y, double& result) {
            result = std::pow(x, y);
            return !std::isnan(result);
        };
        double bound = 2.0 * HalfUnit(power);
        if (baseBound > 0.0) {
            bound +=
                Spread([&](double x, double& result) { return raise(x, exponent, result); }, value, baseBound, power);
        }
        if (exponentBound > 0.0) {
            bound += Spread([&](double y, double& result) { return raise(value, y, result); }, exponent, exponentBound,
                            power);
        }
        parserBound = bound;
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
                parserBound = HalfUnit(Pi);
                return Pi;
            }
            if (name == QLatin1String("EULER")) {
                parserBound = HalfUnit(Euler);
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
        parserBound = 0.0; // whole numbers only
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
    parserBound = exact ? 0.0 : HalfUnit(value);
    // A stored value written into the line (ANS, a variable) keeps the bound
    // it was stored with.
    if (!carriedBounds.isEmpty() && IsWrittenValue(parserInput, start, parserPosition)) {
        const auto carried = carriedBounds.constFind(parserInput.mid(start, parserPosition - start));
        if (carried != carriedBounds.cend())
            parserBound = *carried;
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
    QVarLengthArray<double, BufferedArguments> bounds;
    if (parserPosition < length && parserInput.at(parserPosition) == QLatin1Char(')')) {
        ++parserPosition;
    } else {
        for (;;) {
            const double argument = ParseExpression();
            if (!parserOk)
                return 0.0;
            arguments.append(argument);
            bounds.append(parserBound);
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

    bool ok = true;
    const QList<double> list = BorrowedList(arguments);
    const double value = RunFunction(name, list, ok);
    if (!ok) {
        parserOk = false;
        return 0.0;
    }
    parserBound = CallBound(name, list, bounds.constData(), value);
    return value;
}

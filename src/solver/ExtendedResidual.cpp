/*
 * Reads each side of an equation into one shared postfix program with a recursive-descent reader,
 * then evaluates that program in long double. Read splits the equation at its '=', reads the left
 * side and then the right into the same instruction list, and appends a Subtract so the program
 * leaves left minus right. Residual runs the program on a stack over the unknowns' values.
 * Alongside each value it carries a magnitude, the size of the terms the value came from. An empty
 * program is the only sign that nothing was read.
 */
#include "solver/ExtendedResidual.h"

#include "engine/TextScan.h"
#include "pad/mainwindow.h"
#include "solver/Residuals.h"

#include <charconv>
#include <cmath>
#include <string>

using TextScan::IsAsciiDigit;
using TextScan::IsAsciiLetter;

// Reads one side as the engine's parser does (the same levels, the same
// implicit products, a sign looser than a power) into postfix instructions.
class ExtendedReader
{
public:
    using Op = ExtendedEquation::Op;

    // The reader appends to out without clearing it, so both sides of an equation can be read into
    // one vector in turn; text, names and out are held by reference and must outlive the reader.
    ExtendedReader(const QString& source, const QList<QString>& unknowns,
                   std::vector<ExtendedEquation::Instruction>& out)
        : text(source)
        , names(unknowns)
        , program(out)
    {}

    // True only when the whole text formed one expression: a read that stops early, as at the
    // stray ')' in "X)", leaves position short of the end and fails.
    bool ReadWhole()
    {
        Expression();
        SkipSpaces();
        return ok && position == text.size();
    }

private:
    void SkipSpaces()
    {
        while (position < text.size() && text.at(position).isSpace())
            ++position;
    }

    bool AtEnd() const { return position >= text.size(); }
    QChar Next() const { return text.at(position); }
    // Operators carry no unknown index and no number; only Number and Unknown instructions use
    // those fields.
    void Emit(Op op) { program.push_back({op, 0, 0.0L}); }

    // Steps over c after any blanks; false, failing the read, when it is
    // not there.
    bool Expect(QChar c)
    {
        SkipSpaces();
        if (!ok || AtEnd() || Next() != c) {
            ok = false;
            return false;
        }
        ++position;
        return true;
    }

    // Lowest level, left-associative sums, each operator emitted after both its operands, so
    // "A-B+C" becomes A B Subtract C Add. The depth guard bounds the recursion through brackets
    // and function arguments by failing the read.
    void Expression()
    {
        TextScan::DepthGuard guard(depth);
        if (guard.Exceeded()) {
            ok = false;
            return;
        }
        Term();
        while (ok) {
            SkipSpaces();
            if (AtEnd() || (Next() != QLatin1Char('+') && Next() != QLatin1Char('-')))
                return;
            const Op op = Next() == QLatin1Char('+') ? Op::Add : Op::Subtract;
            ++position;
            Term();
            Emit(op);
        }
    }

    // Besides * and /, a bracket, a letter or '_' directly after an operand starts an implicit
    // product, so "2X" and "3(X+1)" read as multiplications; a non-ASCII letter also continues the
    // product, but the read then fails at it.
    void Term()
    {
        Unary();
        while (ok) {
            SkipSpaces();
            if (AtEnd())
                return;
            const QChar c = Next();
            Op op = Op::Multiply;
            if (c == QLatin1Char('*')) {
                ++position;
            } else if (c == QLatin1Char('/')) {
                op = Op::Divide;
                ++position;
            } else if (!(c == QLatin1Char('(') || IsAsciiLetter(c) || c == QLatin1Char('_')
                         || (c.unicode() >= 0x80 && c.isLetter()))) {
                return;
            }
            Unary();
            Emit(op);
        }
    }

    // Any run of signs folds into one parity flag: "--X" and "-+-X" emit no Negate, "-X" one. The
    // Negate is emitted after Power, so "-X^2" is the negation of X^2.
    void Unary()
    {
        bool negate = false;
        for (;;) {
            SkipSpaces();
            if (AtEnd()) {
                ok = false;
                return;
            }
            const QChar c = Next();
            if (c != QLatin1Char('+') && c != QLatin1Char('-'))
                break;
            negate = negate != (c == QLatin1Char('-'));
            ++position;
        }
        Power();
        if (negate)
            Emit(Op::Negate);
    }

    // The exponent is read through Unary, which reads its own power in turn, so "2^3^2" groups as
    // 2^(3^2) and "2^-1" keeps its sign; the depth guard bounds that chain.
    void Power()
    {
        Primary();
        if (!ok)
            return;
        SkipSpaces();
        if (AtEnd() || Next() != QLatin1Char('^'))
            return;
        ++position;
        TextScan::DepthGuard guard(depth);
        if (guard.Exceeded()) {
            ok = false;
            return;
        }
        Unary();
        Emit(Op::Power);
    }

    void Primary()
    {
        SkipSpaces();
        if (AtEnd()) {
            ok = false;
            return;
        }
        const QChar c = Next();
        if (c == QLatin1Char('(')) {
            ++position;
            Expression();
            Expect(QLatin1Char(')'));
            return;
        }
        if (IsAsciiLetter(c)) {
            Name();
            return;
        }
        // Anything that is not a bracket or an ASCII letter is tried as a number, so a stray
        // symbol fails there with no digits.
        Number();
    }

    // An unknown or a call of one of the functions read here: every other
    // name (a constant, another function, a stored variable, a word) is the
    // engine's to read.
    void Name()
    {
        const int start = position;
        while (!AtEnd() && (IsAsciiLetter(Next()) || IsAsciiDigit(Next()) || Next() == QLatin1Char('_')))
            ++position;
        // A name running into a non-ASCII character is not matched here; the read fails and the
        // equation stays with the engine.
        if (!AtEnd() && Next().unicode() >= 0x80) {
            ok = false;
            return;
        }
        const QStringView name = QStringView(text).mid(start, position - start);
        // Unknowns are matched before the functions, so an unknown named LN reads as that unknown
        // rather than a call; the first matching index is emitted.
        for (int i = 0; i < names.size(); ++i) {
            if (name.compare(names.at(i), Qt::CaseInsensitive) == 0) {
                program.push_back({Op::Unknown, i, 0.0L});
                return;
            }
        }
        static const struct
        {
            const char* name;
            Op op;
        } functions[] = {{"LN", Op::Ln}, {"LOG", Op::Log}, {"EXP", Op::Exp}, {"SQRT", Op::Sqrt}};
        for (const auto& function : functions) {
            if (name.compare(QLatin1String(function.name), Qt::CaseInsensitive) != 0)
                continue;
            // A function name must be followed by a bracketed argument: "LN X" fails the read.
            if (!Expect(QLatin1Char('(')))
                return;
            Expression();
            if (Expect(QLatin1Char(')')))
                Emit(function.op);
            return;
        }
        ok = false;
    }

    // Digits with at most one point, then an exponent when digits follow the
    // e; ASCII only. A zero followed by a letter may be a base literal.
    void Number()
    {
        // For example "1.5e-3" collects "1.5" and then "e-3". An e with no digits after it is left
        // unread, so with an unknown E, "2E" reads as 2 times E.
        std::string digits;
        bool point = false;
        while (!AtEnd() && (IsAsciiDigit(Next()) || (Next() == QLatin1Char('.') && !point))) {
            point = point || Next() == QLatin1Char('.');
            digits += char(Next().unicode());
            ++position;
        }
        // No digits at all, or a lone point, fails the read.
        if (digits.empty() || digits == ".") {
            ok = false;
            return;
        }
        if (!AtEnd() && (Next() == QLatin1Char('e') || Next() == QLatin1Char('E'))) {
            int q = position + 1;
            std::string exponent = "e";
            if (q < text.size() && (text.at(q) == QLatin1Char('+') || text.at(q) == QLatin1Char('-')))
                exponent += char(text.at(q++).unicode());
            const int exponentDigits = q;
            while (q < text.size() && IsAsciiDigit(text.at(q)))
                exponent += char(text.at(q++).unicode());
            if (q > exponentDigits) {
                digits += exponent;
                position = q;
            }
        }
        // A bare 0 followed by a letter fails so the engine reads that literal; "0.5X" and "10X"
        // still read as products.
        if (digits == "0" && !AtEnd() && IsAsciiLetter(Next())) {
            ok = false;
            return;
        }
        long double value = 0.0L;
        // from_chars must consume the whole string and give a finite value; an out-of-range
        // decimal fails the read.
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (read.ec != std::errc() || read.ptr != digits.data() + digits.size() || !std::isfinite(value)) {
            ok = false;
            return;
        }
        program.push_back({Op::Number, 0, value});
    }

    const QString& text;
    const QList<QString>& names;
    std::vector<ExtendedEquation::Instruction>& program;
    int position = 0;
    int depth = 0;
    // Once false it stays false. Instructions emitted after a failure do no harm, because Read
    // drops the whole vector when ReadWhole fails.
    bool ok = true;
};

namespace {

// A value on the evaluation stack with the size of the terms it came from.
template <typename Value>
struct Entry
{
    Value value;
    // Summed over additions and subtractions, multiplied over products: the scale against which
    // the rounding of value is judged.
    long double magnitude;
};

long double Plain(long double value)
{
    return value;
}

long double Add(long double a, long double b)
{
    return a + b;
}
long double Negate(long double a)
{
    return -a;
}
long double Multiply(long double a, long double b)
{
    return a * b;
}
// A zero divisor fails the whole evaluation rather than producing an infinity.
bool Divide(long double a, long double b, long double& result)
{
    if (b == 0.0L)
        return false;
    result = a / b;
    return true;
}
// A negative base with a fractional exponent yields NaN here, which Run's finiteness check after
// the step rejects.
bool Power(long double a, long double b, long double& result)
{
    result = std::pow(a, b);
    return true;
}
// A function's value and its slope at a, in the engine's
// domain (LN and LOG of positive numbers only, SQRT of no negative one).
bool Apply(ExtendedEquation::Op op, long double a, long double& value, long double& first)
{
    using Op = ExtendedEquation::Op;
    constexpr long double Ln10 = 2.302585092994045684017991454684364208L;
    switch (op) {
    case Op::Ln:
    case Op::Log: {
        if (!(a > 0.0L))
            return false;
        // LOG's slope is 1/(a ln 10) and LN's is 1/a; at a = 100, LOG gives 2 with slope about
        // 0.00434.
        const long double scale = op == Op::Log ? 1.0L / Ln10 : 1.0L;
        value = op == Op::Log ? std::log10(a) : std::log(a);
        first = scale / a;
        return true;
    }
    case Op::Exp:
        value = std::exp(a);
        first = value;
        return std::isfinite(value);
    case Op::Sqrt:
        if (a < 0.0L)
            return false;
        value = std::sqrt(a);
        first = 0.5L / value;
        return true;
    default:
        return false;
    }
}

// Trace for "2X = 6" at X = 4: the program 2 X Multiply 6 Subtract builds {2,2} and {4,4},
// multiplies them to {8,8}, then subtracts {6,6} to give residual 2 with magnitude 8 + 6 = 14.
template <typename Value, typename MakeUnknown>
bool Run(const std::vector<ExtendedEquation::Instruction>& program, MakeUnknown unknown, Value& result,
         long double& magnitude)
{
    using Op = ExtendedEquation::Op;
    std::vector<Entry<Value>> stack;
    stack.reserve(program.size());
    for (const auto& instruction : program) {
        if (instruction.op == Op::Number) {
            stack.push_back({Value{instruction.number}, std::fabs(instruction.number)});
            continue;
        }
        if (instruction.op == Op::Unknown) {
            const Value value = unknown(instruction.unknown);
            stack.push_back({value, std::fabs(Plain(value))});
            continue;
        }
        if (instruction.op == Op::Negate) {
            // Negation changes the value but not the magnitude.
            stack.back().value = Negate(stack.back().value);
            continue;
        }
        if (instruction.op == Op::Ln || instruction.op == Op::Log || instruction.op == Op::Exp
            || instruction.op == Op::Sqrt) {
            Entry<Value>& argument = stack.back();
            Value applied{};
            long double slope = 0.0L;
            // An argument outside the function's domain ends the evaluation. For LN at argument 2
            // with magnitude 5, the slope is 0.5 and the magnitude becomes max(0.693, 2.5) = 2.5.
            if (!Apply(instruction.op, argument.value, applied, slope))
                return false;
            // The rounding of the argument, carried through the slope.
            argument.magnitude = std::fmax(std::fabs(Plain(applied)), std::fabs(slope) * argument.magnitude);
            argument.value = applied;
            continue;
        }
        // A binary operator pops its right operand and overwrites the left one in place; a program
        // built by Read always leaves two entries here.
        const Entry<Value> right = stack.back();
        stack.pop_back();
        Entry<Value>& left = stack.back();
        switch (instruction.op) {
        case Op::Add:
            left = {Add(left.value, right.value), left.magnitude + right.magnitude};
            break;
        case Op::Subtract:
            left = {Add(left.value, Negate(right.value)), left.magnitude + right.magnitude};
            break;
        case Op::Multiply:
            left = {Multiply(left.value, right.value), left.magnitude * right.magnitude};
            break;
        case Op::Divide: {
            Value quotient{};
            if (!Divide(left.value, right.value, quotient))
                return false;
            // The quotient's size is the dividend's size over the divisor's actual value: 6/3 with
            // sizes 6 and 3 gives 2.
            left = {quotient, left.magnitude / std::fabs(Plain(right.value))};
            break;
        }
        case Op::Power: {
            Value power{};
            if (!Power(left.value, right.value, power))
                return false;
            const long double exponent = Plain(right.value);
            // A positive exponent raises the base's size to that power. A zero or negative
            // exponent falls back to the power's own value, so X^-1 at X = 4 has size 0.25.
            const long double size = exponent > 0.0L ? std::pow(left.magnitude, exponent) : 0.0L;
            left = {power, std::fmax(size, std::fabs(Plain(power)))};
            break;
        }
        default:
            return false;
        }
        // Each binary step must stay finite, which catches overflow and the NaN from pow.
        if (!std::isfinite(Plain(left.value)))
            return false;
    }
    // A well-formed program leaves exactly one entry; any other count fails.
    if (stack.size() != 1)
        return false;
    result = stack.back().value;
    magnitude = stack.back().magnitude;
    return std::isfinite(Plain(result)) && std::isfinite(magnitude);
}

} // namespace

// The program is cleared first, so a failed read leaves IsRead false. "X+1 = 3" becomes X 1 Add 3
// Subtract, which leaves left minus right.
bool ExtendedEquation::Read(const QString& equation, const QList<QString>& names)
{
    program.clear();
    QString lhs;
    QString rhs;
    if (!SplitEquationSides(equation, lhs, rhs))
        return false;
    std::vector<Instruction> read;
    ExtendedReader left(lhs, names, read);
    if (!left.ReadWhole())
        return false;
    ExtendedReader right(rhs, names, read);
    if (!right.ReadWhole())
        return false;
    read.push_back({Op::Subtract, 0, 0.0L});
    program = std::move(read);
    return true;
}

// False for an unread equation. values is indexed by each Unknown instruction's index, so it needs
// an entry for every name passed to Read.
bool ExtendedEquation::Residual(const long double* values, long double& residual, long double& magnitude) const
{
    return IsRead()
        && Run<long double>(
               program, [values](int i) { return values[i]; }, residual, magnitude);
}

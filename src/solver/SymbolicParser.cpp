/*
 * Reads the text of SIMPLIFY and ISOLATE into SimplifyNode trees by recursive descent.
 * ParseExpression takes + and -, ParseTerm takes *, / and implicit products, ParseUnary takes
 * signs and ^, and ParsePrimary takes brackets, numbers and names. All levels share the parser's
 * position, its ok flag, a nesting depth and a node count. Fail clears ok, and each level returns
 * as soon as ok is false or a part comes back null. Nesting and size limits mark the current
 * SymbolicBudget as too large, so a caller can tell them apart from plain syntax errors.
 */
#include "solver/SymbolicParser.h"

#include "editing/SyntaxCatalog.h"
#include "engine/Functions.h"
#include "engine/TextScan.h"
#include "pad/mainwindow.h"
#include "solver/SimplifyRules.h"

using Kind = SimplifyNodeType;
using TextScan::IsAsciiDigit;
using TextScan::IsAsciiLetter;
using TextScan::IsDecimalDigit;

namespace {

bool IsOtherLetter(QChar c)
{
    // Any non-ASCII letter may start a name, so names written in other scripts read as variables.
    return c.unicode() >= 0x80 && c.isLetter();
}

bool StartsName(QChar c)
{
    return IsAsciiLetter(c) || IsOtherLetter(c) || c == QLatin1Char('_');
}

bool ContinuesName(QChar c)
{
    // Below 0x80 only ASCII letters, digits and underscore continue a name. Above it any Unicode
    // letter or number does.
    if (c.unicode() < 0x80)
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == QLatin1Char('_');
    return c.isLetterOrNumber();
}

bool StartsImplicitProduct(QChar c)
{
    // A number, point, bracket or name right after a factor is multiplied in. 2x is 2*x, x (y) is
    // x*y, and a name other than a known call, followed by "(", is that name times the bracket.
    return IsDecimalDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('(') || StartsName(c);
}

// Grows the depth for as long as one grammar level is being read.
class NestingLevel
{
public:
    // The depth is raised on entry and lowered by the destructor, so every return path restores
    // it. Copying is deleted because a copy would lower it twice.
    explicit NestingLevel(int& counter) : depth(counter) { ++depth; }
    ~NestingLevel() { --depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool TooDeep() const { return depth > SymbolicBudget::MaximumNesting; }

private:
    int& depth;
};

// The functions the grammar reads as calls.
const QStringList& KnownFunctions()
{
    // These are the five names FoldFunction can fold.
    static const QStringList functions = {QStringLiteral("SIN"), QStringLiteral("COS"), QStringLiteral("TAN"),
                                          QStringLiteral("SQRT"), QStringLiteral("ABS")};
    return functions;
}

} // namespace

QSet<QString> UnreadableCalls(const QList<QString>& userFunctions)
{
    // Built once, on first use. It holds the catalogue functions that answer a call of one
    // argument, except the five known ones.
    static const QSet<QString> catalogue = [] {
        QSet<QString> names;
        for (const MainWindow::CalculatorSyntaxItem& item : BuiltInCalculatorSyntaxItems()) {
            const QString name = item.name.toUpper();
            if (item.isFunction && !KnownFunctions().contains(name) && AnswersCallOfOneArgument(name))
                names.insert(name);
        }
        // Functions of other calculators that a line may still hold; read as
        // products they would give wrong answers just the same.
        for (const char* name : {"SINH", "COSH", "TANH", "ASINH", "ACOSH", "ATANH", "CBRT", "LOG2", "LOG10"})
            names.insert(QLatin1String(name));
        return names;
    }();
    // User names are upper-cased so that they match the upper-case name ParseName looks up.
    QSet<QString> names = catalogue;
    for (const QString& name : userFunctions)
        names.insert(name.toUpper());
    return names;
}

int FindTopLevelEquals(const QString& text)
{
    // depth counts open brackets, so an "=" inside brackets is skipped. For "f(x=1)=2" the result
    // is 6. A ")" with nothing open, a second top-level "=", or brackets still open at the end all
    // give -2.
    int depth = 0;
    int found = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0)
                return -2;
            --depth;
        } else if (c == QLatin1Char('=') && depth == 0) {
            if (found >= 0)
                return -2;
            found = i;
        }
    }
    return depth == 0 ? found : -2;
}

void SimplifyParser::SkipSpaces()
{
    while (position < text.size() && text.at(position).isSpace())
        ++position;
}

SimplifyNodePtr SimplifyParser::Fail()
{
    ok = false;
    return {};
}

SimplifyNodePtr SimplifyParser::Made(SimplifyNodePtr node)
{
    // Every node the parser makes is counted here. Passing MaximumNodes fails the parse and marks
    // the budget too large.
    if (++nodes > SymbolicBudget::MaximumNodes) {
        SymbolicBudget::Current().tooLarge = true;
        return Fail();
    }
    return node;
}

SimplifyNodePtr SimplifyParser::ParseExpression()
{
    SimplifyNodePtr result = ParseTerm();
    if (!ok)
        return result;
    // Each new term becomes the right child of the sum read so far, so a - b - c is
    // Subtract(Subtract(a, b), c).
    while (ok) {
        SkipSpaces();
        if (position >= text.size())
            return result;
        const QChar c = text.at(position);
        if (c != QLatin1Char('+') && c != QLatin1Char('-'))
            return result;
        ++position;
        SimplifyNodePtr term = ParseTerm();
        if (!term)
            return Fail();
        result = Made(MakeBinary(c == QLatin1Char('+') ? Kind::Add : Kind::Subtract, result, term));
    }
    return result;
}

SimplifyNodePtr SimplifyParser::ParseTerm()
{
    SimplifyNodePtr result = ParseUnary();
    if (!ok)
        return result;
    while (ok) {
        SkipSpaces();
        if (position >= text.size())
            return result;
        const QChar c = text.at(position);
        // An implicit product does not move position, so the factor is read starting at the
        // character that was seen.
        Kind kind = Kind::Multiply;
        if (c == QLatin1Char('*') || c == QLatin1Char('/')) {
            ++position;
            if (c == QLatin1Char('/'))
                kind = Kind::Divide;
        } else if (!StartsImplicitProduct(c)) {
            return result;
        }
        SimplifyNodePtr factor = ParseUnary();
        if (!factor)
            return Fail();
        result = Made(MakeBinary(kind, result, factor));
    }
    return result;
}

SimplifyNodePtr SimplifyParser::ParseUnary()
{
    // Each sign, exponent and bracket passes through here, so this limit bounds the recursion of
    // the whole grammar.
    NestingLevel level(depth);
    if (level.TooDeep()) {
        SymbolicBudget::Current().tooLarge = true;
        return Fail();
    }
    SkipSpaces();
    if (position >= text.size())
        return Fail();
    const QChar c = text.at(position);
    // A unary plus makes no node.
    if (c == QLatin1Char('+')) {
        ++position;
        return ParseUnary();
    }
    if (c == QLatin1Char('-')) {
        ++position;
        SimplifyNodePtr operand = ParseUnary();
        if (!operand)
            return Fail();
        return Made(MakeUnary(Kind::Negate, operand));
    }

    SimplifyNodePtr primary = ParsePrimary();
    if (!ok || !primary)
        return Fail();
    SkipSpaces();
    if (position < text.size() && text.at(position) == QLatin1Char('^')) {
        ++position;
        // The exponent is read by ParseUnary, so ^ groups to the right and may carry a sign. 2^3^2
        // is 2^(3^2) and 2^-1 is read. A leading minus takes the power with it, so -x^2 is -(x^2).
        SimplifyNodePtr exponent = ParseUnary();
        if (!exponent)
            return Fail();
        return Made(MakeBinary(Kind::Power, primary, exponent));
    }
    return primary;
}

SimplifyNodePtr SimplifyParser::ParsePrimary()
{
    // ParseUnary has already checked that position is inside the text.
    const QChar c = text.at(position);
    if (c == QLatin1Char('(')) {
        ++position;
        SimplifyNodePtr inner = ParseExpression();
        if (!ok)
            return Fail();
        SkipSpaces();
        if (position >= text.size() || text.at(position) != QLatin1Char(')'))
            return Fail();
        ++position;
        // Brackets make no node; the grouping lives only in the shape of the tree.
        return inner;
    }
    if (IsDecimalDigit(c) || c == QLatin1Char('.'))
        return ParseNumber();
    if (StartsName(c))
        return ParseName();
    return Fail();
}

SimplifyNodePtr SimplifyParser::ParseNumber()
{
    // Digits of every script are taken, so they are converted by their value.
    QString number;
    bool pointTaken = false;
    bool exponentTaken = false;
    while (position < text.size()) {
        const QChar c = text.at(position);
        if (IsDecimalDigit(c)) {
            number += QChar(u'0' + c.digitValue());
        } else if (c == QLatin1Char('.') && !pointTaken && !exponentTaken) {
            pointTaken = true;
            number += c;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exponentTaken) {
            exponentTaken = true;
            number += c;
            if (position + 1 < text.size()
                && (text.at(position + 1) == QLatin1Char('+') || text.at(position + 1) == QLatin1Char('-'))) {
                ++position;
                number += text.at(position);
            }
        } else {
            break;
        }
        ++position;
    }
    SymbolicValue value;
    if (!ReadSymbolicNumber(number, value))
        return Fail();
    return Made(MakeNumber(value));
}

SimplifyNodePtr SimplifyParser::ParseName()
{
    const int start = position;
    ++position;
    while (position < text.size() && ContinuesName(text.at(position)))
        ++position;
    const QString name = text.mid(start, position - start);
    SkipSpaces();
    const QString upper = name.toUpper();
    // Spaces are skipped first, so "sin (x)" is still a call.
    const bool call = position < text.size() && text.at(position) == QLatin1Char('(');
    // Refused names are checked before the five known ones, so a user function named SIN fails the
    // parse rather than being folded.
    if (call && refusedCalls.contains(upper))
        return Fail();
    if (call && KnownFunctions().contains(upper)) {
        ++position;
        SimplifyNodePtr argument = ParseExpression();
        if (!ok)
            return Fail();
        SkipSpaces();
        if (position >= text.size() || text.at(position) != QLatin1Char(')'))
            return Fail();
        ++position;
        return Made(MakeFunction(upper, argument));
    }
    // The variable keeps its typed case; keys and leaf texts upper-case it later.
    return Made(MakeVariable(name));
}

bool ParseWholeExpression(const QString& text, SimplifyNodePtr& tree, const QSet<QString>& unreadableCalls)
{
    // Checked before any recursion starts, and reported as the size limit rather than as a syntax
    // error.
    if (TextScan::TooDeeplyNested(text)) {
        SymbolicBudget::Current().tooLarge = true;
        return false;
    }
    SimplifyParser parser(text, unreadableCalls);
    SimplifyNodePtr read = parser.ParseExpression();
    if (!parser.ok || !read)
        return false;
    parser.SkipSpaces();
    // Text left over, such as the second ")" of "(a))", fails the whole read.
    if (parser.position < parser.text.size())
        return false;
    tree = std::move(read);
    return true;
}

bool ParseSymbolicExpression(const QString& text, SimplifyNodePtr& node, const QSet<QString>& unreadableCalls)
{
    SimplifyNodePtr tree;
    if (!ParseWholeExpression(text, tree, unreadableCalls))
        return false;
    // node is set even when the budget then fails, so callers must go by the return value.
    node = SimplifyNodeTree(tree, false);
    return !SymbolicBudget::Current().Failed();
}

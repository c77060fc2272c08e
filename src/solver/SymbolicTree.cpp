/*
 * Builds, compares, hashes, prints and measures SimplifyNode trees, and keeps the per-thread
 * SymbolicBudget that meters work and flags numbers out of double range. Every walk uses an
 * explicit stack, and so does the node destructor, so trees of any depth cost no call-stack depth.
 * A key spells out the kind, leaf text and children of a tree. KeyReader streams that spelling to
 * order trees in CompareNodeKeys. SameTree and NodeKeyHash follow the same structure without
 * building text. NodeToText prints with the fewest brackets that still read back as the same tree,
 * and each walk spends from the current budget.
 */
#include "solver/SymbolicTree.h"

#include "engine/Format.h"

#include <QHash>

#include <cmath>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

using Kind = SimplifyNodeType;

namespace {

// The innermost live budget on this thread. Each budget links to the one it replaced, so budgets
// must end in the reverse order of their creation.
thread_local SymbolicBudget* activeBudget = nullptr;

bool IsLeaf(Kind kind)
{
    return kind == Kind::Number || kind == Kind::Variable;
}

// Functions and negations keep their one operand in left; right stays null.
bool HasLeftOnly(Kind kind)
{
    return kind == Kind::Function || kind == Kind::Negate;
}

// Printing asks for one more than a level (11, 21, 31, 41) to force brackets on an operand at that
// level. Leaves, at 50, are never bracketed by precedence.
int Precedence(Kind kind)
{
    switch (kind) {
    case Kind::Add:
    case Kind::Subtract:
        return 10;
    case Kind::Multiply:
    case Kind::Divide:
        return 20;
    case Kind::Negate:
        return 30;
    case Kind::Power:
        return 40;
    default:
        return 50;
    }
}

// Leaves get a prefix followed by their text. Other kinds open with a name and "(", and Expand
// closes them. x + 2*y is keyed "ADD(V:X,MUL(N:2,V:Y))", and since N sorts before V, numbers order
// before variables.
const QString& KeyOpening(Kind kind)
{
    static const QString number = QStringLiteral("N:");
    static const QString variable = QStringLiteral("V:");
    static const QString function = QStringLiteral("F:");
    static const QString add = QStringLiteral("ADD(");
    static const QString subtract = QStringLiteral("SUB(");
    static const QString multiply = QStringLiteral("MUL(");
    static const QString divide = QStringLiteral("DIV(");
    static const QString power = QStringLiteral("POW(");
    static const QString negate = QStringLiteral("NEG(");
    switch (kind) {
    case Kind::Number:
        return number;
    case Kind::Variable:
        return variable;
    case Kind::Function:
        return function;
    case Kind::Add:
        return add;
    case Kind::Subtract:
        return subtract;
    case Kind::Multiply:
        return multiply;
    case Kind::Divide:
        return divide;
    case Kind::Power:
        return power;
    case Kind::Negate:
        break;
    }
    return negate;
}

const QString& OpeningParenthesis()
{
    static const QString text = QStringLiteral("(");
    return text;
}

const QString& ClosingParenthesis()
{
    static const QString text = QStringLiteral(")");
    return text;
}

const QString& Comma()
{
    static const QString text = QStringLiteral(",");
    return text;
}

// Produces the key text of a tree one character at a time from an explicit
// stack, so that keys of deep trees are compared without recursion and
// usually after a few characters.
class KeyReader
{
public:
    explicit KeyReader(const SimplifyNode* root)
    {
        if (root)
            pending.push_back({root, nullptr});
    }

    bool Next(QChar& c)
    {
        // Text items become the current piece and node items expand into more items, until a
        // character is available or the stack is empty.
        while (position >= length) {
            if (pending.empty())
                return false;
            const Item item = pending.back();
            pending.pop_back();
            if (item.text) {
                piece = item.text->constData();
                length = item.text->size();
                position = 0;
            } else {
                Expand(item.node);
            }
        }
        c = piece[position++];
        return true;
    }

private:
    struct Item
    {
        const SimplifyNode* node;
        const QString* text;
    };

    void PushText(const QString& text) { pending.push_back({nullptr, &text}); }
    void PushNode(const SimplifyNode* node)
    {
        if (node)
            pending.push_back({node, nullptr});
    }

    // Pushes the pieces of one node in reverse, so they come out in order.
    void Expand(const SimplifyNode* node)
    {
        // Spent for each node expanded, so a long comparison counts against the budget.
        SymbolicBudget::Current().Spend();
        const Kind kind = node->type;
        if (IsLeaf(kind)) {
            PushText(node->LeafText());
        } else if (kind == Kind::Function) {
            PushText(ClosingParenthesis());
            PushNode(node->left.get());
            PushText(OpeningParenthesis());
            PushText(node->LeafText());
        } else if (kind == Kind::Negate) {
            PushText(ClosingParenthesis());
            PushNode(node->left.get());
        } else {
            PushText(ClosingParenthesis());
            PushNode(node->right.get());
            PushText(Comma());
            PushNode(node->left.get());
        }
        PushText(KeyOpening(kind));
    }

    std::vector<Item> pending;
    const QChar* piece = nullptr;
    qsizetype length = 0;
    qsizetype position = 0;
};

// A negation printed bare binds only its first factor: as the right operand
// of * or /, A/-B*C would read as (A/-B)*C.
bool NegatesProduct(const SimplifyNode* node)
{
    if (!node || node->type != Kind::Negate)
        return false;
    while (node && node->type == Kind::Negate)
        node = node->left.get();
    return node && (node->type == Kind::Multiply || node->type == Kind::Divide);
}

// A product on the right of * that starts with a negation, as A*(-B*C) reads
// back: printed bare it would read as (A*-B)*C, and print without the
// parentheses the first print had.
bool StartsWithNegation(const SimplifyNode* node)
{
    if (!node || (node->type != Kind::Multiply && node->type != Kind::Divide))
        return false;
    // Only the left spine is followed, because the leftmost factor is what prints first.
    while (node && (node->type == Kind::Multiply || node->type == Kind::Divide))
        node = node->left.get();
    return node && node->type == Kind::Negate;
}

// A sum on the right of + that starts with a negative term, as A + (-B - C)
// reads back: printed bare, A + -B would read as A - B and print otherwise.
// A product prints its first factor first and bare, so -1*B - C starts with
// a sign as -B - C does.
bool StartsWithNegativeTerm(const SimplifyNode* node)
{
    if (!node || (node->type != Kind::Add && node->type != Kind::Subtract))
        return false;
    while (node && (node->type == Kind::Add || node->type == Kind::Subtract))
        node = node->left.get();
    while (node && (node->type == Kind::Multiply || node->type == Kind::Divide))
        node = node->left.get();
    // A number is negative here when its double is below 0; its printed text then starts with "-".
    return node && (node->type == Kind::Negate || (node->type == Kind::Number && node->value < 0.0));
}

} // namespace

namespace {

// A link whose release would go on to release more nodes.
bool OwnsSubtree(const SimplifyNodePtr& link)
{
    // use_count of 1 means this link is the last owner, so dropping it would cascade down the
    // subtree.
    return link && link.use_count() == 1 && (link->left || link->right);
}

} // namespace

SimplifyNode::~SimplifyNode()
{
    // Owned children are moved into a list, and their own children are taken out before they die.
    // Each node is then released with no owned children, so a chain of a hundred thousand
    // negations frees in a loop and not by recursion. Shared subtrees are left to their other
    // owners.
    if (!OwnsSubtree(left) && !OwnsSubtree(right))
        return;
    std::vector<SimplifyNodePtr> pending;
    const auto take = [&pending](SimplifyNodePtr& link) {
        if (OwnsSubtree(link))
            pending.push_back(std::move(link));
    };
    take(left);
    take(right);
    while (!pending.empty()) {
        SimplifyNodePtr node = std::move(pending.back());
        pending.pop_back();
        take(node->left);
        take(node->right);
    }
}

const QString& SimplifyNode::LeafText() const
{
    if (type == Kind::Number) {
        // The cache is rebuilt when the value's bits differ from the cached ones. value is a
        // public field, so it may change after the text was made. memcmp compares bits, so NaN
        // matches itself.
        if (!leafValid || std::memcmp(&leafValue, &value, sizeof value) != 0) {
            // The binary128 value stands for the double only while they agree.
            leafText = exact.Rounded() == value ? SymbolicNumberText(exact) : SymbolicNumberText(value);
            leafValue = value;
            leafSource.clear();
            leafHash = qHash(leafText);
            leafValid = true;
        }
    } else if (!leafValid || leafSource != name) {
        leafSource = name;
        leafText = name.toUpper();
        leafHash = qHash(leafText);
        leafValid = true;
    }
    return leafText;
}

std::size_t SimplifyNode::LeafHash() const
{
    // Called first to refresh the cache that leafHash is read from.
    LeafText();
    return leafHash;
}

SimplifyNodePtr MakeNumber(double value)
{
    return MakeNumber(SymbolicValue::Of(value));
}

SimplifyNodePtr MakeNumber(const SymbolicValue& value)
{
    auto node = std::make_shared<SimplifyNode>();
    // The node keeps both forms: value for printing and tests, exact for folding.
    node->value = value.Rounded();
    node->exact = value;
    return node;
}

SimplifyNodePtr MakeVariable(const QString& name)
{
    auto node = std::make_shared<SimplifyNode>();
    node->type = Kind::Variable;
    node->name = name;
    return node;
}

SimplifyNodePtr MakeUnary(SimplifyNodeType kind, SimplifyNodePtr operand)
{
    auto node = std::make_shared<SimplifyNode>();
    node->type = kind;
    node->left = std::move(operand);
    return node;
}

SimplifyNodePtr MakeFunction(const QString& name, SimplifyNodePtr operand)
{
    auto node = std::make_shared<SimplifyNode>();
    node->type = Kind::Function;
    node->name = name;
    node->left = std::move(operand);
    return node;
}

SimplifyNodePtr MakeBinary(SimplifyNodeType kind, SimplifyNodePtr left, SimplifyNodePtr right)
{
    auto node = std::make_shared<SimplifyNode>();
    node->type = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

namespace {
// A whole number is judged against its own size.
bool NearlyWhole(double value, double& whole)
{
    // The test is relative: the value must lie within SymbolicEpsilon times the whole number's
    // size. 0 never counts as whole here. The bound below 2^63 keeps the qint64 cast in range.
    whole = std::round(value);
    return whole != 0.0 && std::fabs(value - whole) < SymbolicEpsilon * std::fabs(whole)
        && std::fabs(whole) < 9223372036854775808.0;
}
} // namespace

QString SymbolicNumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Below the normal range a double holds fewer than fifteen digits: 1e-320
    // is 9.99988671826831e-321 to fifteen.
    if (std::isfinite(value) && std::fabs(value) < std::numeric_limits<double>::min()) {
        char digits[32];
        // Shortest scientific text that reads back to the same double.
        const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
        return QString::fromLatin1(digits, written.ptr - digits);
    }
    // Noise below the fifteenth digit is shown as an answer shows it; the
    // number format and the output base are the pad's, never the algebra's.
    value = SnapToShortDecimal(value);
    // Any other number prints as itself, however small.
    if (value == 0.0)
        return QStringLiteral("0");
    double whole = 0.0;
    if (NearlyWhole(value, whole))
        return QString::number(static_cast<qint64>(whole));
    const QString text = QString::number(value, 'g', 15);
    // Fifteen digits can round a value into the whole band: 111111111111.1111
    // shows as 111111111111.111, which reads back as whole. It is printed
    // whole now, so that printing a printed number gives the same text.
    bool read = false;
    const double shown = text.toDouble(&read);
    if (read && NearlyWhole(shown, whole))
        return QString::number(static_cast<qint64>(whole));
    return text;
}

QString SymbolicNumberText(const SymbolicValue& number)
{
    qint64 whole = 0;
    // Whole numbers from 2^53 to 2^63 print from binary128, digits a double would lose.
    if (IsWholeBeyondDoubles(number, whole))
        return QString::number(whole);
    return SymbolicNumberText(number.Rounded());
}

QString NodeKey(const SimplifyNodePtr& node)
{
    // Builds the whole key as text. CompareNodeKeys streams keys instead and usually stops early.
    QString key;
    KeyReader reader(node.get());
    QChar c;
    while (reader.Next(c))
        key += c;
    return key;
}

int CompareNodeKeys(const SimplifyNode* a, const SimplifyNode* b)
{
    // For two leaves the comparison is direct. Numbers come first, as N: sorts before V:, and leaf
    // texts compare just as their keys would.
    if (a && b && IsLeaf(a->type) && IsLeaf(b->type)) {
        if (a->type != b->type)
            return a->type == Kind::Number ? -1 : 1;
        const QString& x = a->LeafText();
        const QString& y = b->LeafText();
        const qsizetype common = std::min(x.size(), y.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (x.at(i) != y.at(i))
                return x.at(i).unicode() < y.at(i).unicode() ? -1 : 1;
        }
        return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
    }
    KeyReader first(a);
    KeyReader second(b);
    for (;;) {
        QChar x;
        QChar y;
        const bool hasX = first.Next(x);
        const bool hasY = second.Next(y);
        // A key that is a prefix of the other sorts first.
        if (!hasX || !hasY)
            return hasX ? 1 : (hasY ? -1 : 0);
        if (x != y)
            return x.unicode() < y.unicode() ? -1 : 1;
    }
}

namespace {

// Keys are an unambiguous spelling of kind, leaf texts and children, so
// comparing those directly gives the same answer as comparing keys.
bool SameTree(const SimplifyNode* a, const SimplifyNode* b, bool exactNumbers)
{
    // The stack is thread_local and cleared on entry, so this walk must not re-enter itself on the
    // same thread.
    thread_local std::vector<std::pair<const SimplifyNode*, const SimplifyNode*>> pending;
    pending.clear();
    pending.push_back({a, b});
    SymbolicBudget& budget = SymbolicBudget::Current();
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // The same pointer, as in a shared subtree, is equal without walking it.
        if (x == y)
            continue;
        if (!x || !y || x->type != y->type)
            return false;
        budget.Spend();
        if (IsLeaf(x->type) || x->type == Kind::Function) {
            // Numbers match on printed text. Two numbers that both print 0.3 are the same under
            // SameNode.
            if (x->LeafHash() != y->LeafHash() || x->LeafText() != y->LeafText())
                return false;
        }
        // SameNodeExactly also requires the binary128 values to fold to 0 within their combined
        // bounds.
        if (exactNumbers && x->type == Kind::Number && !FoldDifference(x->exact, y->exact).IsZero())
            return false;
        if (IsLeaf(x->type))
            continue;
        if (!HasLeftOnly(x->type))
            pending.push_back({x->right.get(), y->right.get()});
        pending.push_back({x->left.get(), y->left.get()});
    }
    return true;
}

} // namespace

bool SameNode(const SimplifyNodePtr& a, const SimplifyNodePtr& b)
{
    return SameTree(a.get(), b.get(), false);
}

bool SameNodeExactly(const SimplifyNodePtr& a, const SimplifyNodePtr& b)
{
    return SameTree(a.get(), b.get(), true);
}

std::size_t NodeKeyHash(const SimplifyNode* node)
{
    std::size_t hash = 0;
    thread_local std::vector<const SimplifyNode*> pending;
    pending.clear();
    pending.push_back(node);
    SymbolicBudget& budget = SymbolicBudget::Current();
    while (!pending.empty()) {
        const SimplifyNode* current = pending.back();
        pending.pop_back();
        if (!current) {
            // A missing child still moves the hash, so a null in one place differs from a null in
            // another.
            hash = hash * 31 + 0x9e37;
            continue;
        }
        budget.Spend();
        // The hash depends only on kinds and leaf texts, the same things SameTree compares, so
        // trees SameNode accepts hash equally.
        hash = hash * 31 + std::size_t(current->type) + 1;
        if (IsLeaf(current->type) || current->type == Kind::Function)
            hash = hash * 1000003u ^ current->LeafHash();
        if (IsLeaf(current->type))
            continue;
        if (!HasLeftOnly(current->type))
            pending.push_back(current->right.get());
        pending.push_back(current->left.get());
    }
    return hash;
}

// Each stack item is either a node to print or, with a null node, text to append. An operand is
// bracketed when its parent asks for a higher precedence than its own, or for the same one on the
// right of a sum. So a - (b + c) keeps its brackets and a - b*c needs none. a/(b*c) is bracketed
// through 21, while a*b*c is not.
QString NodeToText(const SimplifyNodePtr& node, int parentPrecedence, bool rightOperand)
{
    struct Item
    {
        const SimplifyNode* node;
        int parentPrecedence;
        bool rightOperand;
        QString text;
    };
    static const QString plus = QStringLiteral(" + ");
    static const QString minus = QStringLiteral(" - ");
    static const QString times = QStringLiteral("*");
    static const QString over = QStringLiteral("/");
    static const QString caret = QStringLiteral("^");
    static const QString sign = QStringLiteral("-");

    QString out;
    std::vector<Item> pending;
    pending.push_back({node.get(), parentPrecedence, rightOperand, QString()});
    SymbolicBudget& budget = SymbolicBudget::Current();
    while (!pending.empty()) {
        Item item = std::move(pending.back());
        pending.pop_back();
        if (!item.node) {
            out += item.text;
            // Printing stops at the length limit and returns partial text, with the budget marked
            // too large; callers must check the budget.
            if (out.size() > SymbolicBudget::MaximumTextLength) {
                budget.tooLarge = true;
                return out;
            }
            continue;
        }
        budget.Spend();
        const SimplifyNode* n = item.node;
        const Kind kind = n->type;
        const int precedence = Precedence(kind);
        bool wrap = item.parentPrecedence > precedence
            || (item.parentPrecedence == precedence && item.rightOperand
                && (kind == Kind::Add || kind == Kind::Subtract));
        // A negative number as the base of a power would read as the negation
        // of the power.
        if (kind == Kind::Number && item.parentPrecedence == 41 && n->LeafText().startsWith(QLatin1Char('-')))
            wrap = true;

        std::vector<Item> parts;
        switch (kind) {
        case Kind::Number:
        case Kind::Variable:
            // Numbers print through LeafText, while variables print as typed, not upper-cased.
            parts.push_back({nullptr, 0, false, kind == Kind::Number ? n->LeafText() : n->name});
            break;
        case Kind::Function:
            parts.push_back({nullptr, 0, false, n->name + QLatin1Char('(')});
            parts.push_back({n->left.get(), 0, false, QString()});
            parts.push_back({nullptr, 0, false, ClosingParenthesis()});
            break;
        case Kind::Add: {
            parts.push_back({n->left.get(), 10, false, QString()});
            const SimplifyNode* r = n->right.get();
            // a + (-3) prints as a - 3, using the negated binary128 value so the digits come from
            // exact.
            if (r && r->type == Kind::Number && r->value < 0.0) {
                parts.push_back({nullptr, 0, false, minus});
                parts.push_back({nullptr, 0, false, SymbolicNumberText(-r->exact)});
            } else if (r && r->type == Kind::Negate) {
                parts.push_back({nullptr, 0, false, minus});
                // a + -b prints as a - b. The operand is then treated as the right side of a
                // minus, so a + -(b + c) prints as a - (b + c).
                parts.push_back({r->left.get(), 11, true, QString()});
            } else {
                parts.push_back({nullptr, 0, false, plus});
                // Given 11, a sum that starts with a negative term is bracketed: a + (-b - c).
                parts.push_back({r, StartsWithNegativeTerm(r) ? 11 : 10, false, QString()});
            }
            break;
        }
        case Kind::Subtract:
            parts.push_back({n->left.get(), 10, false, QString()});
            parts.push_back({nullptr, 0, false, minus});
            parts.push_back({n->right.get(), 11, true, QString()});
            break;
        case Kind::Multiply:
            parts.push_back({n->left.get(), 20, false, QString()});
            parts.push_back({nullptr, 0, false, times});
            // 31 brackets both a negated product (31 > 30) and a product starting with a negation
            // (31 > 20), as in A*(-B*C).
            parts.push_back({n->right.get(),
                             NegatesProduct(n->right.get()) || StartsWithNegation(n->right.get()) ? 31 : 20, false,
                             QString()});
            break;
        case Kind::Divide:
            parts.push_back({n->left.get(), 20, false, QString()});
            parts.push_back({nullptr, 0, false, over});
            // 21 brackets any product on the right of /: a/(b*c).
            parts.push_back({n->right.get(), NegatesProduct(n->right.get()) ? 31 : 21, true, QString()});
            break;
        case Kind::Power:
            parts.push_back({n->left.get(), 41, false, QString()});
            parts.push_back({nullptr, 0, false, caret});
            // The exponent side takes 40 without brackets, since ^ groups to the right; a power in
            // the base gets 41 and is bracketed, giving (a^b)^c.
            parts.push_back({n->right.get(), 40, false, QString()});
            break;
        case Kind::Negate: {
            parts.push_back({nullptr, 0, false, sign});
            // A negated sum keeps its parentheses: -A + B would mean another thing.
            const SimplifyNode* operand = n->left.get();
            const bool sum = operand && (operand->type == Kind::Add || operand->type == Kind::Subtract);
            // Any other operand takes 0 and is never bracketed, so Negate(x^2) prints -x^2.
            parts.push_back({operand, sum ? 11 : 0, false, QString()});
            break;
        }
        }
        // The closing bracket goes on first and the parts in reverse, so the stack pops them in
        // reading order.
        if (wrap)
            pending.push_back({nullptr, 0, false, ClosingParenthesis()});
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            pending.push_back(std::move(*it));
        if (wrap)
            pending.push_back({nullptr, 0, false, OpeningParenthesis()});
    }
    return out;
}

bool NodeContainsVariable(const SimplifyNodePtr& node, const QString& name)
{
    thread_local std::vector<const SimplifyNode*> pending;
    pending.clear();
    pending.push_back(node.get());
    SymbolicBudget& budget = SymbolicBudget::Current();
    while (!pending.empty()) {
        const SimplifyNode* current = pending.back();
        pending.pop_back();
        if (!current)
            continue;
        budget.Spend();
        if (current->type == Kind::Variable) {
            // Names match without regard to case. Function names are never tested, only Variable
            // nodes, and the walk stops at the first match.
            if (current->name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
            continue;
        }
        pending.push_back(current->right.get());
        pending.push_back(current->left.get());
    }
    return false;
}

void ExtractCoefficient(const SimplifyNodePtr& node, SymbolicValue& coefficient, SimplifyNodePtr& rest)
{
    // Negations are stripped and their count's parity kept. Only one level of product is searched
    // for a number. -(3*x) gives -3 and x, x*5 gives 5 and x, and a lone number leaves rest null.
    bool negated = false;
    SimplifyNodePtr current = node;
    while (current && current->type == Kind::Negate) {
        negated = !negated;
        current = current->left;
    }
    coefficient = SymbolicValue::Of(1.0);
    if (!current) {
        rest.reset();
    } else if (current->type == Kind::Number) {
        coefficient = current->exact;
        rest.reset();
    } else if (current->type == Kind::Multiply && current->left && current->left->type == Kind::Number) {
        coefficient = current->left->exact;
        rest = current->right;
    } else if (current->type == Kind::Multiply && current->right && current->right->type == Kind::Number) {
        coefficient = current->right->exact;
        rest = current->left;
    } else {
        rest = current;
    }
    if (negated)
        coefficient = -coefficient;
}

void ExtractCoefficient(const SimplifyNodePtr& node, double& coefficient, SimplifyNodePtr& rest)
{
    SymbolicValue exact;
    ExtractCoefficient(node, exact, rest);
    coefficient = exact.Rounded();
}

qint64 NodeCount(const SimplifyNodePtr& node, qint64 limit)
{
    qint64 count = 0;
    std::vector<const SimplifyNode*> pending{node.get()};
    // The walk stops once count passes limit, so any result above limit means the tree is too
    // large. The walk spends no budget.
    while (!pending.empty() && count <= limit) {
        const SimplifyNode* current = pending.back();
        pending.pop_back();
        if (!current)
            continue;
        ++count;
        if (IsLeaf(current->type))
            continue;
        pending.push_back(current->right.get());
        pending.push_back(current->left.get());
    }
    return count;
}

namespace {
// Process-wide. Each budget reads it once when made, so a change reaches only budgets made after
// it.
std::atomic<qint64> budgetWorkLimit{SymbolicBudget::MaximumWork};
} // namespace

void SymbolicBudget::SetWorkLimit(qint64 units)
{
    budgetWorkLimit = units;
}

SymbolicBudget::SymbolicBudget() : previous(activeBudget), workLimit(budgetWorkLimit.load(std::memory_order_relaxed))
{
    // The new budget becomes the current one until its destructor restores the previous one.
    activeBudget = this;
}

SymbolicBudget::~SymbolicBudget()
{
    activeBudget = previous;
}

SymbolicBudget& SymbolicBudget::Current()
{
    if (activeBudget)
        return *activeBudget;
    // Direct callers outside a command share one budget per thread.
    thread_local SymbolicBudget fallback;
    return fallback;
}

double SymbolicBudget::Checked(double value)
{
    if (!std::isfinite(value))
        outOfRange = true;
    return value;
}

SymbolicValue SymbolicBudget::Checked(const SymbolicValue& sum)
{
    // A nonzero value that rounds to 0 as a double has left the double range. 1e-400 is held in
    // binary128, but its double is 0.
    if (!IsFinite(sum) || (!sum.IsZero() && sum.Rounded() == 0.0))
        outOfRange = true;
    return sum;
}

namespace {
// From numbers that are not 0, a product or quotient below the normal range.
bool BelowNormal(const SymbolicValue& a, const SymbolicValue& result)
{
    // Also true when the result's double is 0, e.g. 1e-200 times 1e-200.
    return !a.IsZero() && std::fabs(result.Rounded()) < std::numeric_limits<double>::min();
}
} // namespace

SymbolicValue SymbolicBudget::CheckedProduct(const SymbolicValue& a, const SymbolicValue& b)
{
    const SymbolicValue product = FoldProduct(a, b);
    // A factor of 0 makes the product truly 0. b is tested here and a inside BelowNormal.
    if (!IsFinite(product) || (!b.IsZero() && BelowNormal(a, product)))
        outOfRange = true;
    return product;
}

SymbolicValue SymbolicBudget::CheckedQuotient(const SymbolicValue& a, const SymbolicValue& b)
{
    const SymbolicValue quotient = FoldQuotient(a, b);
    // A numerator of 0 gives 0 without a flag; b must not be 0.
    if (!IsFinite(quotient) || BelowNormal(a, quotient))
        outOfRange = true;
    return quotient;
}

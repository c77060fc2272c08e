/*
 * Implements one bottom-up pass of the rewrite rules over an expression tree. SimplifyNodeTree
 * dispatches by node kind and sends binary nodes to SimplifyChain, which walks a left-nested chain
 * in a loop and applies one rule step per level. Along a chain a sum or product travels as a
 * Partial, a merged term list or factor list, and is built into a tree only when a rule must
 * inspect it; CollectKeptTerms and AddBuiltFactors reproduce what flattening that tree would give.
 * Terms and factors are matched through a linear-probing hash table and confirmed with SameNode.
 * SimplifyNodeTree, MergeTerms and ProductMerger::AddNode spend from the current SymbolicBudget,
 * and a failed budget stops further rewriting.
 */
#include "solver/SimplifyRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using Kind = SimplifyNodeType;

namespace {

// Only zero is zero: a number stands for itself (1e-13*X, X + 1e-13), and
// rounding is judged only where numbers meet, by their binary128 bounds.
bool IsZero(double v)
{
    return v == 0.0;
}

bool IsOne(double v)
{
    // Unlike IsZero, one is matched within SymbolicEpsilon, so a coefficient that rounding left
    // just off 1 still counts as 1 in BuildCoefficientTerm.
    return std::fabs(v - 1.0) < SymbolicEpsilon;
}

bool IsOne(const SymbolicValue& v)
{
    return IsOne(v.Rounded());
}

SymbolicValue Signed(double sign, const SymbolicValue& v)
{
    return sign < 0.0 ? -v : v;
}

SymbolicValue Magnitude(const SymbolicValue& v)
{
    return v.value < 0 ? -v : v;
}

bool IsWhole(double v)
{
    return std::fabs(v - std::round(v)) < SymbolicEpsilon;
}

bool IsNumber(const SimplifyNodePtr& node)
{
    return node && node->type == Kind::Number;
}

bool IsZeroNumber(const SimplifyNodePtr& node)
{
    return IsNumber(node) && IsZero(node->value);
}

bool IsOneNumber(const SimplifyNodePtr& node)
{
    return IsNumber(node) && IsOne(node->value);
}

bool IsSum(const SimplifyNodePtr& node)
{
    return node && (node->type == Kind::Add || node->type == Kind::Subtract);
}

bool IsBinary(const SimplifyNodePtr& node)
{
    // These are the kinds SimplifyChain follows down a left link; any other kind ends the chain.
    if (!node)
        return false;
    switch (node->type) {
    case Kind::Add:
    case Kind::Subtract:
    case Kind::Multiply:
    case Kind::Divide:
    case Kind::Power:
        return true;
    default:
        return false;
    }
}

SimplifyNodePtr CheckedNumber(double value)
{
    return MakeNumber(SymbolicBudget::Current().Checked(value));
}

SimplifyNodePtr CheckedNumber(const SymbolicValue& value)
{
    return MakeNumber(SymbolicBudget::Current().Checked(value));
}

// Finds earlier terms and factors by the hash of their keys, so that merging
// stays linear in their number; equal hashes are confirmed with SameNode.
class KeyIndex
{
public:
    explicit KeyIndex(qsizetype expected)
    {
        // Capacity is a power of two, at least 16 and at least twice the expected count plus two,
        // so a mask replaces a modulo. For 10 expected, 16 < 22 gives 32.
        std::size_t capacity = 16;
        while (capacity < std::size_t(expected) * 2 + 2)
            capacity <<= 1;
        // A slot holds a hash and an index into the caller's list, and an index of -1 marks the
        // slot empty.
        table.assign(capacity, {0, -1});
    }

    template <typename Same>
    int Find(std::size_t hash, Same same) const
    {
        const std::size_t mask = table.size() - 1;
        // Probing is linear from the hash's home slot. Insert keeps the table at most half full,
        // so an empty slot always ends the search.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const auto& slot = table[i];
            if (slot.second < 0)
                return -1;
            // Equal hashes alone are not trusted: same decides whether the stored index holds an
            // equal node.
            if (slot.first == hash && same(slot.second))
                return slot.second;
        }
    }

    void Insert(std::size_t hash, int index)
    {
        // Before an insert would fill more than half the table, the table doubles and every old
        // entry is reinserted. After the swap, old holds the previous slots.
        if ((count + 1) * 2 > table.size()) {
            std::vector<std::pair<std::size_t, int>> old(table.size() * 2, {0, -1});
            old.swap(table);
            count = 0;
            for (const auto& slot : old) {
                if (slot.second >= 0)
                    Insert(slot.first, slot.second);
            }
        }
        const std::size_t mask = table.size() - 1;
        std::size_t i = hash & mask;
        while (table[i].second >= 0)
            i = (i + 1) & mask;
        table[i] = {hash, index};
        ++count;
    }

private:
    std::vector<std::pair<std::size_t, int>> table;
    std::size_t count = 0;
};

std::size_t TermHash(const SimplifyNodePtr& node)
{
    // A missing node, as in a constant term, gets one fixed hash, so all constants are found under
    // the same key.
    return node ? NodeKeyHash(node.get()) : 0x51ed27u;
}

// Merges terms with equal nodes in the order of first appearance, then keeps
// the non-negative ones before the negative ones, dropping zeros.
QList<SimplifyTerm> MergeTerms(const QList<SimplifyTerm>& terms)
{
    SymbolicBudget& budget = SymbolicBudget::Current();
    QList<SimplifyTerm> merged;
    merged.reserve(terms.size());
    KeyIndex index(terms.size());
    for (const SimplifyTerm& term : terms) {
        budget.Spend();
        const std::size_t hash = TermHash(term.node);
        const int found = index.Find(hash, [&](int i) { return SameNode(merged.at(i).node, term.node); });
        if (found >= 0) {
            SimplifyTerm& entry = merged[found];
            // Coefficients of equal nodes add with FoldSum. For X + 3*Y - X + Y, X sums to 0 and
            // is dropped, while Y sums to 4.
            entry.coefficient = budget.Checked(FoldSum(entry.coefficient, term.coefficient));
        } else {
            index.Insert(hash, int(merged.size()));
            merged.append(term);
        }
    }
    QList<SimplifyTerm> kept;
    kept.reserve(merged.size());
    // A coefficient whose value is exactly zero falls in neither loop, so cancelled terms vanish.
    // Positives come first, each group in first-appearance order: -Y + X yields the list X, -Y.
    for (const SimplifyTerm& entry : std::as_const(merged)) {
        if (entry.coefficient.value > 0)
            kept.append(entry);
    }
    for (const SimplifyTerm& entry : std::as_const(merged)) {
        if (entry.coefficient.value < 0)
            kept.append(entry);
    }
    return kept;
}

SimplifyNodePtr BuildSum(const QList<SimplifyTerm>& kept)
{
    // Builds a left-nested Add of the kept terms, with a negative coefficient kept inside its
    // term. An empty list gives the number 0.
    SimplifyNodePtr result;
    for (const SimplifyTerm& entry : kept) {
        SimplifyNodePtr term = BuildCoefficientTerm(entry.coefficient, entry.node);
        result = result ? MakeBinary(Kind::Add, result, term) : term;
    }
    return result ? result : MakeNumber(0.0);
}

// What CollectTerms would find in the sum that BuildSum makes of kept,
// without making it.
void CollectKeptTerms(const QList<SimplifyTerm>& kept, double sign, QList<SimplifyTerm>& terms)
{
    for (const SimplifyTerm& entry : kept) {
        const SymbolicValue& c = entry.coefficient;
        // Each branch mirrors a case of BuildCoefficientTerm. With no node it built a bare number.
        // With a coefficient of one it built the node itself, which CollectTerms would flatten if
        // it is a sum or else split by ExtractCoefficient. With minus one it built the negation,
        // and otherwise coefficient times node.
        if (!entry.node) {
            terms.append(SimplifyTerm{Signed(sign, c), {}});
        } else if (IsOne(c)) {
            if (IsSum(entry.node)) {
                CollectTerms(entry.node, sign, terms);
            } else {
                SymbolicValue inner;
                SimplifyNodePtr rest;
                ExtractCoefficient(entry.node, inner, rest);
                terms.append(SimplifyTerm{Signed(sign, inner), rest});
            }
        } else if (IsOne(-c)) {
            SymbolicValue inner;
            SimplifyNodePtr rest;
            ExtractCoefficient(entry.node, inner, rest);
            terms.append(SimplifyTerm{Signed(-sign, inner), rest});
        } else {
            terms.append(SimplifyTerm{Signed(sign, c), entry.node});
        }
    }
}

struct ProductParts
{
    // Starts at one, so a product with no factors is 1 and number factors multiply into it.
    SymbolicValue coefficient = SymbolicValue::Of(1.0);
    // Each distinct base appears once, with the sum of the exponents it met.
    QList<ProductFactor> factors;
};

// Folds a stream of factors into ProductParts: numbers go into the coefficient, and equal bases
// share one entry whose exponents add. For example, X^2, 3 and X/2 give coefficient 1.5 and X^3.
class ProductMerger
{
public:
    explicit ProductMerger(qsizetype expected) : index(expected) {}

    void AddNode(SimplifyNodePtr factor)
    {
        budget.Spend();
        if (IsNumber(factor)) {
            parts.coefficient = budget.CheckedProduct(parts.coefficient, factor->exact);
            return;
        }
        // Division by a nonzero number goes into the coefficient unless the node is marked noFold,
        // and the numerator then carries on as the factor.
        if (factor && factor->type == Kind::Divide && IsNumber(factor->right) && !factor->noFold
            && !IsZero(factor->right->value)) {
            parts.coefficient = budget.CheckedQuotient(parts.coefficient, factor->right->exact);
            factor = factor->left;
        }
        // Only positive whole numeric exponents merge with their base. X^-1 or X^0.5 stays a base
        // of its own with exponent 1, so X * X^0.5 does not become X^1.5.
        if (factor && factor->type == Kind::Power && IsNumber(factor->right) && factor->right->value > 0.0
            && IsWhole(factor->right->value)) {
            AddBase(factor->left, factor->right->value);
        } else {
            AddBase(factor, 1.0);
        }
    }

    void AddBase(const SimplifyNodePtr& base, double exponent)
    {
        const std::size_t hash = TermHash(base);
        const int found = index.Find(hash, [&](int i) { return SameNode(parts.factors.at(i).base, base); });
        if (found >= 0) {
            ProductFactor& entry = parts.factors[found];
            // Exponents of an equal base add up: X^2 and X give X^3.
            entry.exponent = budget.Checked(entry.exponent + exponent);
        } else {
            index.Insert(hash, int(parts.factors.size()));
            parts.factors.append(ProductFactor{base, exponent});
        }
    }

    ProductParts parts;

private:
    KeyIndex index;
    SymbolicBudget& budget = SymbolicBudget::Current();
};

// Orders factors by CompareNodeKeys. Only the tail after the longest strictly increasing prefix is
// sorted, and it is then merged with that prefix; an equal key also ends the prefix.
void SortFactors(QList<ProductFactor>& factors)
{
    const auto before = [](const ProductFactor& a, const ProductFactor& b) {
        return CompareNodeKeys(a.base.get(), b.base.get()) < 0;
    };
    // The factors of a product built before come first and in order already.
    qsizetype sorted = 1;
    while (sorted < factors.size() && before(factors.at(sorted - 1), factors.at(sorted)))
        ++sorted;
    // With zero or one factor, or a list already in order, there is nothing to sort.
    if (sorted >= factors.size())
        return;
    std::sort(factors.begin() + sorted, factors.end(), before);
    std::inplace_merge(factors.begin(), factors.begin() + sorted, factors.end(), before);
}

bool HasLeadingNumber(const ProductParts& parts)
{
    // A number is shown unless the coefficient's magnitude is one and some factor exists. So 1*X
    // is just X and -1*X is its negation, but a product with no factors is its number.
    return !(IsOne(Magnitude(parts.coefficient)) && !parts.factors.isEmpty());
}

SimplifyNodePtr BuildProduct(const ProductParts& parts)
{
    SimplifyNodePtr product;
    if (HasLeadingNumber(parts))
        product = MakeNumber(Magnitude(parts.coefficient));
    for (const ProductFactor& factor : parts.factors) {
        SimplifyNodePtr node =
            IsOne(factor.exponent) ? factor.base : MakeBinary(Kind::Power, factor.base, MakeNumber(factor.exponent));
        product = product ? MakeBinary(Kind::Multiply, product, node) : node;
    }
    if (parts.coefficient.value < 0)
        return MakeUnary(Kind::Negate, product);
    return product;
}

// Feeds the factors that CollectProductFactors would find in the product
// that BuildProduct makes of parts, without making it.
void AddBuiltFactors(const ProductParts& parts, ProductMerger& merger)
{
    // No Negate needs mirroring, because ProductOf leaves a product pending only when its
    // coefficient is not negative.
    if (HasLeadingNumber(parts))
        merger.AddNode(MakeNumber(Magnitude(parts.coefficient)));
    for (const ProductFactor& factor : parts.factors) {
        // Mirrors how AddNode meets each built piece. A bare base is fed as it is, and a bare
        // product is first flattened as CollectProductFactors would do. A positive whole exponent
        // goes straight to AddBase, and any other exponent is fed as the Power node itself.
        if (IsOne(factor.exponent) && !(factor.base && factor.base->type == Kind::Multiply)) {
            merger.AddNode(factor.base);
        } else if (IsOne(factor.exponent)) {
            QList<SimplifyNodePtr> inner;
            CollectProductFactors(factor.base, inner);
            for (const SimplifyNodePtr& node : std::as_const(inner))
                merger.AddNode(node);
        } else if (factor.exponent > 0.0 && IsWhole(factor.exponent)) {
            merger.AddBase(factor.base, factor.exponent);
        } else {
            merger.AddNode(MakeBinary(Kind::Power, factor.base, MakeNumber(factor.exponent)));
        }
    }
}

// The value of one step of a left-nested chain. A long sum or product is
// carried from step to step as its term or factor list and only built as a
// tree where a rule needs to look at it, so that a chain of n terms costs n
// small lists instead of n rebuilt trees.
struct Partial
{
    enum class Form { Node, Sum, Product };
    // In Node form the value is node. In Sum form terms holds a merged list of at least two terms.
    // In Product form product holds sorted parts with at least two items and a coefficient that is
    // not negative.
    Form form = Form::Node;
    SimplifyNodePtr node;
    QList<SimplifyTerm> terms;
    ProductParts product;

    static Partial Of(SimplifyNodePtr value)
    {
        Partial p;
        p.node = std::move(value);
        return p;
    }

    bool IsPending() const { return form != Form::Node; }

    // Builds a pending value once and clears the lists, so a later call just returns node. The
    // reference returned stays valid while this Partial lives.
    const SimplifyNodePtr& Built()
    {
        if (form == Form::Sum)
            node = BuildSum(terms);
        else if (form == Form::Product)
            node = BuildProduct(product);
        form = Form::Node;
        terms.clear();
        product.factors.clear();
        return node;
    }
};

Partial SumOf(QList<SimplifyTerm> kept)
{
    // Fewer than two terms are built at once, as there is no chain of adds to carry.
    if (kept.size() < 2)
        return Partial::Of(BuildSum(kept));
    Partial p;
    p.form = Partial::Form::Sum;
    p.terms = std::move(kept);
    return p;
}

Partial ProductOf(ProductParts parts)
{
    // A zero coefficient collapses the product to 0. A negative coefficient or fewer than two
    // items is built at once, while 2*X, with its number and one factor, stays pending.
    if (parts.coefficient.IsZero())
        return Partial::Of(MakeNumber(0.0));
    SortFactors(parts.factors);
    const qsizetype items = parts.factors.size() + (HasLeadingNumber(parts) ? 1 : 0);
    if (parts.coefficient.value < 0 || items < 2)
        return Partial::Of(BuildProduct(parts));
    Partial p;
    p.form = Partial::Form::Product;
    p.product = std::move(parts);
    return p;
}

void CollectPartialTerms(const Partial& value, double sign, QList<SimplifyTerm>& terms)
{
    if (value.form == Partial::Form::Sum)
        CollectKeptTerms(value.terms, sign, terms);
    else
        CollectTerms(value.node, sign, terms);
}

bool PartialIsSum(const Partial& value)
{
    return value.form == Partial::Form::Sum || (value.form == Partial::Form::Node && IsSum(value.node));
}

// Folds two numbers for Add, Subtract, Multiply or Divide, with the default taken as Divide. Power
// never gets here: SimplifyBinaryStep folds powers itself.
SimplifyNodePtr Folded(Kind kind, const SymbolicValue& a, const SymbolicValue& b)
{
    switch (kind) {
    case Kind::Add:
        return CheckedNumber(FoldSum(a, b));
    case Kind::Subtract:
        return CheckedNumber(FoldDifference(a, b));
    case Kind::Multiply:
        return MakeNumber(SymbolicBudget::Current().CheckedProduct(a, b));
    default:
        return MakeNumber(SymbolicBudget::Current().CheckedQuotient(a, b));
    }
}

SimplifyNodePtr SimplifyDivide(const SimplifyNodePtr& node, const SimplifyNodePtr& l, const SimplifyNodePtr& r)
{
    if (!IsNumber(r))
        return node;
    // Division by 1 is dropped even on a noFold node. (6*X)/3 becomes 2*X through its coefficient,
    // while X/3 stays because its coefficient is one.
    if (IsOne(r->value))
        return l;
    if (node->noFold || IsZero(r->value))
        return node;
    SymbolicValue c;
    SimplifyNodePtr rest;
    ExtractCoefficient(l, c, rest);
    if (rest && !IsOne(c))
        return BuildCoefficientTerm(SymbolicBudget::Current().CheckedQuotient(c, r->exact), rest);
    return node;
}

SimplifyNodePtr SimplifyPower(const SimplifyNodePtr& node, const SimplifyNodePtr& l, const SimplifyNodePtr& r)
{
    bool powerOfPower = false;
    // Two numeric exponents multiply only when both are positive whole numbers: (X^2)^3 becomes
    // X^6. (X^2)^0.5 stays, since it equals |X| and not X.
    if (l->type == Kind::Power && IsNumber(l->right)) {
        if (!IsNumber(r))
            return node;
        const double m = l->right->value;
        const double n = r->value;
        if (m > 0.0 && IsWhole(m) && n > 0.0 && IsWhole(n))
            return MakeBinary(Kind::Power, l->left, CheckedNumber(std::round(m) * std::round(n)));
        powerOfPower = true;
    }
    if (!powerOfPower && IsOneNumber(l))
        return MakeNumber(1.0);
    if (!IsNumber(r))
        return node;
    if (IsOne(r->value))
        return l;
    // Any exponent other than 0 or 1 is kept. X^0 becomes 1, but 0^0 is left as it is.
    if (!IsZero(r->value))
        return node;
    if (IsZeroNumber(l))
        return node;
    return MakeNumber(1.0);
}

Partial MergeProduct(Partial l, const SimplifyNodePtr& r);

// Kept out of line, as are the steps below: the rules recurse through them,
// and each frame on that path should stay small.
Q_NEVER_INLINE Partial SimplifyMultiply(Partial l, const SimplifyNodePtr& r, bool isolating)
{
    // Multiplying by 0 gives 0 and by 1 gives the other side. A pending product is never a bare
    // number, so only a plain left node is tested.
    if (!l.IsPending()) {
        const SimplifyNodePtr& left = l.node;
        if (IsNumber(left)) {
            if (IsZero(left->value))
                return Partial::Of(MakeNumber(0.0));
            if (IsOne(left->value))
                return Partial::Of(r);
        }
    }
    if (IsNumber(r)) {
        if (IsZero(r->value))
            return Partial::Of(MakeNumber(0.0));
        if (IsOne(r->value))
            return l;
    }
    // A negation on either side is lifted out and the inner product simplified again, so -X * Y
    // becomes -(X*Y).
    if (!l.IsPending() && l.node->type == Kind::Negate) {
        return Partial::Of(
            SimplifyNodeTree(MakeUnary(Kind::Negate, MakeBinary(Kind::Multiply, l.node->left, r)), isolating));
    }
    if (r->type == Kind::Negate) {
        return Partial::Of(
            SimplifyNodeTree(MakeUnary(Kind::Negate, MakeBinary(Kind::Multiply, l.Built(), r->left)), isolating));
    }
    // Unless isolating, a product with exactly one sum is distributed, keeping the sum's own Add
    // or Subtract between the halves. For example, 2*(X + 1) becomes 2*X + 2*1, which is
    // simplified again. When both sides are sums, neither is expanded.
    if (!isolating && PartialIsSum(l) != IsSum(r)) {
        const SimplifyNodePtr sum = PartialIsSum(l) ? l.Built() : r;
        const SimplifyNodePtr other = PartialIsSum(l) ? r : l.Built();
        return Partial::Of(SimplifyNodeTree(MakeBinary(sum->type, MakeBinary(Kind::Multiply, other, sum->left),
                                                       MakeBinary(Kind::Multiply, other, sum->right)),
                                            false));
    }
    return MergeProduct(std::move(l), r);
}

Q_NEVER_INLINE Partial MergeProduct(Partial l, const SimplifyNodePtr& r)
{
    QList<SimplifyNodePtr> rightFactors;
    CollectProductFactors(r, rightFactors);
    ProductMerger merger((l.IsPending() ? l.product.factors.size() : 1) + rightFactors.size());
    // The left side is fed first, so its bases keep their places ahead of new ones from the right.
    if (l.IsPending()) {
        AddBuiltFactors(l.product, merger);
    } else {
        QList<SimplifyNodePtr> leftFactors;
        CollectProductFactors(l.node, leftFactors);
        for (const SimplifyNodePtr& factor : std::as_const(leftFactors))
            merger.AddNode(factor);
    }
    for (const SimplifyNodePtr& factor : std::as_const(rightFactors))
        merger.AddNode(factor);
    return ProductOf(std::move(merger.parts));
}

Q_NEVER_INLINE Partial SimplifySumStep(const SimplifyNodePtr& node, Partial l, const SimplifyNodePtr& r)
{
    const bool add = node->type == Kind::Add;
    // 0 + r gives r and l ± 0 gives l. 0 - r takes no shortcut and goes through the term merge.
    if (add && !l.IsPending() && IsZeroNumber(l.node))
        return Partial::Of(r);
    if (IsZeroNumber(r))
        return l;
    // X - X becomes 0 before any terms are collected when both sides have exactly the same key.
    if (!add) {
        // A pending sum is an Add; only another Add can have its key.
        if ((l.IsPending() ? r->type == Kind::Add : true) && SameNodeExactly(l.IsPending() ? l.Built() : l.node, r))
            return Partial::Of(MakeNumber(0.0));
    }
    // Otherwise both sides are flattened into signed terms, with the right side negated under
    // Subtract, and then merged. For example, (X + Y) - X collects X, Y and -X and leaves Y.
    QList<SimplifyTerm> terms;
    CollectPartialTerms(l, 1.0, terms);
    CollectTerms(r, add ? 1.0 : -1.0, terms);
    return SumOf(MergeTerms(terms));
}

// One rule of D for a binary node whose children are simplified; l may still
// be pending. The node's own left link holds l whenever the rule keeps the
// node.
Q_NEVER_INLINE Partial SimplifyBinaryStep(const SimplifyNodePtr& node, Partial l, bool isolating)
{
    const SimplifyNodePtr& r = node->right;
    const Kind kind = node->type;
    // A pending sum or product goes on only into a node of its own kind.
    if ((l.form == Partial::Form::Sum && kind != Kind::Add && kind != Kind::Subtract)
        || (l.form == Partial::Form::Product && kind != Kind::Multiply))
        l.Built();
    // A node missing either operand is kept as it is, after any pending left value is built into
    // its link.
    if (!r || (!l.IsPending() && !l.node)) {
        if (l.IsPending())
            node->left = l.Built();
        return Partial::Of(node);
    }
    if (kind == Kind::Divide || kind == Kind::Power) {
        const SimplifyNodePtr left = l.Built();
        node->left = left;
        if (IsNumber(left) && IsNumber(r)) {
            const SymbolicValue& a = left->exact;
            const SymbolicValue& b = r->exact;
            // Two numbers fold under Divide unless the divisor is zero or the node is noFold, and
            // under Power unless both are zero. Otherwise the general divide and power rules run.
            if (kind == Kind::Divide && !node->noFold && !b.IsZero())
                return Partial::Of(Folded(kind, a, b));
            if (kind == Kind::Power && !(a.IsZero() && b.IsZero())) {
                // A power that falls below the normal range stays, as one
                // past the largest does: rounded to zero it would drop a term.
                const SymbolicValue p = FoldPower(a, b);
                const double rounded = p.Rounded();
                // A zero base is exempt from the underflow test, so 0^2 still folds to 0.
                if (IsFinite(p) && !(!a.IsZero() && std::fabs(rounded) < std::numeric_limits<double>::min()))
                    return Partial::Of(MakeNumber(p));
            }
        }
        return Partial::Of(kind == Kind::Divide ? SimplifyDivide(node, left, r) : SimplifyPower(node, left, r));
    }
    // Two plain numbers under Add, Subtract or Multiply fold directly.
    if (!l.IsPending() && IsNumber(l.node) && IsNumber(r))
        return Partial::Of(Folded(kind, l.node->exact, r->exact));
    if (kind == Kind::Multiply)
        return SimplifyMultiply(std::move(l), r, isolating);
    return SimplifySumStep(node, std::move(l), r);
}

// Rule D over a whole left-nested chain of binary nodes, bottom up, in a loop:
// sums of thousands of terms would otherwise recurse once per term. Nodes
// below the top that nothing else refers to die with the chain, so their
// links need not be rewritten.
Q_NEVER_INLINE SimplifyNodePtr SimplifyChain(const SimplifyNodePtr& top, bool isolating)
{
    // On the heap: this frame stands once per level of nesting.
    struct ChainState
    {
        std::vector<SimplifyNodePtr> chain;
        Partial value;
    };
    SymbolicBudget& budget = SymbolicBudget::Current();
    const auto state = std::make_unique<ChainState>();
    std::vector<SimplifyNodePtr>& chain = state->chain;
    chain.push_back(top);
    // A left child joins the chain only when it is binary and this link is its only owner. That is
    // what lets the loop leave a lower node's left link unwritten while a value is pending; a
    // shared child is simplified as a leaf by recursion.
    while (IsBinary(chain.back()->left) && chain.back()->left.use_count() == 1)
        chain.push_back(chain.back()->left);

    Partial& value = state->value;
    // The deepest left operand is not part of the chain. It is simplified by ordinary recursion
    // and seeds the value.
    value.node = SimplifyNodeTree(chain.back()->left, isolating);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SimplifyNodePtr& node = *it;
        // Once the budget has failed the walk stops, and top is returned with whatever links were
        // already rewritten.
        if (budget.Failed())
            return top;
        const bool isTop = node == top;
        // A pending value is written into a link only at the top, the one node that outlives the
        // chain. SimplifyBinaryStep expects a kept node's left link to hold l.
        if (!value.IsPending() || isTop)
            node->left = value.Built();
        // Right operands are simplified by recursion, so recursion depth follows right nesting and
        // not chain length.
        node->right = SimplifyNodeTree(node->right, isolating);
        value = SimplifyBinaryStep(node, std::move(value), isolating);
    }
    return value.Built();
}

Q_NEVER_INLINE SimplifyNodePtr SimplifyFunctionNode(const SimplifyNodePtr& node, bool isolating)
{
    node->left = SimplifyNodeTree(node->left, isolating);
    const SimplifyNodePtr& a = node->left;
    if (IsNumber(a)) {
        const QString name = node->name.toUpper();
        SymbolicValue result;
        // A function of a number folds only when FoldFunction accepts the upper-cased name and the
        // result is finite; otherwise the call stays.
        if (FoldFunction(name, a->exact, result) && IsFinite(result))
            return MakeNumber(result);
        return node;
    }
    // SQRT(X^2) becomes ABS(X). The name may be in any case, and the exponent must lie within
    // SymbolicEpsilon of 2.
    if (node->name.compare(QLatin1String("SQRT"), Qt::CaseInsensitive) == 0 && a && a->type == Kind::Power
        && IsNumber(a->right) && std::fabs(a->right->value - 2.0) < SymbolicEpsilon)
        return MakeFunction(QStringLiteral("ABS"), a->left);
    return node;
}

Q_NEVER_INLINE SimplifyNodePtr SimplifyNegateNode(const SimplifyNodePtr& node, bool isolating)
{
    node->left = SimplifyNodeTree(node->left, isolating);
    const SimplifyNodePtr& a = node->left;
    if (!a)
        return node;
    switch (a->type) {
    case Kind::Number:
        // A negated number folds, --X loses both signs, and -(A ± B) is pushed into both operands
        // and simplified again. For example, -(X - 3) becomes (-X) - (-3) before the sum rules
        // merge it.
        return MakeNumber(-a->exact);
    case Kind::Negate:
        return SimplifyNodeTree(a->left, isolating);
    case Kind::Add:
    case Kind::Subtract:
        return SimplifyNodeTree(
            MakeBinary(a->type, MakeUnary(Kind::Negate, a->left), MakeUnary(Kind::Negate, a->right)), isolating);
    default:
        return node;
    }
}

// Recursion of the rules; the chain loop above keeps it to nesting depth.
class RuleDepth
{
public:
    // Counts nested rule calls on the budget for the life of each guard. Copying is deleted, so
    // one guard cannot decrement the count twice.
    explicit RuleDepth(SymbolicBudget& current) : budget(current) { ++budget.ruleDepth; }
    ~RuleDepth() { --budget.ruleDepth; }
    RuleDepth(const RuleDepth&) = delete;
    RuleDepth& operator=(const RuleDepth&) = delete;
    bool TooDeep() const { return budget.ruleDepth > SymbolicBudget::MaximumRuleDepth; }

private:
    SymbolicBudget& budget;
};

} // namespace

SimplifyNodePtr SimplifyNodeTree(SimplifyNodePtr node, bool isolating)
{
    if (!node)
        return node;
    SymbolicBudget& budget = SymbolicBudget::Current();
    RuleDepth depth(budget);
    // Past MaximumRuleDepth the budget is flagged too large, and the guard still unwinds the count
    // on return.
    if (depth.TooDeep())
        budget.tooLarge = true;
    // Once Spend refuses or the budget has failed, the node is returned without further rules.
    if (!budget.Spend() || budget.Failed())
        return node;
    switch (node->type) {
    case Kind::Number:
    case Kind::Variable:
        // Numbers and variables have no rules.
        return node;
    case Kind::Function:
        return SimplifyFunctionNode(node, isolating);
    case Kind::Negate:
        return SimplifyNegateNode(node, isolating);
    default:
        return SimplifyChain(node, isolating);
    }
}

// Flattens, merges and rebuilds a sum with no other rule. X + 2*X - Y gives 3*X added to the
// negation of Y, positives first.
SimplifyNodePtr SimplifySum(const SimplifyNodePtr& node)
{
    QList<SimplifyTerm> terms;
    CollectTerms(node, 1.0, terms);
    return BuildSum(MergeTerms(terms));
}

void CollectTerms(const SimplifyNodePtr& node, double sign, QList<SimplifyTerm>& terms)
{
    // Uses an explicit stack instead of recursion, so long sums cost no stack depth. The right
    // child is pushed first, so terms come out left to right.
    std::vector<std::pair<SimplifyNodePtr, double>> pending{{node, sign}};
    while (!pending.empty()) {
        auto [current, currentSign] = std::move(pending.back());
        pending.pop_back();
        if (!current)
            continue;
        if (current->type == Kind::Add || current->type == Kind::Subtract) {
            // Subtract flips the sign of its right side only: X - (Y - Z) yields X, -Y and +Z.
            pending.emplace_back(current->right, current->type == Kind::Add ? currentSign : -currentSign);
            pending.emplace_back(current->left, currentSign);
            continue;
        }
        SymbolicValue c;
        SimplifyNodePtr rest;
        // Any other node is one term. ExtractCoefficient splits it into a numeric coefficient and
        // the rest, and the coefficient takes the accumulated sign.
        ExtractCoefficient(current, c, rest);
        terms.append(SimplifyTerm{Signed(currentSign, c), rest});
    }
}

SimplifyNodePtr BuildCoefficientTerm(const SymbolicValue& coefficient, SimplifyNodePtr node)
{
    // No node means a constant term, and a zero coefficient gives 0 whatever the node. A
    // coefficient near 1 or -1 gives the node or its negation. Other negatives put the magnitude
    // inside a Negate, as in -(2*X).
    if (!node)
        return MakeNumber(coefficient);
    if (coefficient.IsZero())
        return MakeNumber(0.0);
    if (IsOne(coefficient))
        return node;
    if (IsOne(-coefficient))
        return MakeUnary(Kind::Negate, node);
    if (coefficient.value < 0)
        return MakeUnary(Kind::Negate, MakeBinary(Kind::Multiply, MakeNumber(-coefficient), node));
    return MakeBinary(Kind::Multiply, MakeNumber(coefficient), node);
}

// Flattens a product, merges its factors and builds it sorted, with no other rule. For example,
// X*3*X gives 3*X^2.
SimplifyNodePtr SimplifyProduct(const SimplifyNodePtr& node)
{
    QList<SimplifyNodePtr> factors;
    CollectProductFactors(node, factors);
    ProductMerger merger(factors.size());
    for (const SimplifyNodePtr& factor : std::as_const(factors))
        merger.AddNode(factor);
    Partial product = ProductOf(std::move(merger.parts));
    return product.Built();
}

void CollectProductFactors(const SimplifyNodePtr& node, QList<SimplifyNodePtr>& factors)
{
    // Uses the same explicit-stack walk as CollectTerms, with the right child pushed first. Only
    // Multiply is opened, so a quotient or a power stays one factor.
    std::vector<SimplifyNodePtr> pending{node};
    while (!pending.empty()) {
        SimplifyNodePtr current = std::move(pending.back());
        pending.pop_back();
        if (!current)
            continue;
        if (current->type == Kind::Multiply) {
            pending.push_back(current->right);
            pending.push_back(current->left);
            continue;
        }
        factors.append(current);
    }
}

/*
 * Turns SIMPLIFY input into simplified text. A lone expression is parsed and given rule passes
 * until its printed form stops changing. An equation is split at its top-level equals sign, and
 * each side is simplified that way, reparsed and flattened into terms. Terms the two sides share
 * with equal coefficients are then cleared, and the sides are rebuilt and printed as left = right.
 * Every failure after the empty-input check yields the same Cannot Simplify message.
 */
#include "pad/mainwindow.h"
#include "solver/SimplifyRules.h"
#include "solver/SymbolicCommands.h"
#include "solver/SymbolicParser.h"

#include <QHash>

using Kind = SimplifyNodeType;

namespace {

const QString CannotSimplify = QStringLiteral("Cannot Simplify");

// Sets to zero each term that stands on both sides with the same coefficient.
void CancelCommonTerms(QList<SimplifyTerm>& left, QList<SimplifyTerm>& right)
{
    // Right terms are grouped by node hash, and a constant term with no node goes under key 0.
    // SameNode below tells apart any real node that also hashes to 0.
    QHash<std::size_t, QList<int>> rightByKey;
    for (int i = 0; i < right.size(); ++i)
        rightByKey[right.at(i).node ? NodeKeyHash(right.at(i).node.get()) : 0].append(i);
    for (SimplifyTerm& term : left) {
        if (term.coefficient.IsZero())
            continue;
        const auto candidates = rightByKey.constFind(term.node ? NodeKeyHash(term.node.get()) : 0);
        if (candidates == rightByKey.constEnd())
            continue;
        // Each left term cancels at most one right term, and only with an equal coefficient: X +
        // 2*Y = 2*Y + 3 becomes X = 3, while X + 2*Y = Y keeps both Y terms.
        for (int index : *candidates) {
            SimplifyTerm& other = right[index];
            if (other.coefficient.IsZero())
                continue;
            // Equal where binary128 cannot tell the two apart.
            if (SameNode(term.node, other.node) && FoldDifference(term.coefficient, other.coefficient).IsZero()) {
                term.coefficient = {};
                other.coefficient = {};
                break;
            }
        }
    }
}

// Rebuilds one side as a left-nested sum of the terms that survived. A side whose terms all
// cancelled becomes 0, and one more rule pass tidies the result.
SimplifyNodePtr RebuildSide(const QList<SimplifyTerm>& terms)
{
    SimplifyNodePtr tree;
    for (const SimplifyTerm& term : terms) {
        if (term.coefficient.IsZero())
            continue;
        SimplifyNodePtr next = BuildCoefficientTerm(term.coefficient, term.node);
        tree = tree ? MakeBinary(Kind::Add, tree, next) : next;
    }
    if (!tree)
        tree = MakeNumber(0.0);
    return SimplifyNodeTree(tree, false);
}

} // namespace

bool SimplifyOneExpression(const QString& text, QString& result, const QSet<QString>& unreadableCalls)
{
    SimplifyNodePtr tree;
    if (!ParseWholeExpression(text, tree, unreadableCalls))
        return false;

    QString previous;
    QString printed;
    // Repeats passes until two printed forms agree, at most 20 times. If they never agree, the
    // twentieth printed form is still returned as the result.
    for (int pass = 0; pass < 20; ++pass) {
        tree = SimplifyNodeTree(tree, false);
        if (!WithinSymbolicSize(tree))
            return false;
        printed = NodeToText(tree, 0, false);
        if (SymbolicBudget::Current().Failed())
            return false;
        if (printed == previous)
            break;
        previous = printed;
    }
    result = printed;
    return true;
}

bool WithinSymbolicSize(const SimplifyNodePtr& tree)
{
    // A tree over the node limit flags the budget as too large. The return value also reflects any
    // earlier failure of the budget.
    if (NodeCount(tree, SymbolicBudget::MaximumNodes) > SymbolicBudget::MaximumNodes)
        SymbolicBudget::Current().tooLarge = true;
    return !SymbolicBudget::Current().Failed();
}

bool MainWindow::SimplifyText(QString expression, QString& output, const QList<QString>& userFunctions)
{
    const QString text = expression.trimmed();
    if (text.isEmpty()) {
        output = QStringLiteral("SIMPLIFY requires an expression or equation.");
        return false;
    }
    SymbolicBudget budget;
    // A function the rules know nothing of has no simplified form: read as
    // a product it would give a wrong one (EXP(X) + 1 as EXP*X + 1).
    const QSet<QString> unreadableCalls = UnreadableCalls(userFunctions);
    // Besides a position, FindTopLevelEquals may return -1, taken as no equals sign, or -2, which
    // is refused.
    const int equals = FindTopLevelEquals(text);
    if (equals == -2) {
        output = CannotSimplify;
        return false;
    }
    if (equals == -1) {
        if (SimplifyOneExpression(text, output, unreadableCalls))
            return true;
        output = CannotSimplify;
        return false;
    }

    const QString leftText = text.left(equals).trimmed();
    const QString rightText = text.mid(equals + 1).trimmed();
    QString leftPrinted;
    QString rightPrinted;
    SimplifyNodePtr left;
    SimplifyNodePtr right;
    // An empty side, as in X =, is refused. Each side's printed text is parsed again, so the terms
    // collected below come from its simplified form.
    if (leftText.isEmpty() || rightText.isEmpty() || !SimplifyOneExpression(leftText, leftPrinted, unreadableCalls)
        || !SimplifyOneExpression(rightText, rightPrinted, unreadableCalls)
        || !ParseSymbolicExpression(leftPrinted, left) || !ParseSymbolicExpression(rightPrinted, right)) {
        output = CannotSimplify;
        return false;
    }

    QList<SimplifyTerm> leftTerms;
    QList<SimplifyTerm> rightTerms;
    CollectTerms(left, 1.0, leftTerms);
    CollectTerms(right, 1.0, rightTerms);
    CancelCommonTerms(leftTerms, rightTerms);
    left = RebuildSide(leftTerms);
    right = RebuildSide(rightTerms);
    const QString printed = NodeToText(left, 0, false) + QStringLiteral(" = ") + NodeToText(right, 0, false);
    // Rebuilding runs another rule pass, so the budget is checked again before the equation is
    // printed.
    if (budget.Failed()) {
        output = CannotSimplify;
        return false;
    }
    output = printed;
    return true;
}

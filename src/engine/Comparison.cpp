// Chained comparisons: every operand is evaluated as an expression and each
// link of the chain is tested with a small tolerance and with the operands'
// rounding bounds, so that 0.1 + 0.2 = 0.3 holds as a user expects, and
// 0.1 + 0.2 > 0.3 then does not.

#include "engine/Comparison.h"

#include "pad/mainwindow.h"
#include "engine/ShadowMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsTwoCharacterOperator(QChar first, QChar second)
{
    return (first == QLatin1Char('<') && (second == QLatin1Char('=') || second == QLatin1Char('>')))
        || (first == QLatin1Char('>') && second == QLatin1Char('='));
}

bool IsOneCharacterOperator(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
}

} // namespace

namespace Comparison {

SplitOutcome Split(const QString& line, QList<QString>& operands, QList<QString>& operators)
{
    operands.clear();
    operators.clear();
    QList<QString> foundOperands;
    QList<QString> foundOperators;
    const int length = int(line.size());
    int operandStart = 0;
    int i = 0;
    while (i < length) {
        int operatorLength = 0;
        if (i + 1 < length && IsTwoCharacterOperator(line.at(i), line.at(i + 1)))
            operatorLength = 2;
        else if (IsOneCharacterOperator(line.at(i)))
            operatorLength = 1;
        if (operatorLength == 0) {
            ++i;
            continue;
        }
        const QString operand = line.mid(operandStart, i - operandStart).trimmed();
        if (operand.isEmpty())
            return SplitOutcome::EmptyOperand;
        foundOperands.append(operand);
        foundOperators.append(line.mid(i, operatorLength));
        i += operatorLength;
        operandStart = i;
    }
    if (foundOperators.isEmpty())
        return SplitOutcome::NoOperator;
    const QString last = line.mid(operandStart).trimmed();
    if (last.isEmpty())
        return SplitOutcome::EmptyOperand;
    foundOperands.append(last);
    operands = foundOperands;
    operators = foundOperators;
    return SplitOutcome::Split;
}

namespace {

__float128 Distance(const Shadow& a, const Shadow& b)
{
    const __float128 difference = a.value - b.value;
    return difference < 0 ? -difference : difference;
}

__float128 Size(__float128 x)
{
    return x < 0 ? -x : x;
}

Shadow WithBound(double value, double bound)
{
    // A bound with no limit (a quotient by what may be zero) says nothing
    // of where the value lies: it does not equal everything.
    return {value, std::isfinite(bound) ? __float128(bound) : __float128(0), std::fabs(value), 0};
}

} // namespace

bool LinkHolds(const QString& op, const Shadow& a, const Shadow& b, bool close);

bool WithinBounds(const Shadow& a, const Shadow& b)
{
    return Distance(a, b) <= a.error + b.error;
}

namespace {

bool AreCloseWithin(const Shadow& a, const Shadow& b, __float128 least)
{
    const __float128 larger = std::max(Size(a.value), Size(b.value));
    const __float128 tolerance = std::max(larger * __float128(1e-12), least);
    return Distance(a, b) <= tolerance || WithinBounds(a, b);
}

} // namespace

bool AreClose(const Shadow& a, const Shadow& b)
{
    // Shadows reach below the doubles' range: 1e-300*1e-300 is not 0.
    return AreCloseWithin(a, b, 0);
}

bool LinkHolds(const QString& op, const Shadow& a, const Shadow& b, bool close)
{
    const bool apart = !WithinBounds(a, b);
    if (op == QLatin1String("="))
        return close;
    if (op == QLatin1String("<>"))
        return !close;
    if (op == QLatin1String("<"))
        return apart && a.value < b.value;
    if (op == QLatin1String(">"))
        return apart && a.value > b.value;
    if (op == QLatin1String("<="))
        return close || a.value < b.value;
    if (op == QLatin1String(">="))
        return close || a.value > b.value;
    return false;
}

bool LinkHolds(const QString& op, const Shadow& a, const Shadow& b)
{
    return LinkHolds(op, a, b, AreClose(a, b));
}

bool WithinBounds(double a, double b, double boundA, double boundB)
{
    return WithinBounds(WithBound(a, boundA), WithBound(b, boundB));
}

bool AreClose(double a, double b, double boundA, double boundB)
{
    // A few steps of the smallest double keep the tolerance above nothing.
    return AreCloseWithin(WithBound(a, boundA), WithBound(b, boundB), 4 * std::numeric_limits<double>::denorm_min());
}

bool LinkHolds(const QString& op, double a, double b, double boundA, double boundB)
{
    return LinkHolds(op, WithBound(a, boundA), WithBound(b, boundB), AreClose(a, b, boundA, boundB));
}

} // namespace Comparison

bool MainWindow::EvaluateComparison(QString expression, bool& ok, bool& result, QList<QString>* parts,
                                    QList<QString>* operators, QList<double>* values, QList<Measured>* measures)
{
    ok = false;
    result = false;
    if (parts)
        parts->clear();
    if (operators)
        operators->clear();
    if (values)
        values->clear();
    if (measures)
        measures->clear();

    QList<QString> operandTexts;
    QList<QString> operatorTexts;
    switch (Comparison::Split(expression, operandTexts, operatorTexts)) {
    case Comparison::SplitOutcome::NoOperator:
        return false;
    case Comparison::SplitOutcome::EmptyOperand:
        return true;
    case Comparison::SplitOutcome::Split:
        break;
    }

    // A line of "=" only whose operands do not all evaluate, such as 2x = 6,
    // is an equation: the dispatcher's later steps take it.
    const bool onlyEquals = std::all_of(operatorTexts.cbegin(), operatorTexts.cend(),
                                        [](const QString& op) { return op == QLatin1String("="); });

    QList<double> operandValues;
    QList<Measured> operandMeasures;
    operandValues.reserve(operandTexts.size());
    operandMeasures.reserve(operandTexts.size());
    for (const QString& operand : operandTexts) {
        QString expanded;
        QString error;
        bool operandOk = false;
        double value = 0.0;
        if (ExpandCustomFunctions(ReplaceANS(operand), expanded, error))
            value = Eval(ReplaceVariables(expanded), operandOk);
        // An infinite or undefined value compares with nothing: 10^400 is no
        // more equal to itself than a line that fails to evaluate.
        if (!operandOk || !std::isfinite(value))
            return !onlyEquals;
        // An operand that cancels is 0; one whose rounding reaches every
        // digit compares with nothing.
        Measured measured = MeasureOf(value);
        if (!SettleArgument(measured.value, measured.shadow))
            return true;
        operandValues.append(measured.value);
        operandMeasures.append(measured);
    }

    result = true;
    for (qsizetype k = 0; k < operatorTexts.size(); ++k) {
        if (!Comparison::LinkHolds(operatorTexts.at(k), operandMeasures.at(k).shadow,
                                   operandMeasures.at(k + 1).shadow)) {
            result = false;
            break;
        }
    }

    if (parts)
        *parts = operandTexts;
    if (operators)
        *operators = operatorTexts;
    if (values)
        *values = operandValues;
    if (measures)
        *measures = operandMeasures;
    ok = true;
    return true;
}

#include "pad/mainwindow.h"
#include "engine/Functions.h"
#include "engine/ShadowMath.h"
#include "engine/NameScan.h"
#include "engine/StrippedText.h"
#include "engine/TextScan.h"

#include "engine/ProgrammerMath.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

using TextScan::CodePointAt;
using TextScan::CodePointBefore;
using TextScan::IsAsciiDigit;
using TextScan::IsAsciiSpace;
using TextScan::IsDecimalDigit;

// Nested whole-line conversions, HEX(BIN(...)), are peeled one level at a
// time; as many levels as the parser allows parentheses.
constexpr int MaximumOutputConversionDepth = TextScan::MaximumNestingDepth;

} // namespace

// A reading that the parser accepts is the line's answer. A value that is not
// finite is no answer: it would be shown as "inf" and poison ANS and every
// variable it reached; nor is one whose rounding reaches every digit it
// could show. The line then fails at once: a later reading of the same
// text, stripped of what it does not know, would answer a different
// calculation (1e308 PI is not 1e308).
double MainWindow::AnswerOfReading(double value, bool& ok)
{
    if (std::isfinite(value) && !MeasureOf(value).TooSensitive())
        return value;
    if (std::isfinite(value))
        evaluationFailure = QStringLiteral("Too sensitive to rounding");
    ok = false;
    return 0.0;
}

double MainWindow::EvaluateExpression(QString expression, bool& ok, QString& processedText)
{
    if (TextScan::TooDeeplyNested(expression)) {
        ok = false;
        return 0.0;
    }
    expression = TextScan::WithoutLoneSurrogates(expression);

    // A whole-line BIN(...), OCT(...), HEX(...) or DEC(...) evaluates its
    // inner text and leaves the base for the next formatted answer; when
    // conversions nest, the outermost base is the one shown.
    QString line = expression;
    int outermostBase = 0;
    for (int depth = 0;; ++depth) {
        QString inner;
        int base = 0;
        if (!ProgrammerMath::TryExtractOutputConversion(line, inner, base))
            break;
        if (depth == MaximumOutputConversionDepth) {
            ok = false;
            return 0.0;
        }
        if (outermostBase == 0)
            outermostBase = base;
        line = inner;
    }
    if (outermostBase != 0) {
        QString innerProcessed;
        const double value = EvaluateExpression(line, ok, innerProcessed);
        if (!ok)
            return 0.0;
        QString digits;
        if (!ProgrammerMath::FormatInteger(value, outermostBase, digits)) {
            ok = false;
            return 0.0;
        }
        processedText = expression;
        setProperty(OneTimeOutputBaseProperty, outermostBase);
        return value;
    }

    processedText = ReplaceANS(expression);

    QString expanded;
    QString error;
    if (!ExpandCustomFunctions(processedText, expanded, error)) {
        ok = false;
        return 0.0;
    }
    processedText = ReplaceVariables(expanded);
    double value = Eval(processedText, ok);
    if (ok)
        return AnswerOfReading(value, ok);

    // A text that the word operators leave as it is would only fail again;
    // the normaliser has usually rewritten the line already.
    FailedLine failed;
    if (WordOperatorsOn()) {
        const QString rewritten = RewriteWordOperators(processedText);
        if (rewritten != processedText) {
            failed.writtenInWords = true;
            failed.beforeWordOperators = processedText;
            processedText = rewritten;
            value = Eval(processedText, ok);
            if (ok)
                return AnswerOfReading(value, ok);
        } else if (!lineWrittenInWords.isEmpty() && lineWrittenInWords.contains(expression)) {
            failed.writtenInWords = true;
            if (lineWrittenInWords == expression)
                failed.beforeWordOperators = lineBeforeWordOperators;
        }
    }

    // Only labels and notes are stripped: a line whose text carries meaning
    // is never answered as a different calculation.
    ok = false;
    if (!IgnoreTextWhenCannotSolveOn())
        return 0.0;
    failed.text = processedText;
    // The units of a converted value are read in the line as it was before
    // its conversions were written out.
    if (!lineWithUnitConversions.isEmpty() && lineWithUnitConversions.contains(expression))
        failed.unitsText = lineBeforeUnitConversions;
    QString stripped;
    if (!StripLabels(
            failed, [this](const QString& name) { return RoleOfName(name); }, stripped))
        return 0.0;
    processedText = stripped;
    value = Eval(processedText, ok);
    if (ok)
        return AnswerOfReading(value, ok);
    return 0.0;
}

NameRole MainWindow::RoleOfName(const QString& name) const
{
    const std::optional<CalculatorSyntaxItem> item = FindCalculatorSyntaxItem(name);
    if (!item)
        return variables.contains(name.toUpper()) ? NameRole::Value : NameRole::Word;
    if (item->isCommand || item->isWordOperator)
        return NameRole::Word;
    if (!item->isFunction)
        return NameRole::Value;
    if (customFunctions.contains(item->name.toUpper()))
        return NameRole::UserFunction;
    if (IsCoreFunctionOfOneArgument(item->name))
        return NameRole::CoreFunction;
    return item->parameters.size() >= 2 ? NameRole::FunctionOfSeveral : NameRole::Function;
}

QString MainWindow::ReplaceANS(QString text) const
{
    if (!text.contains(QLatin1String("ANS"), Qt::CaseInsensitive))
        return text;
    static const QRegularExpression ansPattern(QStringLiteral("(?<![A-Za-z_])ANS(?![A-Za-z0-9_])"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The shortest text that reads back as the same double: ANS is the answer
    // itself, not its 15-digit picture, and 0.1 still reads 0.1.
    const QString number = QString::number(ans, 'g', QLocale::FloatingPointShortest);
    CarryShadow(number, ans, ansShadow);
    return text.replace(ansPattern, QLatin1Char('(') + number + QLatin1Char(')'));
}

void MainWindow::SetNumericAnswer(const Measured& value)
{
    ans = value.value;
    ansShadow = value.shadow;
    carriedShadows.clear();
    ansText.clear();
    ansInstant = QDateTime();
    ansIsDateTime = false;
}

void MainWindow::SetDateTimeAnswer(const QString& text, const QDateTime& instant)
{
    ansText = text;
    ansInstant = instant;
    ansIsDateTime = true;
}

QString MainWindow::ReplaceVariables(QString text) const
{
    if (variables.isEmpty())
        return text;
    QString result;
    int copiedUntil = 0;
    NameScanner names(text);
    while (names.Next()) {
        const auto found = variables.constFind(names.name().toString().toUpper());
        if (found == variables.cend())
            continue;
        result += QStringView(text).mid(copiedUntil, names.start() - copiedUntil);
        const QString number = QString::number(*found, 'g', 17);
        CarryShadow(number, *found, variableShadows.value(found.key(), Shadow::Of(*found)));
        result += QLatin1Char('(') + number + QLatin1Char(')');
        copiedUntil = names.end();
    }
    if (copiedUntil == 0)
        return text;
    result += QStringView(text).mid(copiedUntil);
    return result;
}

void MainWindow::SetVariable(const QString& upperName, const Measured& value)
{
    variables.insert(upperName, value.value);
    variableShadows.insert(upperName, value.shadow);
    carriedShadows.clear();
}

void MainWindow::ClearVariables()
{
    variables.clear();
    variableShadows.clear();
    carriedShadows.clear();
}

void MainWindow::CarryShadow(const QString& number, double value, const Shadow& shadow) const
{
    // Kept even where the shadow is the double: the shortest digits of 2^60
    // read as typed would be another number. The table holds what the
    // present ANS and variables wrote, and is emptied whenever one of them
    // changes: a shadow never outlives its value. It is kept for the digits,
    // which a sign before the bracket does not change. Two values that write
    // the same digits share the noisier shadow, so the order of a line's
    // terms does not matter.
    Shadow magnitudeShadow = shadow;
    if (value < 0)
        magnitudeShadow.value = -magnitudeShadow.value;
    const QString digits = number.startsWith(QLatin1Char('-')) ? number.mid(1) : number;
    // The same stored value read twice carries the same rounding.
    magnitudeShadow.source = ShadowMath::SourceOf(digits);
    const double absolute = std::fabs(value);
    const auto kept = carriedShadows.constFind(digits);
    if (kept != carriedShadows.cend()
        && Measured{absolute, *kept}.Uncertainty() >= Measured{absolute, magnitudeShadow}.Uncertainty())
        return;
    carriedShadows.insert(digits, magnitudeShadow);
}

QString MainWindow::RemoveNonMathText(QString text)
{
    return KeepMathCharacters(text);
}

double MainWindow::EvaluateEquationResidual(QString left, QString right, bool& ok)
{
    // Made in one piece: the solvers come here thousands of times a solve.
    QString difference;
    difference.reserve(left.size() + right.size() + 5);
    difference += QLatin1Char('(');
    difference += left;
    difference += QLatin1String(")-(");
    difference += right;
    difference += QLatin1Char(')');
    const double value = Eval(difference, ok);
    if (ok && !std::isfinite(value))
        ok = false;
    return value;
}

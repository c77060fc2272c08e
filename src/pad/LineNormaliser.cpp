// A submitted line made ready for the handlers: word operators, unit
// conversions and user-defined functions are written out. The key handling
// and the equation-block reader both start here, so neither calls back into
// the dispatcher.

#include "pad/mainwindow.h"

#include "engine/TextScan.h"

// The last line made ready and all that the making reads: the live preview
// makes ready the line being typed, and Enter the very same line again.
class NormalisedLine
{
public:
    QString typed;
    bool wordOperators = false;
    QMap<QString, MainWindow::CustomFunctionDefinition> functions;
    QString line;
    QString writtenInWords;
    QString beforeWordOperators;
    QString beforeUnitConversions;
    QString withUnitConversions;
};

QString MainWindow::NormalizeSubmittedMath(QString line)
{
    line = line.trimmed();
    // Nested past the parsers' bound, nothing reads the line: it is left as
    // it is, for the dispatcher to refuse.
    if (TextScan::TooDeeplyNested(line)) {
        lineWrittenInWords.clear();
        lineBeforeWordOperators.clear();
        lineBeforeUnitConversions.clear();
        lineWithUnitConversions.clear();
        return line;
    }

    if (!lastNormalisedLine)
        lastNormalisedLine = std::make_shared<NormalisedLine>();
    NormalisedLine& last = *lastNormalisedLine;
    const bool wordOperators = WordOperatorsOn();
    if (!last.typed.isNull() && last.typed == line && last.wordOperators == wordOperators
        && last.functions.isSharedWith(customFunctions)) {
        lineWrittenInWords = last.writtenInWords;
        lineBeforeWordOperators = last.beforeWordOperators;
        lineBeforeUnitConversions = last.beforeUnitConversions;
        lineWithUnitConversions = last.withUnitConversions;
        return last.line;
    }

    const QString typed = line;
    lineWrittenInWords.clear();
    lineBeforeWordOperators.clear();
    lineBeforeUnitConversions.clear();
    lineWithUnitConversions.clear();
    QString rest;
    // Help requests, function definitions and number formats keep their
    // words: a format's literal text is not arithmetic.
    if (!(line.compare(QLatin1String("HELP"), Qt::CaseInsensitive) == 0
          || line.startsWith(QLatin1String("HELP "), Qt::CaseInsensitive)
          || MatchCommand(line, QStringLiteral("CREATE FUNCTION"), rest)
          || MatchCommand(line, QStringLiteral("FORMAT"), rest))) {
        bool writtenInWords = false;
        if (wordOperators) {
            const QString rewritten = RewriteWordOperators(line);
            writtenInWords = rewritten != line;
            line = rewritten;
        }
        const QString beforeUnitConversions = line;
        line = ExpandUnitConversions(line);
        const bool converted = !line.isSharedWith(beforeUnitConversions) && line != beforeUnitConversions;
        QString expanded;
        QString error;
        if (ExpandCustomFunctions(line, expanded, error))
            line = expanded;
        if (writtenInWords) {
            lineWrittenInWords = line;
            lineBeforeWordOperators = typed;
        }
        if (converted) {
            lineBeforeUnitConversions = beforeUnitConversions;
            lineWithUnitConversions = line;
        }
    }
    last = {typed,
            wordOperators,
            customFunctions,
            line,
            lineWrittenInWords,
            lineBeforeWordOperators,
            lineBeforeUnitConversions,
            lineWithUnitConversions};
    return line;
}

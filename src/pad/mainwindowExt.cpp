// The line dispatcher: every submitted line is tried against a fixed list of
// commands and forms, first hit wins.

#include "pad/mainwindow.h"

#include "engine/TextScan.h"
#include "tools/StorageDiagnostics.h"
#include "pad/MainWindowForm.h"

#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>

namespace {

// True only when the whole line equals one of the words, ignoring case; nothing is trimmed, so
// "clr" matches CLR but "clr " with a trailing space does not.
bool EqualsAny(const QString& line, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (line.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// Builds one "name = answer" line per variable, each formatted with its stored shadow or, when
// none is stored, Shadow::Of its value; an empty table gives the single placeholder line.
QString MainWindow::GetVariablesList()
{
    if (variables.isEmpty())
        return QStringLiteral("-No Variables-");
    QStringList entries;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        entries.append(it.key() + QStringLiteral(" = ")
                       + FormatAnswer(Measured{it.value(), variableShadows.value(it.key(), Shadow::Of(it.value()))}));
    return entries.join(QLatin1Char('\n'));
}

// The status and the cannot-solve line together form the answer to any over-nested input, whether
// a single line or a block.
void MainWindow::RefuseTooDeeplyNested()
{
    ShowStatus(QStringLiteral("Too deeply nested"));
    InsertCannotSolveLine();
}

void MainWindow::HandleSubmittedLine(const QString& documentText, int cursorPosition, const QString& line)
{
    // Checked before everything else and, unlike the other commands, on the trimmed line, so
    // surrounding spaces still run the storage diagnostics.
    if (line.trimmed().compare(QLatin1String("TRAVOKDEBUGSTORAGE"), Qt::CaseInsensitive) == 0) {
        RunTravokStorageDiagnostics(this);
        return;
    }

    // No command, parser or solver is asked about a line nested past the
    // parsers' bound: its answer is known at once.
    if (TextScan::TooDeeplyNested(line)) {
        RefuseTooDeeplyNested();
        return;
    }

    // A line ending in '}' closes a block: its equations are read from the document around the
    // cursor, not from this line alone.
    if (line.endsWith(QLatin1Char('}'))) {
        QList<QString> equations;
        if (!ExtractEquationBlock(documentText, cursorPosition, equations))
            ShowStatus(QStringLiteral("Invalid equation block"));
        else if (std::any_of(equations.cbegin(), equations.cend(), [](const QString& blockLine) {
                     // Lines holding '=' are judged by the equation bound, the rest by the
                     // expression bound; one over-nested line refuses the whole block.
                     return blockLine.contains(QLatin1Char('=')) ? TextScan::TooDeeplyNestedEquation(blockLine)
                                                                 : TextScan::TooDeeplyNested(blockLine);
                 }))
            RefuseTooDeeplyNested();
        else if (equations.size() == 1 && !equations.first().contains(QLatin1Char('=')))
            HandleExpressionSubmission(equations.first());
        else
            HandleEquationSet(equations);
        return;
    }

    // The order of these checks is the precedence: the first handler that claims the line ends the
    // dispatch, so a menu command shadows a same-named word below it.
    if (HandleMenuCommand(line))
        return;

    if (EqualsAny(line, {"INFO"})) {
        const QString report = BuildInfoText();
        ShowStatus(QStringLiteral("Information displayed"));
        InsertCommandResult(report, false);
        return;
    }
    if (EqualsAny(line, {"UPTIME"})) {
        ShowStatus(QStringLiteral("Application uptime displayed"));
        InsertCommandResult(BuildUptimeText(), true);
        return;
    }

    if (HandleCustomFunctionCommand(line))
        return;
    if (HandleFractionFunction(line))
        return;

    // With Save Log On Clear checked, a failed write returns before anything is cleared.
    if (EqualsAny(line, {"CLR", "CLS", "CLEAR"})) {
        // A pad the log could not take stays, so nothing is lost.
        if (ui->actionSave_Log_On_Clear->isChecked() && !WriteLog())
            return;
        ShowStatus(QString());
        // Holds back the editor's signals while its text and the variables are wiped.
        const QSignalBlocker blocker(ui->Text1);
        ClearVariables();
        ui->Text1->clear();
        return;
    }
    if (EqualsAny(line, {"CLEAR VARIABLES"})) {
        ClearVariables();
        ShowStatus(QStringLiteral("Variables cleared"));
        return;
    }
    if (EqualsAny(line, {"VARS", "VARIABLES"})) {
        ShowStatus(QStringLiteral("Variables listed"));
        InsertCommandResult(GetVariablesList(), false);
        return;
    }
    if (EqualsAny(line, {"EXIT", "END", "CLOSE", "QUIT"})) {
        close();
        return;
    }
    if (EqualsAny(line, {"MIN"})) {
        showMinimized();
        return;
    }
    if (EqualsAny(line, {"MAX"})) {
        showMaximized();
        return;
    }
    if (EqualsAny(line, {"RESTORE"})) {
        showNormal();
        return;
    }
    if (EqualsAny(line, {"ON TOP", "ONTOP", "TOPMOST", "TOP MOST"})) {
        // Changing window flags hides the window in Qt, so show() is needed to bring it back.
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        show();
        ShowStatus(QStringLiteral("Topmost set"));
        return;
    }
    if (EqualsAny(line, {"NOT ON TOP", "NOTONTOP", "NOT TOPMOST", "NOT TOP MOST"})) {
        setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
        show();
        ShowStatus(QStringLiteral("Topmost cleared"));
        return;
    }

    QString helpText;
    // HandleHelpCommand fills helpText when it claims the line.
    if (HandleHelpCommand(line, helpText)) {
        InsertFormattedHelpText(helpText);
        ShowStatus(QStringLiteral("Help"));
        return;
    }

    if (HandleSymbolicCommand(line))
        return;

    if (HandleFontCommand(line) || HandleFormatCommand(line))
        return;

    QString windowsResult;
    if (HandleWindowsCommand(line, windowsResult)) {
        ShowStatus(QStringLiteral("Windows command completed"));
        InsertCommandResult(windowsResult, false);
        return;
    }

    // Assignments and comparisons are tried before the '=' count below, so a line they accept is
    // never treated as an equation.
    if (HandleAssignmentSubmission(line) || HandleComparisonSubmission(line))
        return;

    // Counts '=' to pick the case: "a=b=c" has 2 and cannot be solved, "x+1=3" has 1 and is solved
    // as a one-equation set once it passes the equation nesting bound, and "2+3" has none and
    // falls through to expression evaluation.
    const qsizetype equalsSigns = line.count(QLatin1Char('='));
    if (equalsSigns > 1) {
        ShowStatus(QStringLiteral("Cannot Solve Equation"));
        InsertCannotSolveLine();
        return;
    }
    if (equalsSigns == 1 && TextScan::TooDeeplyNestedEquation(line)) {
        RefuseTooDeeplyNested();
        return;
    }
    if (equalsSigns == 1) {
        HandleEquationSet({line});
        return;
    }

    // Reached only when no command or form claimed the line and it has no '='.
    HandleExpressionSubmission(line);
}

// Expression submission: the last resort of the dispatcher answers a plain
// expression in bold on the next line and makes it the new ANS.

#include "pad/mainwindow.h"

#include "engine/Format.h"
#include "pad/MainWindowForm.h"

void MainWindow::HandleExpressionSubmission(QString expression)
{
    QString resultText;
    bool ok = false;
    double dateValue = 0.0;
    bool isNumeric = false;
    QString newAnsText;
    QDateTime newAnsInstant;
    if (EvaluateDateTimeExpression(expression, resultText, ok, dateValue, isNumeric, newAnsText, newAnsInstant)) {
        // The date and time language owns the line: no second opinion.
        if (!ok) {
            ShowStatus(QStringLiteral("Cannot Solve"));
            InsertCannotSolveLine();
            return;
        }
        if (isNumeric)
            SetNumericAnswer(Measured::Exact(dateValue));
        else if (!newAnsText.isEmpty())
            SetDateTimeAnswer(newAnsText, newAnsInstant);
        ShowStatus(QStringLiteral("Value = ") + resultText);
        InsertCommandResult(resultText, true);
        return;
    }

    QString processedText;
    const double value = EvaluateExpression(expression, ok, processedText);
    if (!ok) {
        const QString& why = EvaluationFailure();
        ShowStatus(why.isEmpty() ? QStringLiteral("Cannot Solve") : why);
        InsertCannotSolveLine();
        return;
    }
    const Measured result = MeasureOf(value);
    const QString answer = FormatAnswer(result);
    // ANS keeps the value and its shadow; only noise the user was shown as 0
    // comes back as 0.
    SetNumericAnswer(ShownValue(result) == 0.0 ? Measured() : result);
    ShowStatus(QStringLiteral("Value = ") + answer);
    InsertCommandResult(answer, true);
}

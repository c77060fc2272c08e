// MENU reads and sets the option switches and the output base from the pad;
// SIMPLIFY and ISOLATE hand their text to the symbolic algebra.

#include "pad/mainwindow.h"
#include "pad/MainWindowForm.h"

#include <QAction>

namespace {

QString OnOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace

// Returns false only when the line is not a MENU command; any MENU line, valid or not, is handled
// here and returns true. The option is trimmed and upper-cased, so "menu syntax help on" matches
// "SYNTAX HELP ON".
bool MainWindow::HandleMenuCommand(QString line)
{
    QString rest;
    if (!MatchCommand(line, QStringLiteral("MENU"), rest))
        return false;
    const QString option = rest.trimmed().toUpper();

    // One row per switch: the option's name, what the reply calls it and its
    // action. setChecked only: running the actions' triggered handlers would
    // do more than the user asked for.
    struct Switch
    {
        QStringList names;
        const char* label;
        QAction* action;
    };
    // Predictive text answers to two names, and both drive the same action.
    const Switch switches[] = {
        {{QStringLiteral("WORD OPERATORS")}, "Word Operators", ui->actionUse_Word_Oporators},
        {{QStringLiteral("IGNORE TEXT")}, "Ignore Text", ui->actionIgnore_Text_When_Cannot_Solve},
        {{QStringLiteral("PREDICTIVE TEXT"), QStringLiteral("PREDICTIVE TEXT COMPLETE")},
         "Predictive Text Complete",
         ui->actionPredictive_Text_Complete},
        {{QStringLiteral("SYNTAX HELP")}, "Syntax Help", ui->actionSyntax_Help},
    };
    struct Base
    {
        const char* shortName;
        const char* label;
        QAction* action;
    };
    const Base bases[] = {
        {"DEC", "Decimal", ui->actionOutputBaseDecimal},
        {"BIN", "Binary", ui->actionOutputBaseBinary},
        {"OCT", "Octal", ui->actionOutputBaseOctal},
        {"HEX", "Hexadecimal", ui->actionOutputBaseHexadecimal},
    };

    QString reply;
    // A bare name only reports the switch's state, while a name followed by " ON" or " OFF" sets
    // it first. For example, "SYNTAX HELP OFF" unchecks the action and replies "Syntax Help =
    // OFF". Any other option skips the row through continue and leaves reply untouched.
    for (const Switch& entry : switches) {
        for (const QString& name : entry.names) {
            if (option == name + QStringLiteral(" ON"))
                entry.action->setChecked(true);
            else if (option == name + QStringLiteral(" OFF"))
                entry.action->setChecked(false);
            else if (option != name)
                continue;
            reply = QLatin1String(entry.label) + QStringLiteral(" = ") + OnOff(entry.action->isChecked());
        }
    }

    static const QString outputBase = QStringLiteral("OUTPUT BASE");
    // The bare option reports the first non-decimal base in table order that is checked (binary,
    // then octal, then hex), falling back to Decimal.
    if (option == outputBase) {
        // Decimal unless another base is checked.
        QString current = QStringLiteral("Decimal");
        for (const Base& base : bases) {
            if (base.action != ui->actionOutputBaseDecimal && base.action->isChecked()) {
                current = QLatin1String(base.label);
                break;
            }
        }
        reply = QStringLiteral("Output Base = ") + current;
    }
    // A base is chosen by its short name or its upper-cased label, so "OUTPUT BASE HEX" and
    // "OUTPUT BASE HEXADECIMAL" both check the hexadecimal action.
    for (const Base& base : bases) {
        const QString label = QLatin1String(base.label);
        if (option == outputBase + QLatin1Char(' ') + QLatin1String(base.shortName)
            || option == outputBase + QLatin1Char(' ') + label.toUpper()) {
            base.action->setChecked(true);
            reply = QStringLiteral("Output Base = ") + label;
        }
    }

    // An empty reply means no switch or base matched. The status says so and the list of options
    // is written into the pad, yet the line still counts as handled.
    if (reply.isEmpty()) {
        ShowStatus(QStringLiteral("Invalid MENU command"));
        InsertCommandResult(QStringLiteral("MENU options: WORD OPERATORS, IGNORE TEXT, PREDICTIVE TEXT, SYNTAX HELP, "
                                           "OUTPUT BASE"),
                            false);
        return true;
    }
    ShowStatus(reply);
    InsertCommandResult(reply, false);
    return true;
}

// ISOLATE is tried before SIMPLIFY, and any other line returns false. Each command passes the keys
// of customFunctions to the algebra and inserts its output whether or not it succeeded, with the
// outcome passed alongside.
bool MainWindow::HandleSymbolicCommand(QString line)
{
    QString rest;
    QString output;
    if (MatchCommand(line, QStringLiteral("ISOLATE"), rest)) {
        const bool ok = IsolateText(rest, output, customFunctions.keys());
        ShowStatus(ok ? QStringLiteral("Isolated") : QStringLiteral("Cannot Isolate"));
        InsertCommandResult(output, ok);
        return true;
    }
    if (MatchCommand(line, QStringLiteral("SIMPLIFY"), rest)) {
        const bool ok = SimplifyText(rest, output, customFunctions.keys());
        ShowStatus(ok ? QStringLiteral("Simplified") : QStringLiteral("Cannot Simplify"));
        InsertCommandResult(output, ok);
        return true;
    }
    return false;
}

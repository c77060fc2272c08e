// The menu wiring: what the form cannot connect by name is connected here,
// once, when the window is built. Most entries only put text into the pad;
// which text is a table below, the slots that write it live in
// MenuInsertions.cpp.

#include "pad/mainwindow.h"

#include "pad/MainWindowForm.h"

#include <QActionGroup>
#include <QHash>
#include <QKeySequence>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTextDocument>

namespace {

// A fragment dropped at the cursor.
struct InsertTextEntry
{
    // The object name of a QAction in the form; InitializeMenus finds it by that name, and a name
    // the form lacks draws a warning and is skipped.
    const char* action;
    // Only this field is decoded with fromUtf8; the action names are read as Latin-1, so they must
    // stay plain ASCII.
    const char* text; // UTF-8
};

// A whole command line written at the end of the pad; execute false leaves
// it for the user to complete.
struct CommandEntry
{
    const char* action;
    const char* command;
    // Passed unchanged to InsertMenuCommand each time the entry is chosen.
    bool execute;
};

// The operators carry their own spaces and the conversions begin with one, so a fragment reads
// right when dropped after a value, as in "12" then " IN TO CM". Entries such as "DATE(\"" open a
// call and leave the user to close it. Each row makes its own connection, so the order of rows
// does not matter.
const InsertTextEntry InsertTextEntries[] = {
    // Operators
    {"actionMathAdd", " + "},
    {"actionMathSubtract", " - "},
    {"actionMathMultiply", " * "},
    {"actionMathDivide", " / "},
    {"actionMathDivideSymbol", " \u00F7 "},
    {"actionMathPower", " ^ "},
    {"actionMathPercent", "%"},
    {"actionMathOf", " OF "},
    {"actionMathFactorial", "!"},
    {"actionMathOpenParenthesis", "("},
    {"actionMathCloseParenthesis", ")"},
    // Comparisons
    {"actionMathEqual", " = "},
    {"actionMathLessThan", " < "},
    {"actionMathGreaterThan", " > "},
    {"actionMathLessThanOrEqual", " <= "},
    {"actionMathGreaterThanOrEqual", " >= "},
    {"actionMathNotEqual", " <> "},
    // Constants
    {"actionMathPI", "PI"},
    {"actionMathEULER", "EULER"},
    {"actionMathANS", "ANS"},
    // Date and time
    {"actionDateTimeToday", "TODAY"},
    {"actionDateTimeNow", "NOW"},
    {"actionDateTimeDate", "DATE(\""},
    {"actionDateTimeDays", "DAYS("},
    {"actionDateTimeAge", "AGE("},
    {"actionDateTimeWeekday", "WEEKDAY("},
    {"actionDateTimeDay", "DAY("},
    {"actionDateTimeMonth", "MONTH("},
    {"actionDateTimeYear", "YEAR("},
    {"actionDateTimeHour", "HOUR("},
    {"actionDateTimeMinute", "MINUTE("},
    {"actionDateTimeSecond", "SECOND("},
    // Conversions: typed after a value, they complete "value unit TO unit".
    {"actionConvertInToCm", " IN TO CM"},
    {"actionConvertFtToM", " FT TO M"},
    {"actionConvertMiToKm", " MI TO KM"},
    {"actionConvertNmiToKm", " NMI TO KM"},
    {"actionConvertFt2ToM2", " FT2 TO M2"},
    {"actionConvertAcreToHectare", " ACRE TO HECTARE"},
    {"actionConvertGalToL", " GAL TO L"},
    {"actionConvertLToGal", " L TO GAL"},
    {"actionConvertFlozToMl", " FLOZ TO ML"},
    {"actionConvertImpGalToL", " IMPGAL TO L"},
    {"actionConvertLbToKg", " LB TO KG"},
    {"actionConvertOzToG", " OZ TO G"},
    {"actionConvertUsTonToTonne", " USTON TO TONNE"},
    {"actionConvertFToC", " F TO C"},
    {"actionConvertCToF", " C TO F"},
    {"actionConvertKToC", " K TO C"},
    {"actionConvertMphToKph", " MPH TO KPH"},
    {"actionConvertKnotToMph", " KNOT TO MPH"},
    {"actionConvertPsiToKpa", " PSI TO KPA"},
    {"actionConvertBarToPsi", " BAR TO PSI"},
    {"actionConvertKwhToJ", " KWH TO J"},
    {"actionConvertHpToKw", " HP TO KW"},
    {"actionConvertGbToGib", " GB TO GIB"},
    {"actionConvertMbitToMb", " MBIT TO MB"},
    {"actionConvertMaToA", " MA TO A"},
    {"actionConvertMahToAh", " MAH TO AH"},
    {"actionConvertKohmToOhm", " KOHM TO OHM"},
    {"actionConvertDegToRad", " DEG TO RAD"},
    {"actionConvertCfmToM3h", " CFM TO M3H"},
    {"actionConvertMpgToL100km", " MPG TO L100KM"},
    {"actionConvertAuToKm", " AU TO KM"},
};

// Each name N has an entry actionMathN that inserts "N(" and a help entry
// actionHelpMathN that sends "HELP N".
// clang-format off
const char* const FunctionNames[] = {
    // Functions
    "SIN", "COS", "TAN", "SQRT", "ABS", "SIGN", "LOG", "LN", "EXP", "ASIN", "ACOS", "ATAN", "ATAN2", "RAD", "DEG",
    "ROUND", "FLOOR", "CEIL", "GCD", "LCM", "FRACTION",
    // Programmer
    "BIN", "OCT", "HEX", "DEC", "AND", "OR", "XOR", "NOT", "SHL", "SHR",
    // Statistics
    "MIN", "MAX", "SUM", "AVG", "MEDIAN", "MODE", "COUNT", "RANGE", "STDEV", "STDEVP", "VARIANCE", "VARIANCEP",
    "GEOMEAN", "HARMEAN", "RMS", "SUMSQ", "PERCENTILE", "QUARTILE", "SKEW", "KURTOSIS", "RANDOM", "RANDINT",
    // Financial
    "FV", "PV", "PMT", "NPER", "RATE", "IPMT", "PPMT", "BALANCE", "INTEREST", "COMPOUND", "APY", "APR", "NPV", "IRR",
    "ROI", "CAGR", "PERCENTCHANGE", "MARKUP", "MARGIN", "DISCOUNT", "TAX",
    // GD&T
    "POSITION", "TRUEPOSITION", "POSITION3D", "RADIALDEV", "DIAMETRALDEV", "COORDDEV", "BONUSTOL", "TOTALTOL",
    "POSITIONALLOW", "ZEROTOLMMC", "VCINTERNAL", "VCEXTERNAL", "RCINTERNAL", "RCEXTERNAL", "BOUNDARYINTERNAL",
    "BOUNDARYEXTERNAL", "FIXEDFASTENER", "FLOATINGFASTENER", "POSITIONMARGIN", "POSITIONUTIL",
};
// clang-format on

// Help entries actionHelpMathN sending "HELP N" beside those of the functions.
const char* const ConstantNames[] = {"PI", "EULER", "ANS"};

// Help entries actionHelpDateTimeN sending "HELP " + N in upper case.
const char* const DateTimeNames[] = {"Today", "Now",   "Date", "Days", "Age",    "Weekday",
                                     "Day",   "Month", "Year", "Hour", "Minute", "Second"};

// Several actions may send the same text, such as actionVariables and actionCommandVARS both
// sending "VARS". Each row is connected separately. The per-name help entries are not listed here;
// they are built from the name arrays above.
const CommandEntry CommandEntries[] = {
    {"actionClearVariables", "CLEAR VARIABLES", true},
    {"actionListCustomFunctions", "FUNCTIONS", true},
    {"actionDeleteCustomFunction", "DELETE FUNCTION", true},
    {"actionVariables", "VARS", true},
    {"actionSimplify", "SIMPLIFY", false},
    {"actionIsolate", "ISOLATE", false},
    {"actionWindowHANDLE", "HANDLE", false},
    {"actionWindowSETTOPMOST", "SETTOPMOST", false},
    {"actionWindowSETNOTTOPMOST", "SETNOTTOPMOST", false},
    {"actionWindowSHOW", "SHOW", false},
    {"actionWindowHIDE", "HIDE", false},
    {"actionWindowENABLE", "ENABLE", false},
    {"actionWindowDISABLE", "DISABLE", false},
    {"actionCommandCLEAR", "CLEAR", true},
    {"actionCommandVARS", "VARS", true},
    {"actionCommandINFO", "INFO", true},
    {"actionCommandUPTIME", "UPTIME", true},
    {"actionCommandSIMPLIFY", "SIMPLIFY", false},
    {"actionCommandISOLATE", "ISOLATE", false},
    {"actionCommandTopmost", "TOPMOST", true},
    {"actionCommandNotOnTop", "NOTONTOP", true},
    {"actionCommandFONT", "FONT", false},
    {"actionCommandFORMAT", "FORMAT", false},
    {"actionCommandMENU", "MENU", false},
    {"actionCommandOutputBase", "MENU OUTPUT BASE", true},
    {"actionCommandOutputBaseDecimal", "MENU OUTPUT BASE DEC", true},
    {"actionCommandOutputBaseBinary", "MENU OUTPUT BASE BIN", true},
    {"actionCommandOutputBaseOctal", "MENU OUTPUT BASE OCT", true},
    {"actionCommandOutputBaseHexadecimal", "MENU OUTPUT BASE HEX", true},
    {"actionCommandWordOperatorsON", "MENU WORD OPERATORS ON", true},
    {"actionCommandWordOperatorsOFF", "MENU WORD OPERATORS OFF", true},
    {"actionCommandIgnoreTextON", "MENU IGNORE TEXT ON", true},
    {"actionCommandIgnoreTextOFF", "MENU IGNORE TEXT OFF", true},
    {"actionCommandPredictiveTextON", "MENU PREDICTIVE TEXT ON", true},
    {"actionCommandPredictiveTextOFF", "MENU PREDICTIVE TEXT OFF", true},
    {"actionCommandSyntaxHelpON", "MENU SYNTAX HELP ON", true},
    {"actionCommandSyntaxHelpOFF", "MENU SYNTAX HELP OFF", true},
    {"actionCommandWindowHANDLE", "HANDLE", false},
    {"actionCommandWindowSETTOPMOST", "SETTOPMOST", false},
    {"actionCommandWindowSETNOTTOPMOST", "SETNOTTOPMOST", false},
    {"actionCommandWindowSHOW", "SHOW", false},
    {"actionCommandWindowHIDE", "HIDE", false},
    {"actionCommandWindowENABLE", "ENABLE", false},
    {"actionCommandWindowDISABLE", "DISABLE", false},
    {"actionCommandHelp", "HELP", true},
    {"actionInfo", "INFO", true},
    {"actionUptime", "UPTIME", true},
    // Help topics with names of their own
    {"actionHelpIndex", "HELP", true},
    {"actionHelpVariables", "HELP VARIABLE", true},
    {"actionHelpSimplify", "HELP SIMPLIFY", true},
    {"actionHelpIsolate", "HELP ISOLATE", true},
    {"actionHelpMath", "HELP MATH", true},
    {"actionHelpMathOf", "HELP OF", true},
    {"actionHelpFunctions", "HELP FUNCTIONS", true},
    {"actionHelpProgrammerMath", "HELP PROGRAMMER MATH", true},
    {"actionHelpStatisticsFunctions", "HELP STATISTICS", true},
    {"actionHelpFinancialFunctions", "HELP FINANCIAL", true},
    {"actionHelpGDT", "HELP GD&T", true},
    {"actionHelpMathComparisons", "HELP MATH", true},
    {"actionHelpDateTime", "HELP DATE TIME", true},
    {"actionHelpWindows", "HELP WINDOWS", true},
    {"actionHelpCommandCLEAR", "HELP CLEAR", true},
    {"actionHelpInfo", "HELP INFO", true},
    {"actionHelpUptime", "HELP UPTIME", true},
    {"actionHelpTopmost", "HELP TOPMOST", true},
    {"actionHelpCommandNotOnTop", "HELP NOTONTOP", true},
    {"actionHelpFont", "HELP FONT", true},
    {"actionHelpFormat", "HELP FORMAT", true},
    {"actionHelpMenu", "HELP MENU", true},
    {"actionHelpCommandOutputBase", "HELP PROGRAMMER MATH", true},
    {"actionHelpWordOperators", "HELP WORD OPERATORS", true},
    {"actionHelpIgnoreText", "HELP IGNORE TEXT", true},
    {"actionHelpPredictiveText", "HELP PREDICTIVE TEXT", true},
    {"actionHelpSyntaxHelp", "HELP SYNTAX HELP", true},
    {"actionHelpCustomFunctions", "HELP USER FUNCTIONS", true},
    {"actionHelpCreateFunction", "HELP CREATE FUNCTION", true},
    {"actionHelpDeleteFunction", "HELP DELETE FUNCTION", true},
    {"actionHelpEquations", "HELP EQUATION", true},
    {"actionHelpSystems", "HELP SYSTEM", true},
    {"actionHelpSolver", "HELP SOLVER", true},
    {"actionHelpApproximate", "HELP APPROXIMATE", true},
    {"actionHelpEnter", "HELP ENTER", true},
    {"actionHelpContinue", "HELP CONTINUE ANSWER", true},
    {"actionHelpExecute", "HELP EXECUTE SELECTED LINES", true},
    {"actionHelpConversions", "HELP CONVERSIONS", true},
};

} // namespace

// The lambda keeps its own copies of command and execute and ignores triggered's checked argument.
// Because this is the context object, the connection ends when the window is destroyed.
void MainWindow::ConnectMenuCommand(QAction* action, const QString& command, bool execute)
{
    connect(action, &QAction::triggered, this, [this, command, execute]() { InsertMenuCommand(command, execute); });
}

// The steps run in this order: turn off the document's undo, set the shortcuts, then connect edit,
// option, base, About and update entries. After that it moves the Edit menu, connects the
// table-driven entries, hides the window-control menus and finally refreshes the enabled states.
void MainWindow::InitializeMenus()
{
    if (menusInitialized)
        return;
    // Set first, so a later call returns at once; a second pass would add a second handler to
    // every connect, and each entry would then act twice.
    menusInitialized = true;

    // The pad keeps its own history of whole states; the document's would
    // undo answers and commands one fragment at a time.
    ui->Text1->document()->setUndoRedoEnabled(false);

    // Standard keys follow the platform's own bindings; QKeySequence built from a StandardKey
    // takes that key's primary binding.
    const std::pair<QAction*, QKeySequence::StandardKey> shortcuts[] = {
        {ui->actionUndo, QKeySequence::Undo},   {ui->actionRedo, QKeySequence::Redo},
        {ui->actionCut, QKeySequence::Cut},     {ui->actionCopy, QKeySequence::Copy},
        {ui->actionPaste, QKeySequence::Paste}, {ui->actionSelectAll, QKeySequence::SelectAll},
    };
    for (const auto& [action, key] : shortcuts)
        action->setShortcut(QKeySequence(key));

    // Undo and Redo go to the pad's own snapshot history, since the document's undo stack was
    // switched off above.
    connect(ui->actionUndo, &QAction::triggered, this, &MainWindow::UndoPadState);
    connect(ui->actionRedo, &QAction::triggered, this, &MainWindow::RedoPadState);
    // Cut and Paste act even while a solve runs, as typing does; an edit that
    // changes nothing takes no snapshot.
    connect(ui->actionCut, &QAction::triggered, this, [this]() {
        if (!ui->Text1->textCursor().hasSelection())
            return;
        // The transaction begins before the cut so that its snapshot holds the text as it was
        // before the selection is removed.
        BeginUndoEditTransaction();
        ui->Text1->cut();
    });
    // Copy leaves the text unchanged, so it goes straight to the editor with no snapshot.
    connect(ui->actionCopy, &QAction::triggered, ui->Text1, &QPlainTextEdit::copy);
    connect(ui->actionPaste, &QAction::triggered, this, [this]() {
        // canPaste is false when the clipboard holds nothing the pad can take, so no empty
        // snapshot is taken.
        if (!ui->Text1->canPaste())
            return;
        // As with Cut, the snapshot is taken before the pasted text arrives.
        BeginUndoEditTransaction();
        ui->Text1->paste();
    });
    connect(ui->actionSelectAll, &QAction::triggered, ui->Text1, &QPlainTextEdit::selectAll);

    connect(ui->actionFind, &QAction::triggered, this, &MainWindow::ShowSearchDialog);
    connect(ui->actionFindNext, &QAction::triggered, this, &MainWindow::FindNext);
    connect(ui->actionFindPrevious, &QAction::triggered, this, &MainWindow::FindPrevious);

    // RefreshMenus enables this entry only with a selection and while no solve runs and the window
    // is not busy.
    connect(ui->actionExecuteSelectedLines, &QAction::triggered, this, &MainWindow::ExecuteSelectedLines);

    // Only a choice made in the menu runs these, never a check state set by
    // the settings or the MENU command.
    connect(ui->actionUse_Word_Oporators, &QAction::triggered, this, [this]() { UpdateUndoHistoryWordOperators(); });
    connect(ui->actionIgnore_Text_When_Cannot_Solve, &QAction::triggered, this,
            [this]() { UpdateUndoHistoryIgnoreText(); });
    // checked is the switch's new state. RefreshMenus then reads the window flags back, so the
    // check shows what ChooseTopMost actually set.
    connect(ui->actionAlwaysOnTop, &QAction::triggered, this, [this](bool checked) {
        ChooseTopMost(checked);
        RefreshMenus();
    });

    // The group is parented to the window, which owns it. Being exclusive, checking one base
    // unchecks the other three.
    auto* outputBases = new QActionGroup(this);
    outputBases->setExclusive(true);
    for (QAction* action : {ui->actionOutputBaseDecimal, ui->actionOutputBaseBinary, ui->actionOutputBaseOctal,
                            ui->actionOutputBaseHexadecimal})
        outputBases->addAction(action);
    // The group's triggered signal passes the chosen action. This handler only reports that choice
    // in the status line, using the action's display text.
    connect(outputBases, &QActionGroup::triggered, this,
            [this](QAction* action) { ShowStatus(QStringLiteral("Output Base = ") + action->text()); });

    connect(ui->actionAbout, &QAction::triggered, this, [this]() {
        // The message box is modal and parented to the window; its text is fixed.
        QMessageBox::about(this, QStringLiteral("About Sumvelle"),
                           QStringLiteral("Sumvelle\n\nA calculator pad with variables, equation solving, symbolic "
                                          "tools, and typed commands."));
    });

    connect(ui->actionCheckForUpdates, &QAction::triggered, this, &MainWindow::ShowUpdateWindow);

    // aboutToShow fires every time one of these menus opens, so Cut, Copy, Paste and the topmost
    // check reflect the selection, clipboard and window state at that moment.
    for (QMenu* menu : {ui->menuOptions, ui->menuFile, ui->menuEdit})
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::RefreshMenus);

    // Edit belongs in the menu bar, right before Options; inserting an action
    // the bar already holds moves it.
    ui->menuFile->removeAction(ui->menuEdit->menuAction());
    // Once Edit's menu action has been removed from File, this places it in the bar just before
    // the Options menu.
    ui->menubar->insertAction(ui->menuOptions->menuAction(), ui->menuEdit->menuAction());

    // actions() returns a copy, so removing entries inside the loop does not disturb the
    // iteration.
    const QList<QAction*> fileEntries = ui->menuFile->actions();
    for (QAction* entry : fileEntries) {
        QString text = entry->text();
        // '&' marks a mnemonic, so "Pro&grammer Math" still matches. The comparison also ignores
        // surrounding spaces and case, and every matching entry is removed, not only the first.
        text.remove(QLatin1Char('&'));
        if (text.trimmed().compare(QLatin1String("Programmer Math"), Qt::CaseInsensitive) == 0)
            ui->menuFile->removeAction(entry);
    }

    QHash<QString, QAction*> actionsByName;
    // findChildren searches recursively, so actions held by submenus are found as well.
    const QList<QAction*> allActions = findChildren<QAction*>();
    for (QAction* action : allActions) {
        // Actions with no object name cannot be named by the tables. If two actions share a name,
        // insert keeps the one found last.
        if (!action->objectName().isEmpty())
            actionsByName.insert(action->objectName(), action);
    }
    // Returns null for an unknown name after the warning; every caller tests the result and skips
    // the connection.
    auto actionNamed = [&actionsByName](const QString& name) {
        QAction* action = actionsByName.value(name);
        if (!action)
            qWarning("The menus name an action the form does not have: %s", qPrintable(name));
        return action;
    };

    auto connectInsertText = [this](QAction* action, const QString& text) {
        // Each connection captures its own copy of the text.
        connect(action, &QAction::triggered, this, [this, text]() { InsertMenuText(text); });
    };
    for (const InsertTextEntry& entry : InsertTextEntries) {
        if (QAction* action = actionNamed(QString::fromLatin1(entry.action)))
            connectInsertText(action, QString::fromUtf8(entry.text));
    }
    // For example, "SQRT" gives the action actionMathSQRT, which inserts "SQRT(".
    for (const char* name : FunctionNames) {
        const QString function = QString::fromLatin1(name);
        if (QAction* action = actionNamed(QStringLiteral("actionMath") + function))
            connectInsertText(action, function + QLatin1Char('('));
    }

    for (const CommandEntry& entry : CommandEntries) {
        if (QAction* action = actionNamed(QString::fromLatin1(entry.action)))
            ConnectMenuCommand(action, QString::fromLatin1(entry.command), entry.execute);
    }
    // Captures by reference, which holds only because it is used before InitializeMenus returns.
    // For example, actionHelpMathSQRT sends "HELP SQRT", always executed.
    auto connectHelp = [&](const QString& actionName, const QString& topic) {
        if (QAction* action = actionNamed(actionName))
            ConnectMenuCommand(action, QStringLiteral("HELP ") + topic, true);
    };
    for (const char* name : FunctionNames)
        connectHelp(QStringLiteral("actionHelpMath") + QLatin1String(name), QString::fromLatin1(name));
    // The constants get only help entries here; their insert entries come from InsertTextEntries.
    for (const char* name : ConstantNames)
        connectHelp(QStringLiteral("actionHelpMath") + QLatin1String(name), QString::fromLatin1(name));
    // The mixed-case names fit the action names; toUpper turns "Weekday" into the topic "HELP
    // WEEKDAY".
    for (const char* name : DateTimeNames)
        connectHelp(QStringLiteral("actionHelpDateTime") + QLatin1String(name), QString::fromLatin1(name).toUpper());

    // The window-control entries have no implementation on this platform:
    // they stay connected, but no menu leads to them.
    ui->menuWindowControl->menuAction()->setVisible(false);
    // Hiding a submenu's menu action hides its entry in the parent menu, while the actions inside
    // keep their connections.
    ui->menuWindowControlCommands->menuAction()->setVisible(false);
    // Also hidden, though CommandEntries has already connected it to "HELP WINDOWS".
    ui->actionHelpWindows->setVisible(false);

    // Sets the enabled states before any menu opens for the first time.
    RefreshMenus();
}

// Runs when the File, Edit or Options menu is about to show, after the topmost switch is used, and
// once at the end of InitializeMenus.
void MainWindow::RefreshMenus()
{
    {
        // Mirroring the window's state must not run the switch's handler.
        const QSignalBlocker blocker(ui->actionAlwaysOnTop);
        // The blocker lives only inside this brace block, so signals are blocked just for this
        // setChecked; the check follows Qt::WindowStaysOnTopHint.
        ui->actionAlwaysOnTop->setChecked(windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    UpdateUndoRedoActions();
    // Read once and shared by the Cut, Copy and Execute tests below.
    const bool selection = ui->Text1->textCursor().hasSelection();
    // Cut needs both a selection and a pad that is not read-only; Copy needs only the selection.
    ui->actionCut->setEnabled(selection && !ui->Text1->isReadOnly());
    ui->actionCopy->setEnabled(selection);
    // Follows the clipboard's contents as they are when the menu opens.
    ui->actionPaste->setEnabled(ui->Text1->canPaste());
    // Cut and Paste stay usable during a solve, but running lines does not; it also needs a
    // selection.
    ui->actionExecuteSelectedLines->setEnabled(selection && !solveRunning && !busy);
}

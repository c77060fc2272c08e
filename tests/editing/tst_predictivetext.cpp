/*
 * Checks how the completion vocabulary finds a prefix and orders its matches, then drives a shown
 * main window to test the completion popup, its acceptance by key or click, the undo steps it
 * takes, its switches and its hold-back after Up or Down, and finally the syntax hint's text and
 * placement. init builds, shows and focuses a fresh window for every test, and cleanup destroys
 * the pad before the window it points into. keyOnScreen and typeOnScreen send each key to the
 * active popup while one is open, and to the editor otherwise. MainWindowTestAccess opens the
 * window's private state to the checks: the completer, the hint label, the prefix bounds, the undo
 * step count, and the busy, solve and hold-back state.
 */
#include "editing/CompletionVocabulary.h"
#include "editing/SyntaxHint.h"
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QStringListModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

// Autocomplete and the syntax hint as a user meets them: the window is shown,
// and keys go where the window system sends them, to the popup while it shows.
class PredictiveTextTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void prefixes_data();
    void prefixes();
    void matchesSortedWithoutRepeats();

    void suggestions_data();
    void suggestions();
    void noSuggestionsWhile_data();
    void noSuggestionsWhile();
    void acceptance_data();
    void acceptance();
    void acceptanceByClick();
    void wordReplacedFromInside();
    void keysOnTheShownPopup_data();
    void keysOnTheShownPopup();
    void enterWithPopupSubmitsOneUndoStep();
    void variableOfferedAtOnce();
    void offeredBeforeFirstPaint();
    void wordOperatorSwitch();
    void predictiveSwitch();
    void holdBackAfterUpOrDown();

    void hint_data();
    void hint();
    void hintForUserFunction();
    void hintSwitch();
    void hintPosition_data();
    void hintPosition();
    void hintNearBottomStaysInView();

private:
    // The completer's popup view; its model holds the words offered at this moment.
    QAbstractItemView* popup() const { return MainWindowTestAccess::completer(*window)->popup(); }
    // Reads column 0 of every row of the popup model, in model order, so checks see the words in
    // the order the user sees them.
    QStringList offered() const;
    QLabel* hintLabel() const { return MainWindowTestAccess::syntaxHint(*window); }
    // Looks an action up by object name and returns null when no child has that name.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    // A key where the window system delivers it: to the popup while it shows.
    void keyOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Sends one character at a time and checks the route again before each one, because any
    // character may open or close the popup.
    void typeOnScreen(const QString& text) const;

    // The window owns the editor. pad only holds the raw pointer from window.get(), so it must not
    // outlive the window.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::Pad> pad;
};

// Runs before every test function, so each one starts from an empty, freshly built window.
void PredictiveTextTest::init()
{
    window = TestSupport::createWindow();
    pad = std::make_unique<TestSupport::Pad>(window.get());
    // The fixed size gives the viewport known room, and the hint and popup checks depend on that
    // room.
    window->resize(640, 420);
    window->show();
    // Only an exposed window has real geometry and popups that the window system routes keys to.
    // If the wait fails, the test fails here.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The editor takes the focus, so keys the window system delivers reach it.
    pad->editor()->setFocus();
}

void PredictiveTextTest::cleanup()
{
    // The pad goes first because it points into the window.
    pad.reset();
    window.reset();
}

QStringList PredictiveTextTest::offered() const
{
    QStringList words;
    const QAbstractItemModel* model = popup()->model();
    // A row count of zero gives an empty list, which is what checks such as "contains" rely on
    // when nothing is offered.
    for (int row = 0; row < model->rowCount(); ++row)
        words.append(model->index(row, 0).data().toString());
    return words;
}

void PredictiveTextTest::keyOnScreen(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    // This is the topmost open popup, or null when none is open. The null case routes the key to
    // the editor.
    QWidget* target = QApplication::activePopupWidget();
    QTest::keyClick(target ? target : pad->editor(), key, modifiers);
}

void PredictiveTextTest::typeOnScreen(const QString& text) const
{
    for (const QChar c : text) {
        QWidget* target = QApplication::activePopupWidget();
        QTest::keyClicks(target ? target : pad->editor(), QString(c));
    }
}

// length is the number of trailing characters of the line that begin some vocabulary word, and 0
// when no such run exists. For example, "12 inch to c" gives 9 because "inch to c" begins "INCH TO
// CM". "(_tm" gives 3 because the bracket ends a word and "_tm" begins "_TMP".
void PredictiveTextTest::prefixes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("length");

    const QStringList words = {"SIN", "SIGN", "CLEAR VARIABLES", "INCH TO CM", "X2", "_TMP"};
    // One letter gives 0 even though "s" begins "SIN", so a prefix needs at least two characters.
    QTest::newRow("one letter is too short") << words << "s" << 0;
    QTest::newRow("two letters") << words << "si" << 2;
    QTest::newRow("after an operator") << words << "2*si" << 2;
    // The word starts at "x", so only "xsi" could be a prefix, and no word begins with it.
    QTest::newRow("inside a word nothing begins") << words << "1 xsi" << 0;
    QTest::newRow("whole line may begin a word") << words << "x2" << 2;
    QTest::newRow("several words") << words << "clear va" << 8;
    QTest::newRow("phrase after a number") << words << "12 inch to c" << 9;
    // The underscore joins "a" to the word, so the candidate is "a_tm", and nothing begins with
    // that.
    QTest::newRow("underscore belongs to the word") << words << "a_tm" << 0;
    QTest::newRow("underscore starts a word") << words << "(_tm" << 3;
    // "é" counts as a letter, so the word is "ési" and "si" alone is not taken as a prefix.
    QTest::newRow("letters of other scripts belong to words") << words << "\u00e9si" << 0;
    QTest::newRow("empty line") << words << "" << 0;
    QTest::newRow("nothing begins") << words << "qq" << 0;
}

void PredictiveTextTest::prefixes()
{
    QFETCH(QStringList, words);
    QFETCH(QString, line);
    QFETCH(int, length);
    // The vocabulary is built from a shared base list plus an empty list of extra words.
    // Lower-case lines match upper-case words, so the match ignores case.
    const CompletionVocabulary vocabulary(std::make_shared<const CompletionWordList>(words), {});
    QCOMPARE(vocabulary.FindPrefixLength(line), length);
}

void PredictiveTextTest::matchesSortedWithoutRepeats()
{
    // The base list carries an empty word and a repeated "SIN", and the extra words repeat "SIN"
    // once more.
    const auto base = std::make_shared<const CompletionWordList>(QStringList{"SIN", "", "SIGN", "SIN", "sinus", "COS"});
    const CompletionVocabulary vocabulary(base, {"SIN", "SIDE", "Si", "SI"});
    // The size is 7: SIN, SIGN, sinus, COS, SIDE, Si and SI. The empty word and the exact repeats
    // are dropped, while "Si" and "SI" stay as separate words because their case differs.
    QCOMPARE(vocabulary.size(), 7);
    // The matches ignore case and come in case-insensitive order, with the shorter "SIN" ahead of
    // "sinus". "COS" is left out.
    QCOMPARE(vocabulary.Matches(u"si"), QStringList({"Si", "SI", "SIDE", "SIGN", "SIN", "sinus"}));
    QCOMPARE(vocabulary.Matches(u"x"), QStringList());
}

// prefixLength is the length of the typed run being completed, and expected is one word that must
// be among the offers.
void PredictiveTextTest::suggestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("prefixLength");

    QTest::newRow("one letter") << "s" << false << QString() << 0;
    QTest::newRow("two letters") << "si" << true << "SIN" << 2;
    QTest::newRow("after an asterisk") << "2*si" << true << "SIN" << 2;
    QTest::newRow("inside a word") << "1 xsi" << false << QString() << 0;
    QTest::newRow("multi-word command") << "clear va" << true << "CLEAR VARIABLES" << 8;
    QTest::newRow("unit phrase") << "12 inch to c" << true << "INCH TO CM" << 9;
    // A typed-out constant brings no popup, while a typed-out function such as "sqrt" still offers
    // "SQRT".
    QTest::newRow("typed-out constant") << "euler" << false << QString() << 0;
    QTest::newRow("typed-out function still offered") << "sqrt" << true << "SQRT" << 4;
}

void PredictiveTextTest::suggestions()
{
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    QFETCH(QString, expected);
    QFETCH(int, prefixLength);

    pad->type(typed);
    QCOMPARE(popup()->isVisible(), shown);
    if (!shown) {
        // A prefix start of -1 means no completion is in progress.
        QCOMPARE(MainWindowTestAccess::autoCompletePrefixStart(*window), -1);
        return;
    }
    const QStringList words = offered();
    QVERIFY2(words.contains(expected), qPrintable(words.join(", ")));
    // Every offered word must begin with the last prefixLength typed characters, ignoring case.
    // Each word must also sort at or after the one before it.
    for (qsizetype i = 0; i < words.size(); ++i) {
        QVERIFY(words.at(i).startsWith(typed.right(prefixLength), Qt::CaseInsensitive));
        if (i > 0)
            QVERIFY(words.at(i - 1).compare(words.at(i), Qt::CaseInsensitive) <= 0);
    }
    QCOMPARE(popup()->currentIndex().row(), 0);
    // The prefix runs from the end of the line back by prefixLength. For "2*si", that is 4 - 2 = 2
    // up to 4.
    QCOMPARE(MainWindowTestAccess::autoCompletePrefixStart(*window), int(typed.size()) - prefixLength);
    QCOMPARE(MainWindowTestAccess::autoCompletePrefixEnd(*window), int(typed.size()));
    // The popup must be at least 190 pixels wide.
    QVERIFY(popup()->width() >= 190);
}

void PredictiveTextTest::noSuggestionsWhile_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("a selection") << "selection";
    QTest::newRow("a solve") << "solve";
    QTest::newRow("a menu command") << "busy";
}

// Once the popup is open for "si", a selection made with Shift+Left must hide both the popup and
// the hint. So must a set solve flag or busy flag once UpdatePredictiveText runs.
void PredictiveTextTest::noSuggestionsWhile()
{
    QFETCH(QString, state);
    pad->type(QStringLiteral("si"));
    QVERIFY(popup()->isVisible());
    if (state == QLatin1String("selection")) {
        pad->key(Qt::Key_Left, Qt::ShiftModifier);
    } else {
        (state == QLatin1String("solve") ? MainWindowTestAccess::solveRunning(*window)
                                         : MainWindowTestAccess::busy(*window)) = true;
        window->UpdatePredictiveText();
    }
    QVERIFY(!popup()->isVisible());
    QVERIFY(hintLabel()->isHidden());
}

// key is the accepting key, and text is the whole pad afterwards. A function gains "(", while a
// command or unit phrase does not. The prefix is replaced by the word as listed, so "inch to ch"
// becomes "INCH TO CHAIN" after the untouched "12 ".
void PredictiveTextTest::acceptance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("Tab adds the bracket of a function") << "2*sqr" << int(Qt::Key_Tab) << "2*SQRT(";
    QTest::newRow("Backtab too") << "2*sqr" << int(Qt::Key_Backtab) << "2*SQRT(";
    QTest::newRow("a command takes no bracket") << "clear va" << int(Qt::Key_Tab) << "CLEAR VARIABLES";
    QTest::newRow("a unit phrase") << "12 inch to ch" << int(Qt::Key_Tab) << "12 INCH TO CHAIN";
}

void PredictiveTextTest::acceptance()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, text);

    // The step count is read before typing. Exactly one more step must appear, and one Ctrl+Z must
    // then empty the pad.
    const qsizetype steps = MainWindowTestAccess::undoSteps(*window);
    typeOnScreen(typed);
    QVERIFY(popup()->isVisible());
    keyOnScreen(Qt::Key(key));
    QCOMPARE(pad->text(), text);
    // The cursor stands at the end of the inserted word and bracket.
    QCOMPARE(pad->editor()->textCursor().position(), int(text.size()));
    QVERIFY(pad->editor()->hasFocus());
    // The completion is one step with the typing before it.
    QCOMPARE(MainWindowTestAccess::undoSteps(*window), steps + 1);
    pad->key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pad->text(), QString());
}

void PredictiveTextTest::acceptanceByClick()
{
    pad->type(QStringLiteral("1+sqr"));
    QVERIFY(popup()->isVisible());
    const QModelIndex first = popup()->model()->index(0, 0);
    // A click at the centre of the first row accepts that row just as Tab does, bracket included,
    // and closes the popup.
    QTest::mouseClick(popup()->viewport(), Qt::LeftButton, {}, popup()->visualRect(first).center());
    QCOMPARE(pad->text(), QStringLiteral("1+SQRT("));
    QVERIFY(!popup()->isVisible());
}

// With the cursor moved into "SIN", the popup still shows, and the prefix ends at 3, after the
// whole word. SIGN is not the first row, so Down presses move to it. Tab then replaces all of
// "SIN", not just "SI", which gives "SIGN(".
void PredictiveTextTest::wordReplacedFromInside()
{
    typeOnScreen(QStringLiteral("SIN"));
    keyOnScreen(Qt::Key_Left);
    QVERIFY(popup()->isVisible());
    QCOMPARE(MainWindowTestAccess::autoCompletePrefixEnd(*window), 3);
    const qsizetype sign = offered().indexOf(QStringLiteral("SIGN"));
    QVERIFY(sign > 0);
    for (qsizetype i = 0; i < sign; ++i)
        keyOnScreen(Qt::Key_Down);
    keyOnScreen(Qt::Key_Tab);
    QCOMPARE(pad->text(), QStringLiteral("SIGN("));
}

// A negative row counts from the end: the expected row is rows + row + 1, so -2 is the last row.
// For 5 rows, that is row 4. The Escape row is not read, because the popup is hidden.
void PredictiveTextTest::keysOnTheShownPopup_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shown");

    QTest::newRow("Down moves on") << QList<int>{Qt::Key_Down} << 1 << true;
    QTest::newRow("Up wraps to the last row") << QList<int>{Qt::Key_Up} << -2 << true;
    QTest::newRow("Up then Down comes back") << QList<int>{Qt::Key_Up, Qt::Key_Down} << 0 << true;
    QTest::newRow("Escape hides") << QList<int>{Qt::Key_Escape} << -1 << false;
}

void PredictiveTextTest::keysOnTheShownPopup()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(bool, shown);

    typeOnScreen(QStringLiteral("co"));
    QVERIFY(popup()->isVisible());
    // The popup is the active popup widget, so keyOnScreen sends the keys to the popup and not to
    // the editor.
    QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(popup()));
    const int rows = popup()->model()->rowCount();
    QVERIFY(rows > 2);
    for (const int key : keys)
        keyOnScreen(Qt::Key(key));
    QCOMPARE(popup()->isVisible(), shown);
    if (shown)
        QCOMPARE(popup()->currentIndex().row(), row < 0 ? rows + row + 1 : row);
    // None of these keys changes the text. Keys handled by the popup must not start the hold-back
    // timer that Up and Down start in the editor.
    QCOMPARE(pad->text(), QStringLiteral("co"));
    QVERIFY(!MainWindowTestAccess::suggestionHoldBack(*window)->isActive());
}

// Return pressed while the popup shows submits the line as typed and does not accept a row.
// "2*AREA" uses AREA = 12 and so gives 24, not a result from AREA2. The line and its answer make
// one undo step.
void PredictiveTextTest::enterWithPopupSubmitsOneUndoStep()
{
    pad->submit(QStringLiteral("AREA = 12"));
    pad->submit(QStringLiteral("AREA2 = 5"));
    const QString before = pad->text();
    const qsizetype steps = MainWindowTestAccess::undoSteps(*window);

    typeOnScreen(QStringLiteral("2*AREA"));
    QVERIFY(popup()->isVisible());
    keyOnScreen(Qt::Key_Return);
    QVERIFY(!popup()->isVisible());
    QVERIFY(pad->editor()->hasFocus());
    QCOMPARE(pad->text(), before + QStringLiteral("2*AREA\n24\n"));
    QCOMPARE(pad->status(), QStringLiteral("Value = 24"));

    // The line and its answer are one step: one Undo gives the pad back.
    QCOMPARE(MainWindowTestAccess::undoSteps(*window), steps + 1);
    pad->key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pad->text(), before);
}

void PredictiveTextTest::variableOfferedAtOnce()
{
    pad->submit(QStringLiteral("total = 5"));
    pad->type(QStringLiteral("1+tot"));
    QVERIFY(popup()->isVisible());
    // A variable from a submitted line is offered in upper case on the very next typing.
    QVERIFY(offered().contains(QStringLiteral("TOTAL")));
}

// The completer is made once the window shows; keys typed into a window that
// has not painted yet still get their suggestions.
void PredictiveTextTest::offeredBeforeFirstPaint()
{
    // This window is never shown, and its pad types into it directly.
    const auto fresh = TestSupport::createWindow();
    const TestSupport::Pad freshPad(fresh.get());
    freshPad.type(QStringLiteral("1 plu"));
    QCompleter* completer = MainWindowTestAccess::completer(*fresh);
    // The completion prefix is the trailing "plu" of "1 plu".
    QCOMPARE(completer->completionPrefix(), QStringLiteral("plu"));
    // qobject_cast gives null when the model is not a QStringListModel, and the QVERIFY then stops
    // the test.
    const auto* words = qobject_cast<const QStringListModel*>(completer->model());
    QVERIFY(words);
    QVERIFY(words->stringList().contains(QStringLiteral("PLUS")));
}

void PredictiveTextTest::wordOperatorSwitch()
{
    pad->type(QStringLiteral("1 plu"));
    QVERIFY(offered().contains(QStringLiteral("PLUS")));
    // Shift+Return breaks the line, so the second "1 plu" starts on a fresh line.
    pad->key(Qt::Key_Return, Qt::ShiftModifier);
    action("actionUse_Word_Oporators")->setChecked(false);
    pad->type(QStringLiteral("1 plu"));
    // With word operators off, either no popup opens or PLUS is not among its words.
    QVERIFY(!popup()->isVisible() || !offered().contains(QStringLiteral("PLUS")));
}

void PredictiveTextTest::predictiveSwitch()
{
    QAction* predictive = action("actionPredictive_Text_Complete");
    pad->type(QStringLiteral("si"));
    QVERIFY(popup()->isVisible());
    // Unchecking the action hides an open popup at once, and the typing that follows ("sig") opens
    // none.
    predictive->setChecked(false);
    QVERIFY(!popup()->isVisible());
    pad->type(QStringLiteral("g"));
    QVERIFY(!popup()->isVisible());
    // Switched on again, the suggestions come at once.
    predictive->setChecked(true);
    QVERIFY(popup()->isVisible());
    QVERIFY(offered().contains(QStringLiteral("SIGN")));
}

// A submitted line gives the cursor a line above to move to. Escape closes the popup, and then Up
// starts the hold-back timer.
void PredictiveTextTest::holdBackAfterUpOrDown()
{
    pad->submit(QStringLiteral("1+1"));
    typeOnScreen(QStringLiteral("co"));
    keyOnScreen(Qt::Key_Escape);
    QVERIFY(!popup()->isVisible());
    keyOnScreen(Qt::Key_Up);
    QVERIFY(MainWindowTestAccess::suggestionHoldBack(*window)->isActive());
    keyOnScreen(Qt::Key_Down);
    // Down brings the cursor back to the end of "co".
    QCOMPARE(pad->editor()->textCursor().position(), int(pad->text().size()));
    typeOnScreen(QStringLiteral("s"));
    // "cos" is typed while the hold-back timer still runs, so no popup shows yet.
    QVERIFY(!popup()->isVisible());
    // The hold-back ends and shows what the cursor has reached.
    QTRY_VERIFY_WITH_TIMEOUT(popup()->isVisible(), 3000);
    QVERIFY(offered().contains(QStringLiteral("COS")));
}

// hint is the label's rich text: the call the cursor stands in, with the current parameter in <b>.
// "MAX(1, SIN(2), " ignores the closed inner call and bolds the last, variadic parameter even
// though this is the third argument. A bracket after an operator, a missing bracket, a constant, a
// word operator and a base literal give no hint.
void PredictiveTextTest::hint_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");  // empty: no hint

    QTest::newRow("nested call, index clamped") << "MAX(1, SIN(2), " << "MAX(value1, <b>value2, ...</b>)";
    QTest::newRow("grouping bracket skipped") << "SIN((1+2" << "SIN(<b>angle</b>)";
    QTest::newRow("second parameter") << "atan2(1, " << "ATAN2(y, <b>x</b>)";
    QTest::newRow("blank before the bracket") << "SQRT (4" << "SQRT(<b>value</b>)";
    QTest::newRow("bracket after an operator") << "2*(SIN(1)+" << "";
    // The quotes in DATE's pattern appear as &quot; in the label text.
    QTest::newRow("date pattern escaped") << "DATE(" << "DATE(&quot;M/D/YYYY [H:MM AM/PM]&quot;)";
    // The longest matching command is hinted, and it has no bold part, because the whole command
    // is already typed.
    QTest::newRow("longest command wins") << "MENU OUTPUT BASE HEX" << "MENU OUTPUT BASE HEX";
    QTest::newRow("command with a blank after it") << "MENU OUTPUT BASE " << "MENU OUTPUT BASE [DEC/BIN/OCT/HEX]";
    QTest::newRow("format with equals") << "FORMAT=" << "FORMAT=<b>formatString</b>";
    // "MIN" alone is taken as the command, not as the function.
    QTest::newRow("MIN alone is the command") << "MIN" << "MIN";
    QTest::newRow("function without bracket") << "SIN 30" << "";
    QTest::newRow("command arguments") << "ISOLATE x," << "ISOLATE variable, <b>equation</b>";
    QTest::newRow("constant") << "PI" << "";
    QTest::newRow("word operator") << "PLUS" << "";
    QTest::newRow("base literal") << "0x(" << "";
}

void PredictiveTextTest::hint()
{
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    pad->type(typed);
    if (hint.isEmpty()) {
        QVERIFY(hintLabel()->isHidden());
        return;
    }
    QVERIFY(hintLabel()->isVisible());
    QCOMPARE(hintLabel()->text(), hint);
    // The label stands under the cursor's line.
    const QRect cursor = pad->editor()->cursorRect();
    // With the hint under the cursor, the label's top left sits at the cursor's left, 3 pixels
    // below its bottom.
    QCOMPARE(hintLabel()->pos(), QPoint(cursor.left(), cursor.bottom() + 3));
    // At the line start there is nothing to hint at.
    pad->key(Qt::Key_Home);
    QVERIFY(hintLabel()->isHidden());
}

void PredictiveTextTest::hintForUserFunction()
{
    // A function made with CREATE FUNCTION gets a hint of its own as soon as a call to it is
    // typed.
    pad->submit(QStringLiteral("CREATE FUNCTION AB(A) = A*2"));
    pad->type(QStringLiteral("AB(1"));
    QCOMPARE(hintLabel()->text(), QStringLiteral("<b>A</b>B(<b>A</b>)"));
}

void PredictiveTextTest::hintSwitch()
{
    QAction* syntaxHelp = action("actionSyntax_Help");
    pad->type(QStringLiteral("SIN("));
    QVERIFY(hintLabel()->isVisible());
    // Unchecking the action hides the label at once, and it stays hidden while typing continues.
    // Checking it again shows the hint straight away.
    syntaxHelp->setChecked(false);
    QVERIFY(hintLabel()->isHidden());
    pad->type(QStringLiteral("1"));
    QVERIFY(hintLabel()->isHidden());
    syntaxHelp->setChecked(true);
    QVERIFY(hintLabel()->isVisible());
}

// SyntaxHintPosition places a label in a 300 by 200 viewport. x is the cursor's left, moved left
// so the label ends at the right edge: 250 + 100 > 300 gives 200. A label wider than the view
// starts at 0. y is the cursor's bottom plus 3: QRect(10, 20, 1, 16) has bottom 35, which gives
// 38.
void PredictiveTextTest::hintPosition_data()
{
    QTest::addColumn<QRect>("cursor");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QPoint>("position");

    // In a viewport of 300 by 200.
    QTest::newRow("under the cursor") << QRect(10, 20, 1, 16) << QSize(100, 24) << QPoint(10, 38);
    QTest::newRow("moved left to end at the edge") << QRect(250, 20, 1, 16) << QSize(100, 24) << QPoint(200, 38);
    QTest::newRow("wider than the view starts at 0") << QRect(250, 20, 1, 16) << QSize(400, 24) << QPoint(0, 38);
    // Below would run past 200, since 195 + 3 + 24 > 200, so the label goes above: 180 - 24 - 3 =
    // 153.
    QTest::newRow("above the line near the bottom") << QRect(10, 180, 1, 16) << QSize(100, 24) << QPoint(10, 153);
    // Both below and above fail here. Above would be 5 - 24 - 3 = -22, which is clamped to 0.
    QTest::newRow("never above the top") << QRect(10, 5, 1, 190) << QSize(100, 24) << QPoint(10, 0);
}

void PredictiveTextTest::hintPosition()
{
    QFETCH(QRect, cursor);
    QFETCH(QSize, label);
    QFETCH(QPoint, position);
    QCOMPARE(SyntaxHintPosition(cursor, label, QSize(300, 200)), position);
}

void PredictiveTextTest::hintNearBottomStaysInView()
{
    // Forty line breaks put the cursor line low in the 420-high window, and sixty blanks move it
    // right, so the hint has to move up and left to stay inside the viewport.
    for (int i = 0; i < 40; ++i)
        pad->key(Qt::Key_Return, Qt::ShiftModifier);
    pad->type(QString(60, QLatin1Char(' ')) + QStringLiteral("PERCENTILE("));
    QVERIFY(hintLabel()->isVisible());
    const QRect view = pad->editor()->viewport()->rect();
    QVERIFY(view.contains(hintLabel()->geometry()));
    // The label ends above the cursor's line, so it was placed above and does not cover the line.
    QVERIFY(hintLabel()->geometry().bottom() < pad->editor()->cursorRect().top());
}

// Builds the test's main for this class. The .moc include after it supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp.
SUMVELLE_TEST_MAIN(PredictiveTextTest)
#include "tst_predictivetext.moc"

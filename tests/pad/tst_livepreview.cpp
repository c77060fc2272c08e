/*
 * Checks the status-line preview that the main window shows for the line under the cursor while it
 * is being typed, before Enter. In init each test builds a fresh window and a TestSupport::Pad
 * helper on it, drives the editor through that helper and reads the status; cleanup releases the
 * helper before the window. The tables cover expressions, assignments, comparisons, date and time
 * sums and function definitions, and they check which line counts as current at each cursor
 * position. Other tests check that cursor keys move the preview, and that a preview leaves
 * variables, ANS and the one-time output base unchanged. A line nested far too deep must be
 * refused by the preview and by Enter alike.
 */
#include "pad/mainwindow.h"
#include "support/mainwindowtestaccess.h"
#include "support/testsupport.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>

class LivePreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewOfLine_data();
    void previewOfLine();
    void lineAroundCursor_data();
    void lineAroundCursor();
    void followsCursorKeys();
    void storesNothing();
    void deepNestingRefusedAtOnce_data();
    void deepNestingRefusedAtOnce();

private:
    void placeCursor(int position) const;

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::Pad> pad;
};

void LivePreviewTest::init()
{
    window = TestSupport::createWindow();
    pad = std::make_unique<TestSupport::Pad>(window.get());
}

void LivePreviewTest::cleanup()
{
    pad.reset();
    window.reset();
}

void LivePreviewTest::placeCursor(int position) const
{
    // Works on a copy of the editor's cursor and sets it back, because QPlainTextEdit changes its
    // visible cursor only through setTextCursor.
    QTextCursor cursor = pad->editor()->textCursor();
    cursor.setPosition(position);
    pad->editor()->setTextCursor(cursor);
}

// Columns: lines submitted first, the line typed (without Enter) and what
// the status line shows.
void LivePreviewTest::previewOfLine_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview");

    const QStringList none;
    QTest::newRow("blank line") << none << "   " << "";
    // nested(2, "1") gives ((1)); a depth of 400 is already past the limit the preview holds to.
    const auto nested = [](int depth, const QString& inner) {
        return QString(depth, QLatin1Char('(')) + inner + QString(depth, QLatin1Char(')'));
    };
    QTest::newRow("nested past the limit") << none << nested(400, "1") << "Too deeply nested";
    QTest::newRow("assignment nested past the limit") << none << "x = " + nested(400, "1") << "Too deeply nested";
    QTest::newRow("expression") << none << "2*3" << "2*3 = 6";
    // The preview shows the line as evaluated, with the variable replaced by its value in
    // parentheses: with x = 3, x*2 reads (3)*2 = 6.
    QTest::newRow("expression shows the text evaluated")
        << QStringList{"x = 3"} << "x*2" << "(3)*2 = 6";
    QTest::newRow("ANS replaced") << QStringList{"7"} << "ANS+1" << "(7)+1 = 8";
    QTest::newRow("expression that fails") << none << "2*" << "Cannot Solve";
    QTest::newRow("whole-line HEX") << none << "HEX(255)" << "HEX(255) = FF";

    // The name keeps the case it was typed in here, although Enter stores it in upper case, as
    // storesNothing shows with x becoming X.
    QTest::newRow("assignment, name as typed") << none << "x = 3" << "x = 3";
    QTest::newRow("assignment evaluated") << QStringList{"y = 4"} << "Speed = 2*y" << "Speed = 8";
    QTest::newRow("reserved name") << none << "PI = 2" << "Invalid variable name: PI";
    QTest::newRow("reserved name in lower case") << none << "sin = 2" << "Invalid variable name: sin";
    // With nothing after the equals sign, the line is echoed as it stands.
    QTest::newRow("assignment without a value") << none << "x =" << "x =";
    QTest::newRow("assignment that fails") << none << "x = q" << "x = Cannot Solve";
    QTest::newRow("assignment of a whole-line HEX") << none << "x = HEX(255)" << "x = FF";

    QTest::newRow("date and time") << none << "9:30 AM + 15" << "9:30 AM + 15 = 9:45 AM";
    QTest::newRow("date and time that fails") << none << "13:00 PM" << "Cannot Solve";

    QTest::newRow("comparison true") << none << "1 < 2" << "TRUE";
    QTest::newRow("comparison false") << none << "3 > 2 > 2" << "FALSE";
    // TRUE, although in binary doubles 0.1 + 0.2 is not exactly 0.3.
    QTest::newRow("comparison of equals") << none << "0.1 + 0.2 = 0.3" << "TRUE";
    QTest::newRow("comparison with an unknown") << none << "1 < q" << "Cannot Compare";
    QTest::newRow("double equals") << none << "2 == 2" << "Cannot Compare";
    QTest::newRow("infinite operand") << none << "10^400 < 1" << "Cannot Compare";
    // An equals sign with an unknown on one side is an equation, and the preview does not solve
    // it.
    QTest::newRow("equation is not solved") << none << "2x = 6" << "Cannot Solve";
    // With infinite operands, a plain equals gives Cannot Solve, where the ordering comparison two
    // rows up gives Cannot Compare.
    QTest::newRow("infinite operands with only equals") << none << "10^400 = 10^400" << "Cannot Solve";

    QTest::newRow("function definition") << none << "CREATE FUNCTION F(a) = a*2" << "Custom function definition";
    QTest::newRow("function definition in lower case")
        << none << "create function f(a) = a plus 2" << "Custom function definition";
    QTest::newRow("function definition without a body")
        << none << "CREATE FUNCTION" << "CREATE FUNCTION name(parameter, ...) = expression";
    // The keyword has to end where the word ends: FUNCTIONS is not FUNCTION.
    QTest::newRow("a longer word is no definition") << none << "CREATE FUNCTIONS" << "Cannot Solve";
}

void LivePreviewTest::previewOfLine()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(QString, preview);

    // Stripping text would turn a failing line into some other answer.
    window->findChild<QAction*>(QStringLiteral("actionIgnore_Text_When_Cannot_Solve"))->setChecked(false);
    // Earlier lines go in with Enter so that their variables and ANS exist; the last line is only
    // typed, so it is the one being previewed.
    for (const QString& line : before)
        pad->submit(line);
    pad->type(typed);
    QCOMPARE(pad->status(), preview);
}

// Columns: the pad's text, the cursor position and the preview.
void LivePreviewTest::lineAroundCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("preview");

    QTest::newRow("start of the pad") << "1+1\n2+2" << 0 << "1+1 = 2";
    QTest::newRow("end of the first line") << "1+1\n2+2" << 3 << "1+1 = 2";
    QTest::newRow("right after a newline") << "1+1\n2+2" << 4 << "2+2 = 4";
    QTest::newRow("end of the pad") << "1+1\n2+2" << 7 << "2+2 = 4";
    // Position 4 lies between 12 and +34, and the text on both sides of the cursor makes up the
    // previewed line.
    QTest::newRow("middle of a line: both sides count") << "1\n12+34\n5" << 4 << "12+34 = 46";
    QTest::newRow("empty line between") << "1+1\n\n2+2" << 4 << "";
    // After the trailing newline the cursor sits on an empty last line, which shows no preview.
    QTest::newRow("after the last newline") << "1+1\n" << 4 << "";
    QTest::newRow("blanks around the line") << "  6*7  \n1" << 2 << "6*7 = 42";
    QTest::newRow("empty first line") << "\n3*3" << 0 << "";
}

void LivePreviewTest::lineAroundCursor()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, preview);

    pad->editor()->setPlainText(text);
    // Going elsewhere first guarantees that the final move changes the position, even when the
    // target is where setPlainText left the cursor.
    placeCursor(position == 0 ? 1 : 0);
    placeCursor(position);
    // Confirms the position was reached, so a failing row points at the preview and not at the
    // set-up.
    QCOMPARE(pad->editor()->textCursor().position(), position);
    QCOMPARE(pad->status(), preview);
}

void LivePreviewTest::followsCursorKeys()
{
    // After the submit the pad reads 1+1, then its answer 2, then the typed 5*5. The first Up
    // lands on the answer line, previewed as 2 = 2, and the second lands on 1+1.
    pad->submit(QStringLiteral("1+1"));
    pad->type(QStringLiteral("5*5"));
    QCOMPARE(pad->status(), QStringLiteral("5*5 = 25"));
    pad->key(Qt::Key_Up);
    QCOMPARE(pad->status(), QStringLiteral("2 = 2"));
    pad->key(Qt::Key_Up);
    QCOMPARE(pad->status(), QStringLiteral("1+1 = 2"));
    pad->key(Qt::Key_Home);
    QCOMPARE(pad->status(), QStringLiteral("1+1 = 2"));
    pad->key(Qt::Key_Down);
    pad->key(Qt::Key_Down);
    QCOMPARE(pad->status(), QStringLiteral("5*5 = 25"));
    // Deleting the line's last character previews what is left.
    pad->key(Qt::Key_End);
    pad->key(Qt::Key_Backspace);
    QCOMPARE(pad->status(), QStringLiteral("Cannot Solve"));
}

void LivePreviewTest::storesNothing()
{
    pad->submit(QStringLiteral("7"));
    pad->type(QStringLiteral("x = 5"));
    QCOMPARE(pad->status(), QStringLiteral("x = 5"));
    // Typing alone stored nothing; only Enter stores, and it stores the name in upper case.
    QVERIFY(MainWindowTestAccess::variables(*window).isEmpty());
    pad->enter();
    QCOMPARE(MainWindowTestAccess::variables(*window).keys(), QStringList{"X"});

    pad->type(QStringLiteral("y = HEX(255)"));
    pad->key(Qt::Key_Home);
    QCOMPARE(pad->status(), QStringLiteral("y = FF"));
    QCOMPARE(MainWindowTestAccess::variables(*window).keys(), QStringList{"X"});
    // ANS is still the 7 from the submitted line, because the previews of x = 5 and y = HEX(255)
    // changed nothing.
    QCOMPARE(MainWindowTestAccess::ans(*window), 7.0);
    // The base of a previewed whole-line HEX is used up by the preview
    // itself, so it cannot reach the next answer.
    QVERIFY(!window->property(MainWindow::OneTimeOutputBaseProperty).isValid());
}

// A pasted line nested far past the parsers' bound is refused by the preview
// and by Enter, whatever command it holds, before anything reads it.
void LivePreviewTest::deepNestingRefusedAtOnce_data()
{
    QTest::addColumn<QString>("line");
    // 50000 levels is far beyond the 400 that the preview table already finds too deep.
    const int depth = 50000;
    const QString open(depth, QLatin1Char('(')), close(depth, QLatin1Char(')'));
    QTest::newRow("SIMPLIFY") << "SIMPLIFY " + open + "X+1" + close;
    QTest::newRow("ISOLATE") << "ISOLATE X, Y = " + open + "2*X" + close;
    QTest::newRow("conversion") << open + "5 M TO FT" + close;
}

void LivePreviewTest::deepNestingRefusedAtOnce()
{
    QFETCH(QString, line);
    // insertPlainText puts the whole line in as one edit, the way a paste does, rather than
    // keystroke by keystroke.
    pad->editor()->insertPlainText(line);
    QCOMPARE(pad->status(), QStringLiteral("Too deeply nested"));
    pad->enter();
    // Enter writes the failure reply on its own line after the pasted one.
    QVERIFY(pad->text().endsWith(QLatin1String("\n-Cannot Solve-\n")));
    // The refusal stays in the status after Enter.
    QCOMPARE(pad->status(), QStringLiteral("Too deeply nested"));
}

SUMVELLE_TEST_MAIN(LivePreviewTest)
#include "tst_livepreview.moc"

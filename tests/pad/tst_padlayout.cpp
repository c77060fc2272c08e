#include "pad/mainwindow.h"
#include "support/testsupport.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <memory>

// The pad wraps a long line itself, cheaply: each row ends at the last break
// opportunity that fits, or breaks anywhere where none does. The rows must
// hold the line's text exactly, be those that Qt's own wrapping gives where
// the two agree on the opportunities, and the cursor must move over them as
// Qt moves it.
class PadLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAsQtWrapsThem_data();
    void rowsAsQtWrapsThem();
    void rowsHoldTheLine_data();
    void rowsHoldTheLine();
    void cursorAsOnAShortLine_data();
    void cursorAsOnAShortLine();
};

namespace {

// Where each row of each line starts, in characters.
QList<QList<int>> RowStarts(QPlainTextEdit* editor)
{
    QList<QList<int>> rows;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        editor->document()->documentLayout()->blockBoundingRect(block);
        QList<int> starts;
        for (int line = 0; line < block.layout()->lineCount(); ++line)
            starts.append(block.layout()->lineAt(line).textStart());
        rows.append(starts);
    }
    return rows;
}

// A window shown at a fixed size, its pad holding the text.
struct ShownPad
{
    explicit ShownPad(const QString& text) : window(TestSupport::createWindow()), pad(window.get())
    {
        window->resize(500, 400);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window was not shown");
        pad.editor()->setPlainText(text);
    }

    std::unique_ptr<MainWindow> window;
    TestSupport::Pad pad;
};

// A plain editor of the pad's font and text width: it wraps every line as
// Qt does.
struct Reference
{
    explicit Reference(QPlainTextEdit* pad)
    {
        editor.setFont(pad->font());
        editor.resize(pad->size());
        editor.setVerticalScrollBarPolicy(pad->verticalScrollBarPolicy());
        editor.setHorizontalScrollBarPolicy(pad->horizontalScrollBarPolicy());
        editor.setFrameShape(pad->frameShape());
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            qFatal("the reference editor was not shown");
        editor.setPlainText(pad->toPlainText());
    }

    QPlainTextEdit editor;
};

// Lines long enough to be wrapped by the pad, and short enough for Qt to
// wrap them too in a test's time. Qt also breaks after every blank, where a
// break opportunity may not be ("m + 12" has none before the 12): these
// lines have none such.
const QString Unbroken = TestSupport::repeatedText(QStringLiteral("12*3+4/5-"), 3000);
const QString DoubledSigns = TestSupport::repeatedText(TestSupport::repeatedText(QStringLiteral("1+"), 700) + QStringLiteral("+"), 6000);
const QString Labelled = QStringLiteral("Total ") + TestSupport::repeatedText(QStringLiteral("1+"), 6000) + QStringLiteral("1");
const QString BlanksAndSigns = TestSupport::repeatedText(QStringLiteral("12 + 3 * 4 - (5 - 2) * 7 - "), 6000);
// Letters with a mark as a character of its own, each pair one cluster.
const QString Marks = TestSupport::repeatedText(QStringLiteral("Cafe\u0301 cre\u0300me 4.50 + "), 4000);

void AddLines()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one long unbroken line") << Unbroken;
    QTest::newRow("long lines among short ones") << QStringLiteral("1+2\n3\n") + Unbroken + QStringLiteral("\n")
                                                        + BlanksAndSigns + QStringLiteral("\n4*5");
    QTest::newRow("a long line of sums with doubled signs") << DoubledSigns;
    QTest::newRow("a label before a long sum") << Labelled;
    QTest::newRow("a long line with blanks and signs") << BlanksAndSigns;
    QTest::newRow("a long line of marked letters") << Marks;
}

} // namespace

void PadLayoutTest::rowsAsQtWrapsThem_data()
{
    AddLines();
    // Lines that set their direction: the row order and the cursor follow it.
    QTest::newRow("a long unbroken right-to-left line")
        << TestSupport::repeatedText(QStringLiteral("\u05d0\u05d1\u05d2"), 6000) + QStringLiteral("\n1+2");
    QTest::newRow("a long unbroken line that turns right-to-left late")
        << TestSupport::repeatedText(QStringLiteral("12*3+"), 3000) + TestSupport::repeatedText(QStringLiteral("\u05d0\u05d1"), 3000);
    QTest::newRow("a long right-to-left line of words")
        << TestSupport::repeatedText(QStringLiteral("\u05e1\u05da \u05d4\u05db\u05dc 12 + "), 6000);
}

void PadLayoutTest::rowsAsQtWrapsThem()
{
    QFETCH(QString, text);

    ShownPad shown(text);
    TestSupport::Pad& pad = shown.pad;
    // Typed at the end of the first line and through the middle of the text.
    pad.editor()->moveCursor(QTextCursor::Start);
    pad.editor()->moveCursor(QTextCursor::EndOfBlock);
    pad.type(QStringLiteral("7"));
    QTextCursor middle = pad.editor()->textCursor();
    middle.setPosition(int(text.size() / 2));
    pad.editor()->setTextCursor(middle);
    pad.type(QStringLiteral("8"));

    Reference reference(pad.editor());
    QCOMPARE(reference.editor.viewport()->width(), pad.editor()->viewport()->width());

    const QList<QList<int>> rows = RowStarts(pad.editor());
    QCOMPARE(rows, RowStarts(&reference.editor));
    QTextCursor same = reference.editor.textCursor();
    same.setPosition(pad.editor()->textCursor().position());
    reference.editor.setTextCursor(same);
    // Where on its row the cursor stands (the two scroll differently).
    QCOMPARE(pad.editor()->cursorRect().x(), reference.editor.cursorRect().x());
    // The long lines did wrap.
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QList<int>& line) { return line.size() > 10; }));
}

void PadLayoutTest::rowsHoldTheLine_data()
{
    QTest::addColumn<QString>("text");
    const QString sum = TestSupport::repeatedText(QStringLiteral("1+"), 100000);
    QTest::newRow("200 KB without a blank") << sum + QStringLiteral("1");
    QTest::newRow("200 KB with a doubled sign") << sum + QStringLiteral("+1");
    QTest::newRow("200 KB with blanks and signs") << TestSupport::repeatedText(QStringLiteral("12 + 3 * 4 - "), 200000);
    QTest::newRow("a line of words and units")
        << TestSupport::repeatedText(QStringLiteral("5 km to m + 12 ft to in + "), 20000);
    QTest::newRow("200 KB of words with marks") << TestSupport::repeatedText(QStringLiteral("Cafe\u0301 4.50 + "), 200000);
}

// Every character once, in order, in rows that fit and end at a break
// opportunity, or hold none before their end.
void PadLayoutTest::rowsHoldTheLine()
{
    QFETCH(QString, text);

    ShownPad shown(text);
    QPlainTextEdit* editor = shown.pad.editor();
    editor->moveCursor(QTextCursor::End);
    shown.pad.type(QStringLiteral("7"));
    const QString line = text + QStringLiteral("7");
    const QTextBlock block = editor->document()->firstBlock();
    QCOMPARE(block.text(), line);
    editor->document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    QVERIFY(layout->lineCount() > 100);

    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QString rows;
    for (int row = 0; row < layout->lineCount(); ++row) {
        const QTextLine textLine = layout->lineAt(row);
        QCOMPARE(textLine.textStart(), int(rows.size()));
        QVERIFY(textLine.textLength() > 0);
        rows += line.mid(textLine.textStart(), textLine.textLength());
        QVERIFY(textLine.naturalTextWidth() <= textLine.width());
        const int end = textLine.textStart() + textLine.textLength();
        if (end == line.size())
            continue;
        breaks.setPosition(textLine.textStart());
        const qsizetype firstBreak = breaks.toNextBoundary();
        breaks.setPosition(end);
        const bool atBreak = breaks.isAtBoundary();
        QVERIFY2(atBreak || firstBreak > end, qPrintable(QStringLiteral("row %1 ends short of a break").arg(row)));
    }
    QCOMPARE(rows, line);
}

void PadLayoutTest::cursorAsOnAShortLine_data()
{
    AddLines();
}

// Keys and a selection across rows, in the pad and in a plain editor that
// wraps the same line as Qt does: the cursor lands at the same place, and a
// click on where it is drawn puts it there.
void PadLayoutTest::cursorAsOnAShortLine()
{
    QFETCH(QString, text);

    ShownPad shown(text);
    QPlainTextEdit* pad = shown.pad.editor();
    Reference reference(pad);
    QPlainTextEdit* plain = &reference.editor;
    QCOMPARE(RowStarts(pad), RowStarts(plain));

    const auto place = [](QPlainTextEdit* editor, int position) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
    };
    const int start = int(text.size() / 3);
    place(pad, start);
    place(plain, start);

    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Down, Qt::NoModifier},  {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},    {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(pad, key, modifiers);
        QTest::keyClick(plain, key, modifiers);
        QCOMPARE(pad->textCursor().position(), plain->textCursor().position());
        QCOMPARE(pad->textCursor().anchor(), plain->textCursor().anchor());
    }
    QVERIFY(pad->textCursor().hasSelection());
    QCOMPARE(pad->textCursor().selectedText(), plain->textCursor().selectedText());

    QTextCursor cursor = pad->textCursor();
    cursor.clearSelection();
    pad->setTextCursor(cursor);
    const int position = cursor.position();
    const QPoint drawn = pad->cursorRect().center();
    QTest::mouseClick(pad->viewport(), Qt::LeftButton, Qt::NoModifier, drawn);
    QCOMPARE(pad->textCursor().position(), position);
}

SUMVELLE_TEST_MAIN(PadLayoutTest)
#include "tst_padlayout.moc"

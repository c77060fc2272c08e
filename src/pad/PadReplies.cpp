// Replies written into the pad on the line after the submitted one: every
// handler answers through here, so none of them calls back into the
// dispatcher.

#include "pad/PadReplies.h"

#include "pad/mainwindow.h"

#include "engine/TextScan.h"
#include "pad/MainWindowForm.h"

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>

static_assert(TextScan::BoldWeight == QFont::Bold, "answers are written in the weight that reads as bold");

namespace {

QTextCharFormat WeightFormat(int weight)
{
    QTextCharFormat format;
    format.setFontWeight(weight);
    return format;
}

// Marks the characters a reply wrote, as against those the user typed.
constexpr int ReplyProperty = QTextFormat::UserProperty + 1;

QTextCharFormat ReplyFormat(bool bold)
{
    QTextCharFormat format = WeightFormat(bold ? QFont::Bold : QFont::Normal);
    format.setProperty(ReplyProperty, true);
    return format;
}

} // namespace

void InsertReplyText(QTextCursor& cursor, const QString& text, bool bold)
{
    // Text typed at the start of an empty line takes the format of the line
    // break before it, so the breaks carry no mark.
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end > start)
            cursor.insertText(text.mid(start, end - start), ReplyFormat(bold));
        if (end < text.size())
            cursor.insertText(QStringLiteral("\n"), WeightFormat(QFont::Normal));
        start = end + 1;
    }
}

bool IsReplyWithoutAnswer(const QTextBlock& line)
{
    if (!line.isValid() || line.text().isEmpty())
        return false;
    if (line.text() == QLatin1String("-Cannot Solve-"))
        return true;
    for (auto fragment = line.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (!format.boolProperty(ReplyProperty))
            return false;
        if (format.hasProperty(QTextFormat::FontWeight)
            && TextScan::IsBoldWeight(format.intProperty(QTextFormat::FontWeight)))
            return false;
    }
    return true;
}

void MainWindow::InsertCommandResult(QString text, bool bold)
{
    // Blocked, so that the reply is never taken for typing.
    const QSignalBlocker blocker(ui->Text1);
    QTextCursor cursor = ui->Text1->textCursor();
    // One edit: the line break, a new line, would throw away the layout that
    // the reply alone had just been given, and the reply was shaped twice.
    cursor.beginEditBlock();
    InsertReplyText(cursor, text, bold);
    InsertReplyText(cursor, QStringLiteral("\n"), false);
    cursor.endEditBlock();
    ui->Text1->setTextCursor(cursor);
}

void MainWindow::ShowStatus(const QString& text)
{
    ui->Label1->setText(text);
}

QTextCursor MainWindow::PadCursor() const
{
    return ui->Text1->textCursor();
}

void MainWindow::PlacePadCursor(const QTextCursor& cursor)
{
    const QSignalBlocker blocker(ui->Text1);
    ui->Text1->setTextCursor(cursor);
}

void MainWindow::WriteReply(QTextCursor cursor, const std::function<void(QTextCursor&)>& write)
{
    const QSignalBlocker blocker(ui->Text1);
    write(cursor);
    cursor.setCharFormat(WeightFormat(QFont::Normal));
    ui->Text1->setTextCursor(cursor);
}

#include "pad/PadDocumentLayout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Below this length Qt's wrapping costs about what this one does; above it
// Qt's cost grows with the square of the length. Measured on lines of "1+"
// with one blank at their end, in rows of 480 pixels, against Qt breaking
// anywhere: 1.2 to 1.3 times as long at 2,000 characters, under a
// millisecond; 1.3 to 1.5 times at 4,000; 2.6 to 4 times at 8,000; 8 to 14
// times at 16,000.
constexpr int LongLine = 2000;

// Ends the row that starts at from at end, a break opportunity that the row
// reaches when it breaks anywhere. Qt counts a row in clusters, which are
// characters but for ligatures and marks on letters; the count is found by
// halving when a guess of one cluster per character misses.
void EndRowAt(QTextLine& line, int from, int end, qreal width)
{
    // A row of low clusters ends short of end, one of high at or past it.
    int low = 0;
    int high = end - from;
    int columns = high;
    for (;;) {
        line.setNumColumns(columns, width);
        const int reached = from + line.textLength();
        if (reached == end)
            return;
        if (reached > end)
            high = columns;
        else
            low = columns;
        if (high - low <= 1)
            break;
        // Each cluster past the end holds at least one character.
        columns = reached > end ? std::max(low + 1, columns - (reached - end)) : (low + high) / 2;
    }
    // No count of clusters ends there: a cluster stands across it.
    line.setLineWidth(width);
}

} // namespace

PadDocumentLayout::PadDocumentLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

bool PadDocumentLayout::WrapsItself(const QTextBlock& block) const
{
    // A block's length counts the line's end.
    return block.isValid() && block.length() > LongLine && block.isVisible()
        && document()->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere
        && frameBoundingRect(nullptr).width() > 0;
}

// As the base lays a line out, but each row breaks anywhere first, which
// costs no more than the row, and then moves back to the last break
// opportunity it passed, if any.
//
// The layout keeps its shaped text, and its direction is fixed to the one
// that an automatic direction finds: placing the cursor and drawing the line
// within the same keystroke would otherwise shape the whole line again and
// scan all of it for a character that sets a direction.
void PadDocumentLayout::LayOut(const QTextBlock& block)
{
    QTextDocument* textDocument = document();
    const QString text = block.text();
    QTextOption option = textDocument->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    if (option.textDirection() == Qt::LayoutDirectionAuto)
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    // The editor's text width, which the base keeps to itself, but for a row
    // wider than it: one character wider than the whole window.
    const qreal margin = textDocument->documentMargin();
    qreal width = frameBoundingRect(nullptr).width() - 2 * margin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));

    // Found once for the line, since the next one after a row may lie far
    // beyond it.
    std::vector<int> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary())
        breaks.push_back(int(next));

    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        const int from = line.textStart();
        const int reached = from + line.textLength();
        if (reached < text.size()) {
            const auto after = std::upper_bound(breaks.cbegin(), breaks.cend(), reached);
            if (after != breaks.cbegin()) {
                const int lastBreak = *(after - 1);
                if (lastBreak > from && lastBreak < reached)
                    EndRowAt(line, from, lastBreak, width);
            }
        }
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();

    const int lines = textDocument->lineCount();
    const_cast<QTextBlock&>(block).setLineCount(layout->lineCount());
    // The editor sets its scroll bars from this; while it does, a line laid
    // out for it needs no second report.
    if (textDocument->lineCount() != lines && !reportingSize) {
        reportingSize = true;
        emit documentSizeChanged(documentSize());
        reportingSize = false;
    }
}

QRectF PadDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (block.isValid() && block.layout()->lineCount() == 0) {
        if (WrapsItself(block))
            const_cast<PadDocumentLayout*>(this)->LayOut(block);
        else
            block.layout()->setCacheEnabled(false);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// A change within one long line is laid out here, and reported as the base
// reports it; every other change goes to the base, which clears the layout
// of the lines it touched, to be laid out when next needed.
void PadDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* textDocument = document();
    const QTextBlock changed = textDocument->findBlock(from);
    const QTextBlock changeEnd = textDocument->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    if (changed == changeEnd && textDocument->blockCount() == knownBlockCount && WrapsItself(changed)) {
        const bool laidOut = changed.layout()->lineCount() > 0;
        const qreal before = laidOut ? blockBoundingRect(changed).height() : -1;
        LayOut(changed);
        if (blockBoundingRect(changed).height() == before)
            emit updateBlock(changed);
        else
            emit update(QRectF(0., -textDocument->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    if (changed.isValid() && changed == changeEnd)
        changed.layout()->setCacheEnabled(false);
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    knownBlockCount = textDocument->blockCount();
}

#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextBlock>

// The pad's line layout. Qt wraps a line at its last break opportunity that
// fits, but finds it by measuring each row up to the next opportunity, which
// on a long line may lie far beyond the row: a keystroke on a long line of
// digits and operators with a blank or a doubled sign here and there cost
// the square of its length. A long line is wrapped here instead, row by row,
// at a cost in proportion to its length: each row ends at the last break
// opportunity that fits (as QTextBoundaryFinder finds them; Qt also breaks
// after any blank), or at the last character that fits where none does.
// Short lines keep Qt's own wrapping.
class PadDocumentLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT

public:
    explicit PadDocumentLayout(QTextDocument* document);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Whether the line is wrapped here rather than by Qt.
    bool WrapsItself(const QTextBlock& block) const;
    void LayOut(const QTextBlock& block);

    // The block count the base layout last saw: it lays out a change within
    // one line itself, so that change is taken over only while the count
    // stays, as it would treat it.
    int knownBlockCount = 1;
    bool reportingSize = false;
};

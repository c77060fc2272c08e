#pragma once

class QString;
class QTextBlock;
class QTextCursor;

// Writes one run of a reply at the cursor: answers in bold, the rest in the
// normal weight, whatever the text around it. Its characters are marked as a
// reply's; its line breaks are not, so that a line typed after it is not.
void InsertReplyText(QTextCursor& cursor, const QString& text, bool bold);

// Whether a pad line is the failure reply or a reply written wholly in the
// normal weight (a message, a list, a report): no answer an operator could
// go on from.
bool IsReplyWithoutAnswer(const QTextBlock& line);

#pragma once

#include <QString>
#include <QStringView>

// Words that do something to a number (five squared, twice 8, 15 percent):
// unlike the operator words they are not rewritten, so a line that holds one
// cannot be answered by leaving it out. Any case.
bool IsOperationWord(QStringView word);

// The operation words that name a result of what follows them (AVERAGE of
// scores); before a word of another kind they only qualify it (average score).
bool NamesResultOfWhatFollows(QStringView word);

// Where a line's heading ends: at its first number or number word, or at its
// end when it holds neither.
int HeadingEnd(const QString& text);

// Where the operator word or phrase that ends the heading (x PLUS, third OF)
// begins, trailing blanks aside; -1 when it ends with no such word.
int TrailingOperatorStart(const QString& heading);

// True when the word operators leave the text as it is, and leave it so
// whatever numbers stand in its brackets, written as the solvers write trial
// values (%.17g): a solve asks once per side, not at each trial point.
bool WordOpKeepsWrittenValues(const QString& text);

#pragma once

#include <QString>
#include <QStringView>

// Words that do something to a number (five squared, twice 8, 15 percent):
// unlike the operator words they are not rewritten, so a line that holds one
// cannot be answered by leaving it out. Any case.
bool IsOperationWord(QStringView word);

// True when the word operators leave the text as it is, and leave it so
// whatever numbers stand in its brackets, written as the solvers write trial
// values (%.17g): a solve asks once per side, not at each trial point.
bool WordOpKeepsWrittenValues(const QString& text);

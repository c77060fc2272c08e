#pragma once

#include <QStringView>

// Words that do something to a number (five squared, twice 8, 15 percent):
// unlike the operator words they are not rewritten, so a line that holds one
// cannot be answered by leaving it out. Any case.
bool IsOperationWord(QStringView word);

#pragma once

#include <QString>

// Whether every character that Ignore Text's retry would leave out of the
// text is one a label is written with: letters and their marks, blanks,
// pictographs, currency signs, the punctuation of labels and notes. Any
// other such character is a sign of meaning (5‰, 5′, [2 + 3], 0.3̅, a dash
// before a number, 5 apples!), which the retry must not drop. Linear in the
// text's length.
bool DropsOnlyLabelCharacters(const QString& text);

// The signs the retry keeps for the parser, digits and blanks aside.
bool IsKeptSign(char32_t c);

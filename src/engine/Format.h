#pragma once

#include <QString>

// The parts of answer formatting that read no window state.

// The value as the answer shows it: noise within its rounding bound (how far
// rounding may have moved it; 0 when the value is taken as it is) and below
// fifteen significant digits snapped to the shortest decimal it stands for.
double SnapToShortDecimal(double value, double bound = 0.0);
// The value written through a number format; an empty format writes it plainly.
QString FormatWithNumberFormat(double value, const QString& format);

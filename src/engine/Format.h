#pragma once

#include "engine/Shadow.h"

#include <QString>

// The parts of answer formatting that read no window state.

// The value as the answer shows it: noise within its rounding bound (how far
// rounding may have moved it; 0 when the value is taken as it is) and below
// fifteen significant digits snapped to the shortest decimal it stands for.
double SnapToShortDecimal(double value, double bound = 0.0);
// The value as the answer shows it, measured by its shadow: 0 where the
// calculation cancelled, the shortest decimal within its noise, else its
// 15 digits, taken from the shadow where the double's would show noise.
double ShownValue(const Measured& measured);
// A value known to within bound (a solver's root): shown as a measured
// answer whose shadow is the value and whose bound is that.
double ShownValueWithin(double value, double bound);
// The value written through a number format; an empty format writes it plainly.
QString FormatWithNumberFormat(double value, const QString& format);

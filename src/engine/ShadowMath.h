#pragma once

// The steps of a calculation worked on shadows: binary128 values with a
// running bound E on their own rounding. Each step carries its operands'
// bounds through and adds its own rounding only where it rounded, so an
// exact argument (2^100, 1e32) stays exact, and a cancellation is told from
// a true small difference (1 + 1e-20 - 1) by measurement.

#include "engine/Quad.h"

#include <QString>

namespace ShadowMath {

// Half a unit in x's last place in binary128 (at least the smallest
// subnormal, so that it is never 0).
__float128 HalfUnit(__float128 x);
// A bound made by a few rounded steps, raised so that it still bounds.
__float128 Up(__float128 bound);

Shadow Sum(const Shadow& a, const Shadow& b);
Shadow Product(const Shadow& a, const Shadow& b);
// false where the divisor's bound reaches zero.
bool Quotient(const Shadow& a, const Shadow& b, Shadow& result);
// a^n for a whole n, by repeated squaring; false where a step fails.
bool WholePower(const Shadow& a, long long n, Shadow& result);
// a^b for any other exponent; false outside its domain.
bool Power(const Shadow& a, const Shadow& b, Shadow& result);
// A core function of one argument (SIN, SQRT, ...) worked on x; false
// where binary128 cannot work it.
bool Unary(const QString& name, const Shadow& x, Shadow& result);
// A result worked by a function family in binary128: what the arguments'
// bounds can move it, and the family's own rounding.
Shadow Worked(const Quad& value, __float128 carried);

// A value that binary128 could not work: the double, to its own rounding.
Shadow Rough(double value);

// The double after a step: where it is provably off its shadow (further
// from it than the shadow's bound), the shadow rounded to double, when both
// are finite.
double Settle(double value, const Shadow& shadow);

// The shadow lies within its bound of zero, and the bound is far below the
// magnitude the value came from: a cancellation, which is 0.
bool Cancelled(const Shadow& shadow);
// No count of significant digits from 1 to 15 is sure.
bool TooSensitive(const Shadow& shadow);
// Whether the bound reaches the 15th significant digit of the shadow, or
// straddles the point where that digit rounds.
bool ReachesFifteenthDigit(const Shadow& shadow);
// The shadow to the largest count of significant digits (at most 15) at
// which its bound's two ends round alike, as the nearest double; false
// where no count does.
bool SureDigits(const Shadow& shadow, double& shown);

// A typed decimal number read into binary128, with the bound of the
// readers' roundings (0 where binary128 holds it exactly).
bool ReadTyped(QStringView text, Shadow& shadow);
// A constant the engine writes into a line with seventeen digits (a unit's
// factor): read back, it is the binary128 constant it stands for, the
// fraction with a small denominator that the double rounds (5/9), or else
// its shortest decimal (0.0254), not the decimal its digits spell.
void RegisterWrittenConstant(const QString& text, double value);
bool WrittenConstant(QStringView text, Shadow& shadow);

// An identity for values read straight from the same text or constant.
quint32 SourceOf(QStringView text);

} // namespace ShadowMath

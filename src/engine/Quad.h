#pragma once

// Binary128 (a 113-bit significand) for the shadow that the engine carries
// beside every double: the same steps worked again with 60 more bits, so
// that what the double's rounding put into a value can be measured. Only the
// engine's sources include this; the window's header sees the raw
// __float128 of engine/Shadow.h.

#include "engine/Shadow.h"

#include <boost/multiprecision/float128.hpp>

#include <QStringView>

using Quad = boost::multiprecision::float128;

namespace QuadMath {

inline Quad FromRaw(__float128 x)
{
    return Quad(x);
}

inline __float128 Raw(const Quad& x)
{
    return x.backend().value();
}

// The significant bits of x's significand: 0 for 0, at most 113. A product
// of two values is exact where theirs add up to 113 or fewer.
int SignificantBits(__float128 x);

// 10^exponent: exact up to 10^48, else a rounding a step.
Quad PowerOfTen(int exponent);

// The constants to binary128's precision.
const Quad& Pi();
const Quad& Euler();

// The number a decimal text (a sign, digits, one point, an exponent) stands for,
// rounded once to binary128; false when the text is no such number.
bool Read(QStringView text, Quad& value);
bool Read(const char* begin, const char* end, Quad& value);
// The same, with a bound on what the reading rounded (0 where binary128
// holds the number exactly).
bool Read(QStringView text, Quad& value, Quad& error);

// x to so many places after the point, as the nearest double to that
// decimal.
double RoundedToPlaces(const Quad& x, int places);

// x to 15 significant digits, as the nearest double to that decimal.
double RoundedToFifteenDigits(const Quad& x);

} // namespace QuadMath

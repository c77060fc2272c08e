#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Rounding bounds: how far rounding may have moved a value from what its text
// means. The parser carries one with every value; the answer's snap and the
// comparisons read it.
namespace RoundingBound {

// Half a unit in the last place of x (the smallest double for 0).
inline double HalfUnit(double x)
{
    x = std::fabs(x);
    if (!std::isfinite(x))
        return 0.0;
    if (x == 0.0)
        return std::numeric_limits<double>::denorm_min();
    int exponent = 0;
    std::frexp(x, &exponent);
    return std::max(std::ldexp(1.0, exponent - 54), std::numeric_limits<double>::denorm_min());
}

} // namespace RoundingBound

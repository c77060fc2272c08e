#pragma once

#include <cmath>

// The shadow of a value: the same calculation worked in binary128. What more
// precision changes is noise, so |value - shadow| measures how far rounding
// has moved the double, where rules could only estimate it.
struct Shadow
{
    __float128 value = 0;
    // The size binary128's own rounding scales with: a shadow within
    // Noise() of another is the same number.
    double magnitude = 0.0;

    static Shadow Of(double v) { return {v, std::fabs(v)}; }
    // binary128 rounds by 2^-113 of a value; 2^-104 leaves a wide margin for
    // the steps that brought it here.
    double Noise() const { return std::ldexp(magnitude, -104); }
};

// A double with its shadow.
struct Measured
{
    double value = 0.0;
    Shadow shadow;

    static Measured Exact(double v) { return {v, Shadow::Of(v)}; }
    // How far rounding has moved the double: |value - shadow|.
    double Bound() const
    {
        const __float128 difference = __float128(value) - shadow.value;
        return double(difference < 0 ? -difference : difference);
    }
    // The calculation cancelled to nothing but binary128's own rounding.
    bool ShadowIsZero() const
    {
        const __float128 size = shadow.value < 0 ? -shadow.value : shadow.value;
        return size <= __float128(shadow.Noise());
    }
};

#pragma once

#include <QtGlobal>

#include <cmath>

// The shadow of a value: the same calculation worked in binary128, with a
// running bound on how far binary128's own rounding has moved it. The bound
// is measured step by step (an exact step adds nothing), so the shadow says
// which of the double's digits are true, and whether a result that looks
// like zero is one.
struct Shadow
{
    __float128 value = 0;
    // E: |value - true value| is at most this, rounded upward.
    __float128 error = 0;
    // m, what a cancellation is measured against: the largest magnitude met
    // on the way to this value (a function's result starts again at 1).
    double magnitude = 0.0;
    // Nonzero for a value read straight from text, a constant, ANS or a
    // variable: two equal readings of the same source carry the same
    // rounding, so their difference is exactly 0.
    quint32 source = 0;

    static Shadow Of(double v) { return {v, 0, std::fabs(v), 0}; }
    __float128 Noise() const { return error; }
    // The double is the value itself: nothing was rounded on the way.
    bool IsExactly(double v) const { return error == 0 && value == __float128(v); }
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
    // What the answer may be off by: the double's distance from its shadow
    // or the shadow's own bound, whichever is larger.
    double Uncertainty() const
    {
        const double error = double(shadow.error);
        const double bound = Bound();
        return error > bound ? error : bound;
    }
    // The calculation cancelled: the shadow lies within its own rounding of
    // zero, and that rounding is far below the values it came from
    // (0.1 + 0.2 - 0.3).
    bool ShadowIsZero() const;
    // The rounding reaches every digit that could be shown: no count of
    // significant digits from 1 to 15 is sure.
    bool TooSensitive() const;
};

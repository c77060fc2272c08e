#pragma once

#include <QString>

// The numbers that SIMPLIFY and ISOLATE fold. Each is worked in binary128
// from the text that was typed and rounded to a double once, where a tree
// shows it, so that 1e16 + 3 - 1e16 folds to 3 and 123456789.123456789 -
// 123456789 to 0.123456789. Each also carries a bound on how far binary128's
// own rounding has moved it from the value its text stands for: a sum within
// that bound of 0 is 0 (0.1 + 0.2 - 0.3), while one outside it is a number,
// however small against its terms (2 - 2.0000000000001 is -1e-13).
struct SymbolicValue
{
    __float128 value = 0;
    // Half a unit in binary128's last place for each rounded step, carried
    // through the steps after it; 0 for a value known exactly.
    __float128 error = 0;

    static SymbolicValue Of(double v) { return {v, 0}; }
    // The double nearest the value.
    double Rounded() const { return double(value); }
    bool IsZero() const { return value == 0; }
};

SymbolicValue operator-(const SymbolicValue& a);
// A sum or difference within its own bound of 0 is exactly 0.
SymbolicValue FoldSum(const SymbolicValue& a, const SymbolicValue& b);
SymbolicValue FoldDifference(const SymbolicValue& a, const SymbolicValue& b);
SymbolicValue FoldProduct(const SymbolicValue& a, const SymbolicValue& b);
// b must not be 0.
SymbolicValue FoldQuotient(const SymbolicValue& a, const SymbolicValue& b);
// A value that is NaN or infinite where the power is no real number.
SymbolicValue FoldPower(const SymbolicValue& base, const SymbolicValue& exponent);
// The degree-th root of a magnitude that is not below 0.
SymbolicValue FoldRoot(const SymbolicValue& magnitude, int degree);
// SIN, COS, TAN (of radians), SQRT or ABS of argument; false for another name.
// A value that is NaN or infinite where there is no real result.
bool FoldFunction(const QString& name, const SymbolicValue& argument, SymbolicValue& result);
bool IsFinite(const SymbolicValue& a);
// A whole number from 2^53 to 2^63, within the value's bound: there doubles
// skip whole numbers that binary128 holds (1e16 + 3 is 10000000000000003,
// its double 10000000000000004).
bool IsWholeBeyondDoubles(const SymbolicValue& a, qint64& whole);

// The number an unsigned decimal text (ASCII digits, one point, an exponent)
// stands for; false when the text is no number.
bool ReadSymbolicNumber(const QString& text, SymbolicValue& number);

#pragma once

#include "engine/Quad.h"

#include <QList>
#include <QString>
#include <QStringView>

// Whether the name, in any case, is one of the core functions of one argument
// (SIN, SQRT, ROUND, ...), the functions a user writes before a bare number.
bool IsCoreFunctionOfOneArgument(QStringView name);

// One of the core functions of one argument.
struct UnaryFunction
{
    double (*apply)(double);
    // The domain test; null when every finite argument is allowed.
    bool (*accepts)(double);
    // EXP is the one function whose overflow fails the call; the others
    // return what the C library gives.
    bool overflowFails;
};

// Applies it; false outside its domain.
bool ApplyUnaryFunction(const UnaryFunction& function, double x, double& result);

// How a function's shadow, its value in binary128, is worked.
enum class ShadowRule : quint8 {
    Taken,   // its value jumps (FLOOR, bits, draws): the shadow is the value
    Decimal, // ROUND with places: the decimal the value stands for
    Unary,   // a core function of one argument, worked on the argument's shadow
    Worked,  // worked on the arguments' shadows in binary128
};

// What the parser needs of a function name (in upper case) beside its value.
struct FunctionTraits
{
    const UnaryFunction* unary = nullptr; // a core function of one argument
};

FunctionTraits TraitsOf(const QString& name);

// How the shadow of a call of name with count arguments is worked; asked
// after the call answered.
ShadowRule ShadowRuleOf(const QString& name, qsizetype count);

// The function worked on binary128 arguments; false where it fails there.
bool WorkShadow(const QString& name, const QList<Quad>& arguments, Quad& result);

// Whether the pad answers a call of name (upper case) with one argument for
// some argument: a list function (MAX) does, PV, which needs three, does not.
bool AnswersCallOfOneArgument(const QString& name);

// Functions whose value jumps (FLOOR, SIGN, ROUND, GCD, ...): an argument
// that cancels is 0 for them, and one whose bound spans a jump fails.
bool IsJumpFunction(const QString& name);

// SQRT, LN and LOG: functions with no value below zero, so that an argument
// that is nothing but rounding is taken as zero itself.
bool IsZeroEdgeFunction(const QString& name);

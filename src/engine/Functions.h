#pragma once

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

// How a function's own rounding is counted.
enum class FunctionKind {
    Decided,   // whole-number and bit functions, rounding, random draws: no bound
    Library,   // the C library's, correct to about one unit in the last place
    Selecting, // picks one of its arguments or averages two
    Summing,   // adds its arguments up
    Family,    // our own multi-step functions
};

// What the parser needs of a function name (in upper case) beside its value.
struct FunctionTraits
{
    FunctionKind kind = FunctionKind::Family;
    const UnaryFunction* unary = nullptr; // a core function of one argument
};

FunctionTraits TraitsOf(const QString& name);

#pragma once

#include <QList>
#include <QString>

#include <vector>

// The engine evaluates in doubles, so a residual read through it carries the
// rounding of every decimal in the equation (0.65 is not 0.65) and of every
// operation: an answer refined against it stops a few units short of the
// last digit. An equation that holds nothing but decimal numbers, its
// unknowns, + - * / ^, signs, brackets, implicit products and the functions
// LN, LOG, EXP and SQRT, with the same precedence as the engine, is read once
// here into a program that evaluates it in long double, with its numbers read
// as typed. Anything else (other names and functions, stored variables,
// other symbols) leaves it unread, and the solvers keep to the engine's
// doubles.
class ExtendedEquation
{
public:
    // False, and nothing read, when the equation holds anything else or
    // has not exactly one '='. names are the unknowns, matched in any case.
    bool Read(const QString& equation, const QList<QString>& names);
    bool IsRead() const { return !program.empty(); }

    // left - right at values, paired by index with the names, and the size of
    // the terms that went into it (each sum counted as the sum of its terms'
    // sizes): the scale of the rounding the engine's doubles would leave.
    // False where the equation does not evaluate (a division by zero, a
    // value out of range).
    bool Residual(const long double* values, long double& residual, long double& magnitude) const;

    // The program: postfix instructions over a stack of values.
    enum class Op { Number, Unknown, Add, Subtract, Multiply, Divide, Negate, Power, Ln, Log, Exp, Sqrt };
    struct Instruction
    {
        Op op;
        int unknown = 0;
        long double number = 0.0L;
    };

private:
    std::vector<Instruction> program;
};

// How far a long double residual may lie from the engine's own, against the
// size of its terms, before the two are taken to read the equation
// differently.
constexpr long double ExtendedReadingAgreement = 0x1p-40L;

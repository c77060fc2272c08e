#pragma once

#include "engine/Shadow.h"

#include <QList>
#include <QString>

// The window-free half of chained comparisons such as 1 < x <= 3: cutting a
// line into operands and operators, and testing one link of the chain.
namespace Comparison {

enum class SplitOutcome {
    NoOperator,   // not a comparison
    EmptyOperand, // a comparison that cannot be compared: "2 == 2", "< 3"
    Split,
};

// Cuts the line at every "<", ">", "=", "<=", ">=" and "<>", reading it
// character by character: quotes and brackets protect nothing, and pairs
// such as "==" or "=>" are two operators around an empty operand. Operands
// come back trimmed; both lists are left empty unless the outcome is Split.
SplitOutcome Split(const QString& line, QList<QString>& operands, QList<QString>& operators);

// The same tests on shadows: the bounds are theirs, and a strict verdict is
// taken on the shadows, which know digits the doubles lost (2^53 + 1 > 2^53).
bool WithinBounds(const Shadow& a, const Shadow& b);
bool AreClose(const Shadow& a, const Shadow& b);
bool LinkHolds(const QString& op, const Shadow& a, const Shadow& b);

// Whether a and b lie within their rounding bounds of each other
// (boundA, boundB): then nothing tells them apart.
bool WithinBounds(double a, double b, double boundA, double boundB);

// Equal: within 1e-12 of the larger of the two values, or within their
// bounds. Nothing else widens it: a typed 1e-13 is not 0.
bool AreClose(double a, double b, double boundA = 0.0, double boundB = 0.0);

// Whether "a op b" holds. "<" and ">" are strict unless the values lie
// within their bounds of each other, where they are equal for every
// operator: 2 < 2.0000000000001 holds, 0.1 + 0.2 > 0.3 does not.
bool LinkHolds(const QString& op, double a, double b, double boundA = 0.0, double boundB = 0.0);

} // namespace Comparison

#pragma once

#include "engine/Quad.h"

#include <QList>
#include <QString>

// The function families, written once over their number type: the double the
// user sees takes their steps in double, and its shadow the same steps in
// binary128. handled is false, and nothing else is said, when the family has
// no function of that (upper-case) name; ok is false when it has one but the
// call fails.
template <typename Real>
Real FinancialFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled);
template <typename Real>
Real StatisticsFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled);
template <typename Real>
Real GDTFunction(const QString& name, const QList<Real>& arguments, bool& ok, bool& handled);

// What the last binary128 call of a family knows of its own error beyond
// the rounding of its steps: an iterative search's last step, or its
// tolerance where it did not settle; 0 for a closed form. Read once and
// reset by TakeFamilyBound.
Quad& FamilyBound();
Quad TakeFamilyBound();

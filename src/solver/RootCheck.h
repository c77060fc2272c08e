#pragma once

#include "engine/Shadow.h"

#include <QList>
#include <QString>

#include <limits>

class MainWindow;

// A search in doubles only proposes roots: the rounding of the residual can
// change its sign or make it 0 where the equation does not hold. A proposed
// root is first polished on the residual worked in binary128, then tested
// at the very double that would be shown, against what binary128 can tell.

// The double nearest a root of equation near x, found by steps on the
// binary128 residual (Schroeder's steps, which keep their pace at a double or
// triple root), then by moving to a neighbour while that lowers the residual.
// x itself where the residual does not evaluate. It never leaves
// [low, high]: a root bisected from a bracket stays in it.
double PolishedRoot(MainWindow& window, const QString& equation, const QString& name, double x,
                    double low = -std::numeric_limits<double>::infinity(),
                    double high = std::numeric_limits<double>::infinity());

struct RootTest
{
    bool holds = false;
    // How far the shown double may lie from the true root: where binary128
    // cannot place the root to one unit of x (x + 0.1 + 0.2 = 0.3) it is
    // binary128's own rounding over the slope.
    double bound = 0.0;
    // The root as binary128 places it (x less its Newton step) and the
    // bound of that placing (binary128's rounding over the slope); the
    // root's shadow where a slope was measured, else x itself.
    Shadow root;
};

// Whether x is a root of equation: its residual is within what moving x by
// one unit and binary128's own rounding change; it is no jump (bracketLow
// and bracketHigh, when given, are the ends of the sign change that was
// bisected, where a pole's residual is smaller than beside it); and the
// residual is not 0 on a whole stretch around x (underflow or absorption).
RootTest TestRoot(MainWindow& window, const QString& equation, const QString& name, double x,
                  const double* bracketLow = nullptr, const double* bracketHigh = nullptr);

// Polishes x on the first equation and tests the result against every one;
// true with the root in x when all hold.
bool PolishAndTestRoot(MainWindow& window, const QList<QString>& equations, const QString& name, double& x);

// For each equation, its binary128 residual at values over the most it
// changes when one unknown moves by one unit: a measure of how nearly the
// doubles solve it. False where an equation does not evaluate.
bool ResidualsInUnits(MainWindow& window, const QList<QString>& equations, const QList<QString>& names,
                      const QList<double>& values, QList<double>& ratios);

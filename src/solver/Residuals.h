#pragma once

#include <QList>
#include <QString>

class MainWindow;

// Splits at the one '=' into trimmed sides; false without exactly one '='
// or with an empty side, the shapes that can never evaluate.
bool SplitEquationSides(const QString& equation, QString& lhs, QString& rhs);

// True where every place the unknown name stands in equation is a written
// zero product, 0*name, a whole term of its sum: its coefficient is 0 as
// typed. False where the name does not stand in it.
bool OnlyInWrittenZeroProducts(const QString& equation, const QString& name);

// Whether the equation evaluates for any values at all, each place of an
// unknown given its own from a fixed set of tries: false for a line the
// parser cannot read ([x + 1] = 3), true where only some values fail
// (ln(x - 100) = 1, and 1/(x - x) = 1, whose places differ).
bool EquationEverEvaluates(MainWindow& window, const QString& equation, const QList<QString>& names);

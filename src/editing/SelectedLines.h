#pragma once

#include <QList>
#include <QStringView>

// Where each unit of the text ends: a line, or a block in braces up to its
// closing line; blank lines make none.
QList<int> SelectedLineUnitEnds(QStringView text);

// Moves sorted pad positions as a change of the pad moves its text.
void MoveWithPadChange(QList<int>& positions, int position, int removed, int added);

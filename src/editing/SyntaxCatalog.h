#pragma once

#include "pad/mainwindow.h"

#include <QList>

// The syntax catalogue's own entries, the same for every window: the
// catalogue without the user's functions.
const QList<MainWindow::CalculatorSyntaxItem>& BuiltInCalculatorSyntaxItems();

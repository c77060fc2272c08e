#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the syntax hint stands: under the cursor, moved left and above it
// where the viewport ends.
QPoint SyntaxHintPosition(const QRect& cursor, const QSize& label, const QSize& viewport);

#pragma once

#include <functional>

class QLabel;
class QWidget;

// The Find dialog, the log viewer and the help window place their widgets by
// hand. Labels, check boxes and radio buttons there take the room their text
// needs in the font at hand, which a fixed width in pixels cannot promise.
namespace TextFit {

// The width that shows the whole of a widget's text on one line.
int Width(const QWidget* widget);

// The height a status label needs at the given width: its given line height
// when the text fits on one line, else as many lines as the text takes
// wrapped at word boundaries (the label is set to wrap).
int StatusHeight(QLabel* label, int width, int lineHeight);

// Calls place again whenever a child's text or the window's font or style
// changes what the children need; place must be safe to run at any time.
void Follow(QWidget* window, std::function<void()> place);

} // namespace TextFit

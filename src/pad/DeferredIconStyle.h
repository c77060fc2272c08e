#pragma once

#include <QProxyStyle>

// The application's style, with the menu bar's overflow button icons read
// only when first drawn. Every menu bar makes that button, hidden until the
// bar is too narrow for its titles, and reading its icon files made Qt load
// every image format module it has to find out which one reads them: a
// twentieth of the work before the first window. Everything else is the
// platform's own style.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

#include "pad/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// An icon that is made on its first use; the copies of one share it.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : state(std::make_shared<State>())
    {
        state->make = std::move(make);
    }

    // The engine is asked in device pixels; QIcon's own calls would scale
    // by the screen's pixel ratio again, so they are made at a ratio of 1.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State iconState) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, iconState);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State iconState) override
    {
        if (qApp->devicePixelRatio() <= 1.0)
            return Icon().actualSize(size, mode, iconState);
        return Icon().pixmap(size, 1.0, mode, iconState).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State iconState) override
    {
        return Icon().pixmap(size, 1.0, mode, iconState);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State iconState) override
    {
        return Icon().availableSizes(mode, iconState);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State
    {
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    const QIcon& Icon() const
    {
        if (!state->made) {
            state->icon = state->make();
            state->made = true;
            state->make = nullptr;
        }
        return state->icon;
    }

    std::shared_ptr<State> state;
};

} // namespace

DeferredIconStyle::DeferredIconStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const
{
    // An option is gone by the time the icon is drawn: only the calls
    // without one, as the overflow buttons make, can wait.
    const bool overflowButton =
        standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton;
    if (!overflowButton || option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Held without const, which QPointer does not take; only read.
    const QPointer<QWidget> guardedWidget(const_cast<QWidget*>(widget));
    const QPointer<QStyle> base(baseStyle());
    return QIcon(new DeferredIconEngine([standardIcon, guardedWidget, base]() {
        return base ? base->standardIcon(standardIcon, nullptr, guardedWidget) : QIcon();
    }));
}

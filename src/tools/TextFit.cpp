#include "tools/TextFit.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

// A changed text asks the parent, which has no layout, to lay out again.
class PlacementFollower : public QObject
{
public:
    PlacementFollower(QWidget* window, std::function<void()> placeAgain) : QObject(window), place(std::move(placeAgain))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            place();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> place;
};

} // namespace

namespace TextFit {

int Width(const QWidget* widget)
{
    return widget->sizeHint().width();
}

int StatusHeight(QLabel* label, int width, int lineHeight)
{
    // A wrapped text that fits on one line shows as one line.
    if (!label->wordWrap())
        label->setWordWrap(true);
    return qMax(lineHeight, label->heightForWidth(width));
}

void Follow(QWidget* window, std::function<void()> place)
{
    window->installEventFilter(new PlacementFollower(window, std::move(place)));
}

} // namespace TextFit

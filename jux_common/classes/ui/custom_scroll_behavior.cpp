#include "jux_common/classes/ui/custom_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScroller>
#include <QTextEdit>

namespace CustomScrollBehavior {
namespace {

const char* const kAppliedProperty = "varnDragScroll";

class Installer : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(watched)) {
                const auto* text = qobject_cast<QTextEdit*>(area);
                const auto* plain = qobject_cast<QPlainTextEdit*>(area);
                const bool editable =
                    (text && !text->isReadOnly()) || (plain && !plain->isReadOnly());
                if (!editable && !isApplied(area)) apply(area);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void apply(QAbstractScrollArea* area) {
    if (!area) return;
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
    // Without overshoot: lists stop at their ends, as they do with the wheel.
    QScrollerProperties properties = QScroller::scroller(area->viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.0);
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.0);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(area->viewport())->setScrollerProperties(properties);
    area->setProperty(kAppliedProperty, true);
}

bool isApplied(const QAbstractScrollArea* area) {
    return area && area->property(kAppliedProperty).toBool();
}

void install(QApplication* application) {
    static Installer* installer = nullptr;
    if (installer || !application) return;
    installer = new Installer(application);
    application->installEventFilter(installer);
}

}  // namespace CustomScrollBehavior

#include "jux_common/classes/ui/custom_scroll_behavior.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include "jux_common/constants/constants.h"

// Dragging is done here rather than with QScroller: QScroller leaves one gesture recogniser per
// scroll area behind for the life of the process, and its press delay holds back the clicks on the
// items. One application-wide filter watches the left mouse button over the marked viewports and
// their children: a press is passed on untouched; once the pointer has moved further than the
// platform's drag distance the list follows it, the item under the press gets a release outside
// itself (so no click fires), and the rest of the gesture is kept from the items.
namespace CustomScrollBehavior {
namespace {

const char* const kAppliedProperty = "varnDragScroll";

class DragScroller : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                markIfList(watched);
                break;
            case QEvent::MouseButtonPress:
                return onPress(watched, static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove:
                return onMove(static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                return onRelease(static_cast<QMouseEvent*>(event));
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void markIfList(QObject* watched) {
        if (!installing) return;
        auto* area = qobject_cast<QAbstractScrollArea*>(watched);
        if (!area || isApplied(area)) return;
        const auto* text = qobject_cast<QTextEdit*>(area);
        const auto* plain = qobject_cast<QPlainTextEdit*>(area);
        // In an editable text, dragging selects text.
        if ((text && !text->isReadOnly()) || (plain && !plain->isReadOnly())) return;
        apply(area);
    }

    static QAbstractScrollArea* areaOf(QObject* watched) {
        for (auto* widget = qobject_cast<QWidget*>(watched); widget;
             widget = widget->parentWidget()) {
            if (widget->isWindow()) return nullptr;
            auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
            if (area && area->viewport() == widget && isApplied(area)) return area;
        }
        return nullptr;
    }

    bool onPress(QObject* watched, QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return false;
        // Scroll bars keep their own dragging.
        if (qobject_cast<QScrollBar*>(watched)) return false;
        QAbstractScrollArea* area = areaOf(watched);
        if (!area) return false;
        area_ = area;
        pressed_ = qobject_cast<QWidget*>(watched);
        start_ = event->globalPosition();
        startValues_ = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
        dragging_ = false;
        return false;
    }

    bool onMove(QMouseEvent* event) {
        if (!area_ || !(event->buttons() & Qt::LeftButton)) return false;
        const QPointF delta = event->globalPosition() - start_;
        if (!dragging_) {
            if (delta.manhattanLength() < QApplication::startDragDistance()) return false;
            dragging_ = true;
            if (pressed_) {
                // Ends the press on the item without a click: released far outside it.
                QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-100000, -100000),
                                    QPointF(-100000, -100000), Qt::LeftButton, Qt::NoButton,
                                    event->modifiers());
                synthesizing_ = true;
                QCoreApplication::sendEvent(pressed_, &release);
                synthesizing_ = false;
                if (!area_) return true;
            }
        }
        area_->horizontalScrollBar()->setValue(startValues_.x() - qRound(delta.x()));
        area_->verticalScrollBar()->setValue(startValues_.y() - qRound(delta.y()));
        return true;
    }

    bool onRelease(QMouseEvent* event) {
        if (synthesizing_ || event->button() != Qt::LeftButton || !area_) return false;
        const bool wasDragging = dragging_;
        area_ = nullptr;
        pressed_ = nullptr;
        dragging_ = false;
        return wasDragging;
    }

    QPointer<QAbstractScrollArea> area_;
    QPointer<QWidget> pressed_;
    QPointF start_;
    QPoint startValues_;
    bool dragging_ = false;
    bool synthesizing_ = false;

  public:
    bool installing = false;
};

DragScroller* scroller() {
    static QPointer<DragScroller> instance;
    if (!instance && qApp) {
        instance = new DragScroller(qApp);
        qApp->installEventFilter(instance);
    }
    return instance;
}

}  // namespace

void apply(QAbstractScrollArea* area) {
    if (!area || !scroller()) return;
    area->setProperty(kAppliedProperty, true);
    // Scroll bars in the kit's dark colours rather than the style's light default.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, withOpacity(Constants::darkBackgroundColor, 0.6));
        palette.setColor(QPalette::Base, withOpacity(Constants::darkBackgroundColor, 0.6));
        palette.setColor(QPalette::Button, Constants::darkForegroundColor);
        palette.setColor(QPalette::Light, Constants::darkSubtitleColor);
        palette.setColor(QPalette::Midlight, Constants::darkSubtitleColor);
        palette.setColor(QPalette::Mid, Constants::darkForegroundColor);
        palette.setColor(QPalette::Dark, Constants::darkBackgroundColor);
        palette.setColor(QPalette::Shadow, Qt::black);
        palette.setColor(QPalette::ButtonText, Constants::darkSubtitleColor);
        palette.setColor(QPalette::WindowText, Constants::darkSubtitleColor);
        bar->setPalette(palette);
    }
    // The list follows the pointer pixel by pixel, not item by item.
    if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
}

bool isApplied(const QAbstractScrollArea* area) {
    return area && area->property(kAppliedProperty).toBool();
}

void install(QApplication* application) {
    if (!application) return;
    if (DragScroller* instance = scroller()) instance->installing = true;
}

}  // namespace CustomScrollBehavior

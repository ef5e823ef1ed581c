/*
 * Shows one error bar at a time over a host window and dismisses it on a timer or a click.
 * GlobalSnackBar::show picks the host (the widget attached to key(), else the window of
 * `context`), drops any bar still shown at once and builds a new SnackBarWidget, whose address
 * shown() keeps as a guarded pointer. The widget lays out its text, starts a single-shot timer
 * that calls dismiss(), and watches its host's resize and layout events so that place() keeps it
 * at the window's foot, above a visible bottom bar.
 */
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/common/panel_painter.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

// A QPointer, so it reads null once the bar has been deleted; current() returns exactly this.
QPointer<SnackBarWidget>& shown() {
    static QPointer<SnackBarWidget> bar;
    return bar;
}

constexpr int kMargin = 8;

}  // namespace

SnackBarWidget::SnackBarWidget(const QString& message, const GlobalSnackBarThemeData& st,
                               QWidget* host)
    : QWidget(host), st_(st), message_(message) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    text_ = TextWidget::plain(message, st_.textStyle);
    // Clicks pass through the text to the bar itself, whose mouseReleaseEvent dismisses it.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(text_);
    timer_.setSingleShot(true);
    timer_.setInterval(st_.showingTimeMs);
    connect(&timer_, &QTimer::timeout, this, &SnackBarWidget::dismiss);
    host->installEventFilter(this);
    // Placed before show(), so the bar appears at its final position.
    place();
    raise();
    show();
    timer_.start();
}

void SnackBarWidget::dismiss() {
    hide();
    // Deferred deletion lets dismiss() run from the timer's slot or the bar's own event handler.
    deleteLater();
}

void SnackBarWidget::place() {
    QWidget* host = parentWidget();
    if (!host) return;
    // Stay above a bottom bar that stands at the foot of the window.
    int bottom = host->height();
    for (const BottomBarWidget* bar : host->findChildren<BottomBarWidget*>()) {
        if (!bar->isVisible()) continue;
        const QRect area(bar->mapTo(host, QPoint(0, 0)), bar->size());
        // Counts only bars reaching within 2 px of the host's foot: host 600 high, bar at y 540
        // and 60 high gives bottom() 599 >= 598, so the snack bar ends 8 px above y 540.
        if (area.bottom() >= host->height() - 2) bottom = std::min(bottom, area.top());
    }
    const int width = std::max(0, host->width() - 2 * kMargin);
    // Height-for-width lets wrapped multi-line text grow the bar at the fixed width.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry(kMargin, bottom - kMargin - height, width, height);
}

bool SnackBarWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void SnackBarWidget::mouseReleaseEvent(QMouseEvent*) {
    dismiss();
}

void SnackBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PanelPainter::paint(painter, rect(), st_.radius, st_.backgroundColor, st_.borderColor);
}

GlobalSnackBarKey& GlobalSnackBar::key() {
    static GlobalSnackBarKey instance;
    return instance;
}

QString GlobalSnackBar::displayText(const QString& message) {
    QString text = message;
    // Replaces the two-character sequence backslash-n, not an existing newline.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

SnackBarWidget* GlobalSnackBar::show(const QWidget* context, const QString& message) {
    QWidget* host = key().host();
    if (!host && context) host = const_cast<QWidget*>(context)->window();
    if (!host) return nullptr;
    if (SnackBarWidget* old = shown()) {
        // Gone at once, without its closing animation.
        old->hide();
        // Unparented at once, so the old bar no longer sits among the host's children while it
        // waits for deletion.
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* bar = new SnackBarWidget(displayText(message), globalSnackBarTheme(), host);
    shown() = bar;
    return bar;
}

SnackBarWidget* GlobalSnackBar::current() {
    return shown();
}

/*
 * Lays out a location row with a hint text overlapping its lower edge and makes the whole area one
 * tap target. The children ignore the mouse, so releases reach this widget, which runs the tap
 * action on a left release inside it or on Space, Enter or Return while focused. sizeHint and
 * place share the same arithmetic: the widget's height is the row plus kHintDrop plus half the
 * hint's height.
 */
#include "app/widgets/location/main_location_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/widgets/location/location_base_widget.h"
#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {
// The hint hangs this far below the row's lower edge.
constexpr int kHintDrop = 4;
}  // namespace

MainLocationWidget::MainLocationWidget(RecordPtr<Location> location, std::function<void()> onTap,
                                       const AppLocalizations& words, QWidget* parent)
    : QWidget(parent), location_(std::move(location)), onTap_(std::move(onTap)) {
    // Strong focus lets the keyboard reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    tile_ = new ListTileWidget(LocationBaseWidget::iconOf(*location_), location_->name,
                               location_->description, std::nullopt, nullptr, listTileWidgetTheme(),
                               this);
    tile_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_ = TextWidget::plain(words.tap_to_change(), termWidgetTheme().hintTextStyle,
                              Qt::AlignHCenter, this);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize MainLocationWidget::sizeHint() const {
    const QSize row = tile_->sizeHint();
    // Room for the lower half of the hint, which hangs below the row.
    return QSize(row.width(), row.height() + kHintDrop + hint_->sizeHint().height() / 2);
}

void MainLocationWidget::resizeEvent(QResizeEvent*) {
    place();
}

void MainLocationWidget::place() {
    const int hintHeight = hint_->sizeHint().height();
    // Example: a height of 80 and a hint of 20 give a row of 66 and a hint from 60 to 80, whose
    // centre at 70 lies kHintDrop below the row.
    const int rowHeight = height() - kHintDrop - hintHeight / 2;
    tile_->setGeometry(0, 0, width(), rowHeight);
    hint_->setGeometry(0, rowHeight + kHintDrop - hintHeight / 2, width(), hintHeight);
    // The hint overlaps the row, so it has to be drawn on top of it.
    hint_->raise();
}

void MainLocationWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Requiring the release inside the rectangle lets a press that is dragged off the widget
    // cancel the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
        onTap_();
}

void MainLocationWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (onTap_) onTap_();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

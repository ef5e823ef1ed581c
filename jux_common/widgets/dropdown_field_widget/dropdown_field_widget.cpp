/*
 * Implements a dropdown field drawn with InputFrame, using a one-line inner height, that opens a
 * QMenu of its choices. choose() is the one path that changes the selection: it checks the bounds,
 * stores the index, validates and then calls onChanged. Menu actions and arrow keys both go
 * through it. A validator error changes the widget's height, so setError updates the geometry and
 * resizes the widget itself when no layout manages it.
 */
#include "jux_common/widgets/dropdown_field_widget/dropdown_field_widget.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/text_field_widget/input_frame.h"

namespace {

// Copies the theme members that InputFrame needs into its style, in InputFrameStyle's member
// order.
InputFrameStyle frameStyle(const DropdownFieldWidgetThemeData& st) {
    return {st.fillColor,  st.tagColor, st.borderColor, st.errorBorderColor, st.labelStyle,
            st.errorStyle, st.radius,   st.tagLeft,     st.tagRise};
}

}  // namespace

DropdownFieldWidget::DropdownFieldWidget(Options options, const DropdownFieldWidgetThemeData& st,
                                         QWidget* parent)
    : QWidget(parent), st_(st), options_(std::move(options)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DropdownFieldWidget::shownText() const {
    const int index = options_.current;
    // A current index of -1 or past the list shows an empty field. For a valid index, shownChoice,
    // when set, replaces the choice text.
    if (index < 0 || index >= options_.choices.size()) return QString();
    return options_.shownChoice ? options_.shownChoice(index) : options_.choices[index];
}

void DropdownFieldWidget::choose(int index) {
    if (index < 0 || index >= options_.choices.size()) return;
    options_.current = index;
    // A validator that returns no value clears the error, because value_or yields an empty string.
    if (options_.validator) setError(options_.validator(index).value_or(QString()));
    update();
    // onChanged runs even when the same index is chosen again, after the error and the repaint
    // have been updated.
    if (options_.onChanged) options_.onChanged(index);
}

bool DropdownFieldWidget::validate() {
    if (!options_.validator) return true;
    setError(options_.validator(options_.current).value_or(QString()));
    return error_.isEmpty();
}

void DropdownFieldWidget::setError(const QString& error) {
    if (error == error_) return;
    error_ = error;
    updateGeometry();
    // Without a parent layout nothing would apply the new size hint, so the widget resizes its own
    // height.
    if (!parentWidget() || !parentWidget()->layout()) resize(width(), sizeHint().height());
    update();
}

qreal DropdownFieldWidget::innerHeight() const {
    // One line of the choice font, rounded up, plus 8 pixels.
    return std::ceil(QFontMetricsF(st_.choiceStyle.font()).lineSpacing()) + 8;
}

QRectF DropdownFieldWidget::fieldRect() const {
    return InputFrame::fieldRect(frameStyle(st_), width(), innerHeight());
}

QSize DropdownFieldWidget::sizeHint() const {
    const InputFrameStyle style = frameStyle(st_);
    // The frame height is computed for a fixed 240-pixel width, so only the error text, which
    // wraps at the larger of 240 and the present width, makes the hint depend on the width.
    const QRectF field = InputFrame::fieldRect(style, 240, innerHeight());
    qreal widest = 0;
    const QFontMetricsF metrics(st_.choiceStyle.font());
    for (const QString& choice : options_.choices) {
        widest = std::max(widest, metrics.horizontalAdvance(choice));
    }
    // Widest choice plus 12 pixels on each side, the arrow and 8 more; for example, widest 100
    // with a 24-pixel icon gives 156, which is raised to the 160 minimum.
    const int w = static_cast<int>(std::ceil(widest)) + 24 + st_.iconSize + 8;
    return QSize(
        std::max(160, w),
        static_cast<int>(std::ceil(
            field.bottom() + InputFrame::errorHeight(style, error_, std::max(240, width())))) +
            1);
}

QSize DropdownFieldWidget::minimumSizeHint() const {
    return QSize(120, sizeHint().height());
}

void DropdownFieldWidget::openMenu() {
    // The previous menu is deleted first, so opening again does not pile up menus under this
    // widget.
    delete menu_;
    menu_ = new QMenu(this);
    QPalette palette = menu_->palette();
    palette.setColor(QPalette::Window, st_.menuColor);
    palette.setColor(QPalette::Base, st_.menuColor);
    palette.setColor(QPalette::WindowText, st_.choiceStyle.color);
    palette.setColor(QPalette::Text, st_.choiceStyle.color);
    palette.setColor(QPalette::ButtonText, st_.choiceStyle.color);
    palette.setColor(QPalette::Highlight, Constants::darkForegroundColor);
    palette.setColor(QPalette::HighlightedText, st_.choiceStyle.color);
    menu_->setPalette(palette);
    menu_->setFont(st_.choiceStyle.font());
    for (int i = 0; i < options_.choices.size(); ++i) {
        // Each action captures its own index and selects through choose(), so validation and
        // onChanged run as they do for the keys.
        QAction* action = menu_->addAction(options_.choices[i], this, [this, i] { choose(i); });
        if (i == options_.current) {
            // The current choice stands out in bold, without the style's check boxes.
            QFont bold = st_.choiceStyle.font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
    // The menu is at least as wide as the widget and pops up just below the field's bottom edge.
    menu_->setMinimumWidth(width());
    const QRectF field = fieldRect();
    // actions().value returns null for an index out of range, so no action is highlighted then.
    QAction* active = options_.current >= 0 ? menu_->actions().value(options_.current) : nullptr;
    if (active) menu_->setActiveAction(active);
    menu_->popup(mapToGlobal(QPoint(0, static_cast<int>(field.bottom()))));
}

void DropdownFieldWidget::mousePressEvent(QMouseEvent* event) {
    // Only a left press inside fieldRect opens the menu; other presses, for example on the error
    // text, go to the base class.
    if (event->button() == Qt::LeftButton && fieldRect().contains(event->position())) {
        setFocus(Qt::MouseFocusReason);
        openMenu();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DropdownFieldWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            openMenu();
            return;
        case Qt::Key_Down:
            if (event->modifiers() & Qt::AltModifier) {
                openMenu();
            } else {
                // Down moves one step; at the last choice, choose() rejects the index and nothing
                // changes. From -1 it selects the first choice.
                choose(options_.current + 1);
            }
            return;
        case Qt::Key_Up:
            // Up stops at the first choice, and from -1 it also selects the first choice, since
            // max(0, -2) is 0.
            choose(std::max(0, options_.current - 1));
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void DropdownFieldWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const InputFrameStyle style = frameStyle(st_);
    const QRectF field = fieldRect();
    InputFrame::paint(painter, style, field, options_.label, error_, hasFocus());
    const qreal top = field.top() + InputFrame::contentTop(style);
    // The text starts 12 pixels in and leaves 24 pixels plus the icon free on the right, and a
    // text that is too long is cut with an ellipsis.
    const QRectF content(field.left() + 12, top, field.width() - 24 - st_.iconSize, innerHeight());
    painter.setFont(st_.choiceStyle.font());
    painter.setPen(st_.choiceStyle.color);
    painter.drawText(
        content, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(st_.choiceStyle.font())
            .elidedText(shownText(), Qt::ElideRight, static_cast<int>(content.width())));
    // The arrow is rendered anew on each paint at the painter's device ratio, tinted with
    // arrowColor. It is placed 8 pixels from the field's right edge and centred on the text line.
    const QPixmap arrow = SvgPicture::render(QStringLiteral("assets/icons/dropdown.svg"),
                                             QSize(st_.iconSize, st_.iconSize),
                                             painter.device()->devicePixelRatioF(), st_.arrowColor);
    painter.drawPixmap(
        QPointF(field.right() - 8 - st_.iconSize, top + (innerHeight() - st_.iconSize) / 2), arrow);
}

/*
 * DialogButton is a QAbstractButton whose capitals are drawn by a child TextWidget kept centred in
 * it; the button itself paints only a tinted overlay for press, focus or hover. CustomDialog is a
 * frameless, translucent, modal QDialog that paints its own rounded panel from the theme data. It
 * lays content out in one vertical column that subclasses fill through content() and
 * addButtonRow(), and it centres itself each time it is shown.
 */
#include "jux_common/dialogs/custom_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "jux_common/widgets/common/panel_painter.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

TextWidget* buttonLabel(const QString& text, const TextStyle& style,
                        const CustomDialogThemeData& st) {
    TextWidget::Options options;
    options.fontFamily = style.family;
    options.fontSize = style.size;
    options.fontWeight = style.weight;
    options.color = style.color;
    options.outlineColor = st.buttonOutlineColor;
    options.outlineWidth = st.buttonOutlineWidth;
    options.textAlign = Qt::AlignCenter;
    return new TextWidget(text.toUpper(), options);
}

}  // namespace

DialogButton::DialogButton(const QString& text, ButtonType type, const CustomDialogThemeData& st,
                           QWidget* parent)
    : QAbstractButton(parent), type_(type) {
    setText(text.toUpper());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    label_ = buttonLabel(text, st.buttonStyle(type), st);
    label_->setParent(this);
    // Mouse events pass through the label to the button, so pressing, clicking and underMouse()
    // work over the text.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSize DialogButton::sizeHint() const {
    const QSize label = label_->sizeHint();
    // At least 8 pixels on each side and 4 above and below the label, never under 64 x 40: a 30 x
    // 24 label gives 64 x 40, a 100 x 32 one gives 116 x 40.
    return QSize(std::max(64, label.width() + 16), std::max(40, label.height() + 8));
}

void DialogButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const QSize label = label_->sizeHint();
    label_->setGeometry((width() - label.width()) / 2, (height() - label.height()) / 2,
                        label.width(), label.height());
}

void DialogButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor overlay = label_->style().color;
    // Pressed wins over focused, and focused over hovered; in none of these states nothing is
    // drawn and the button stays transparent.
    if (isDown()) {
        overlay.setAlphaF(0.22f);
    } else if (hasFocus()) {
        overlay.setAlphaF(0.16f);
    } else if (underMouse()) {
        overlay.setAlphaF(0.1f);
    } else {
        return;
    }
    PanelPainter::paint(painter, rect(), 4, overlay, Qt::transparent);
}

void DialogButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

CustomDialog::CustomDialog(QWidget* parent, const CustomDialogThemeData& st)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), st_(st) {
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(16, 16, 16, 16);
    content_->setSpacing(0);
    // The dialog's size follows its layout's minimum and maximum, so it fits its content.
    content_->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

QHBoxLayout* CustomDialog::addButtonRow() {
    content_->addSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    content_->addLayout(row);
    return row;
}

void CustomDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PanelPainter::paint(painter, rect(), st_.radius, st_.backgroundColor, st_.borderColor);
}

void CustomDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred over the window it belongs to (or the screen when it has none).
    QRect area;
    if (parentWidget() && parentWidget()->window()->isVisible()) {
        const QWidget* window = parentWidget()->window();
        area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    } else if (screen()) {
        area = screen()->availableGeometry();
    }
    // A 1000 x 800 area at (0, 0) has its centre at (499, 399), so a 300 x 200 dialog moves to
    // (349, 299); with neither a visible window nor a screen the position is left as it is.
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

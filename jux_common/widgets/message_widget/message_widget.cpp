/*
 * Puts one horizontally centred TextWidget inside the theme padding. paintEvent draws the rounded
 * panel with PanelPainter in the theme's radius, background and border, and the translucent
 * background leaves the area outside the rounded corners unpainted.
 */
#include "jux_common/widgets/message_widget/message_widget.h"

#include <QPainter>
#include <QVBoxLayout>

#include "jux_common/widgets/common/panel_painter.h"
#include "jux_common/widgets/text_widget/text_widget.h"

MessageWidget::MessageWidget(const QString& message, const MessageWidgetThemeData& st,
                             QWidget* parent)
    : QWidget(parent), st_(st) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(st_.padding, st_.padding, st_.padding, st_.padding);
    text_ = TextWidget::plain(message, st_.textStyle, Qt::AlignHCenter);
    layout->addWidget(text_);
}

void MessageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PanelPainter::paint(painter, rect(), st_.radius, st_.background, st_.border);
}

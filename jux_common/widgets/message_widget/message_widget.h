// MessageWidget: an error panel, pale yellow centred text on red with 32 pixels of space around.
#pragma once

#include <QWidget>

#include "jux_common/widgets/message_widget/message_widget_theme.h"

class TextWidget;

class MessageWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MessageWidget(const QString& message,
                           const MessageWidgetThemeData& st = messageWidgetTheme(),
                           QWidget* parent = nullptr);

    TextWidget* textWidget() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const MessageWidgetThemeData& st_;
    TextWidget* text_;
};

// ButtonWidget: a raised button whose colours say what it does (ButtonType). Without a press
// action it is disabled and grey whatever its type. The state decides the colours in this order:
// pressed (the type's own colours), disabled, normal. Space, Enter and Return press it when it has
// the keyboard focus, which it shows with a ring in its text colour.
#pragma once

#include <QAbstractButton>
#include <functional>

#include "jux_common/widgets/button_widget/button_widget_theme.h"

class ButtonWidget : public QAbstractButton {
    Q_OBJECT

  public:
    ButtonWidget(const QString& text, ButtonType type, std::function<void()> onPressed,
                 const ButtonWidgetThemeData& st = buttonWidgetTheme(), QWidget* parent = nullptr);

    ButtonType type() const { return type_; }
    void setOnPressed(std::function<void()> onPressed);
    QColor backgroundColor() const;
    QColor foregroundColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    const ButtonWidgetThemeData& st_;
    ButtonType type_;
    std::function<void()> onPressed_;
    bool hovered_ = false;
};

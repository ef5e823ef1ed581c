// BackgroundWidget: a rounded panel (radius 8) with 8 pixels of space around its child, filled and
// outlined from the given theme data or the theme's. With a tap action the whole panel is one
// target: a click, or Space/Enter while it has the keyboard focus, runs the action.
//
// The separators of the kit live here too: widthSeparator, heightSeparator, separatorBuilder.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "jux_common/widgets/background_widget/background_widget_theme.h"

class BackgroundWidget : public QWidget {
    Q_OBJECT

  public:
    BackgroundWidget(QWidget* child, std::optional<BackgroundWidgetThemeData> theme = std::nullopt,
                     std::function<void()> onTap = {}, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    const BackgroundWidgetThemeData& theme() const { return theme_; }
    void setOnTap(std::function<void()> onTap);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QWidget* child_;
    BackgroundWidgetThemeData theme_;
    std::function<void()> onTap_;
    bool hovered_ = false;
    bool pressed_ = false;
};

// An empty box of the given width (default 8).
QWidget* widthSeparator(int value = 8);
// An empty box of the given height (default 8).
QWidget* heightSeparator(int value = 8);
// The gap between the items of every list: an empty box of height 4.
QWidget* separatorBuilder(int index = 0);

// BottomBarWidget: the bar at the foot of a screen, 72 pixels high, rounded at its upper corners,
// whose items share its width evenly. BottomBarItemWidget: one flat item, from the top an 8-pixel
// gap, the SVG icon (32 x 32, tinted) and/or the icon when given, and the label centred in the
// rest. An item without a press action is disabled (drawn at half strength).
#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>

#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget_theme.h"

class BottomBarItemWidget : public QAbstractButton {
    Q_OBJECT

  public:
    BottomBarItemWidget(const QString& label, std::optional<QString> svgIcon = std::nullopt,
                        std::optional<QIcon> icon = std::nullopt,
                        std::function<void()> onPressed = {},
                        const BottomBarWidgetThemeData& st = bottomBarWidgetTheme(),
                        QWidget* parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    // Where the label is drawn at the present size.
    QRectF labelRect() const;
    bool hasPicture() const { return svgIcon_.has_value() || icon_.has_value(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int picturesHeight() const;

    const BottomBarWidgetThemeData& st_;
    std::optional<QString> svgIcon_;
    std::optional<QIcon> icon_;
    std::function<void()> onPressed_;
};

class BottomBarWidget : public QWidget {
    Q_OBJECT

  public:
    // The bar takes ownership of its items.
    explicit BottomBarWidget(const QList<BottomBarItemWidget*>& items,
                             const BottomBarWidgetThemeData& st = bottomBarWidgetTheme(),
                             QWidget* parent = nullptr);

    const QList<BottomBarItemWidget*>& items() const { return items_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const BottomBarWidgetThemeData& st_;
    QList<BottomBarItemWidget*> items_;
};

// ScreenWidget: the frame of every screen, three layers from back to front:
//  1. the base colour with the pattern picture tiled over it (tiles of the given size), tinted by
//     destination-atop compositing with the theme's tint;
//  2. a vertical green gradient, from the top to 80 % of the height;
//  3. the top bar with the title element (rounded lower corners, 1-pixel outline), the body with
//     8 pixels of space above and below, and the bottom bar when given.
// When a Navigator holds the screen and there is a page below it, the top bar starts with a back
// arrow that runs the navigator's back action. The screen takes ownership of the three parts.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "jux_common/widgets/screen_widget/screen_widget_theme.h"

class IconButtonWidget;
class QHBoxLayout;

class ScreenWidget : public QWidget {
    Q_OBJECT

  public:
    ScreenWidget(QWidget* title, QWidget* body, QWidget* bottomBar = nullptr,
                 const QString& pattern = QStringLiteral("assets/images/pattern.svg"),
                 QSize tileSize = QSize(512, 512),
                 const ScreenWidgetThemeData& st = screenWidgetTheme(), QWidget* parent = nullptr);

    QWidget* title() const { return title_; }
    QWidget* body() const { return body_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QWidget* topBar() const { return topBar_; }
    IconButtonWidget* backButton() const { return back_; }
    // Adds an action icon (an SVG asset, tinted with the action colour) at the end of the top bar.
    IconButtonWidget* addAction(const QString& svg, const QString& toolTip,
                                std::function<void()> onPressed);
    // One pattern tile as drawn, tint included, at the device pixel ratio `dpr`.
    QPixmap patternTile(qreal dpr) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void updateBackButton();

    const ScreenWidgetThemeData& st_;
    QWidget* title_;
    QWidget* body_;
    QWidget* bottomBar_;
    QWidget* topBar_;
    QHBoxLayout* topBarRow_;
    IconButtonWidget* back_;
    QString pattern_;
    QSize tileSize_;
    mutable QPixmap tileCache_;
};

// ProgressRingWidget: a circular progress ring with a text inside, as the synchronisation screen
// shows it. The ring (radius and line width of the theme, rounded ends, starting at the top and
// running clockwise) moves to a new value over 500 ms from the value it shows.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include "app/screens/mains/synchronization_screen/synchronization_screen_theme.h"

class ProgressRingWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kAnimationMs = 500;

    ProgressRingWidget(qreal from, qreal to, const QString& text,
                       const SynchronizationScreenThemeData& st = synchronizationScreenTheme(),
                       QWidget* parent = nullptr);

    // The value drawn now, and the one it moves to.
    qreal shownProgress() const { return shown_; }
    qreal progress() const { return target_; }
    QString text() const { return text_; }
    // Jumps to the end of the movement (pictures).
    void finishAnimation();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const SynchronizationScreenThemeData& st_;
    qreal shown_;
    qreal target_;
    QString text_;
    QVariantAnimation animation_;
};

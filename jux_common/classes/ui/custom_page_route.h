// CustomPageRoute: the transition with which every screen opens and closes. The page grows from
// its centre, scaled linearly from 0 to full size over 400 ms, and shrinks the same way when it
// closes.
//
// Qt Widgets cannot scale a live widget tree, so the route draws a picture of the page, taken
// just before the transition, scaled about the centre of the navigator; the live page is shown
// when the transition ends. The route is an overlay child of the navigator and deletes itself once
// finished (after calling onFinished).
#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class CustomPageRoute : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kTransitionDurationMs = 400;
    enum class Direction { opening, closing };

    CustomPageRoute(QWidget* host, QPixmap picture, Direction direction,
                    std::function<void()> onFinished);

    Direction direction() const { return direction_; }
    // The page's scale at this moment: 0 to 1 while opening, 1 to 0 while closing.
    qreal scale() const { return scale_; }
    int duration() const { return animation_.duration(); }
    // Holds the transition at `progress` (0 to 1 of its time): for pictures of the transition.
    void setProgress(qreal progress);
    // Jumps to the end at once (the next navigation, or a test, does not wait for the picture).
    void finish();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void complete();

    QPixmap picture_;
    Direction direction_;
    std::function<void()> onFinished_;
    QVariantAnimation animation_;
    qreal scale_;
    bool done_ = false;
};

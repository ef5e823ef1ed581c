// CustomProgressWidget: a square centred in the widget, its side half of the smaller of the
// widget's width and height, holding an endless progress ring (stroke 24) that fills the square
// and the message centred inside the ring. The ring turns while the widget is visible.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include "jux_common/widgets/custom_progress_widget/custom_progress_widget_theme.h"

class CustomProgressWidget : public QWidget {
    Q_OBJECT

  public:
    explicit CustomProgressWidget(
        const QString& message,
        const CustomProgressWidgetThemeData& st = customProgressWidgetTheme(),
        QWidget* parent = nullptr);

    QString message() const { return message_; }
    void setMessage(const QString& message);
    // The square at the present size.
    QRectF square() const;
    // The ring's phase, 0 to 1 over one cycle; settable so that pictures can be repeated.
    qreal phase() const { return phase_; }
    void setPhase(qreal phase);

    QSize sizeHint() const override { return QSize(240, 240); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    const CustomProgressWidgetThemeData& st_;
    QString message_;
    qreal phase_ = 0.3;
    QVariantAnimation animation_;
};

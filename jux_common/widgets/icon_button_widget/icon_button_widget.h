// IconButtonWidget: a round, flat button showing one tinted SVG icon (the back arrow and actions
// of the top bar, the help icon of the input fields). Space and Enter press it when it has focus.
#pragma once

#include <QAbstractButton>
#include <functional>

class IconButtonWidget : public QAbstractButton {
    Q_OBJECT

  public:
    IconButtonWidget(const QString& svg, int iconSize, const QColor& color,
                     std::function<void()> onPressed, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString svg_;
    int iconSize_;
    QColor color_;
    bool hovered_ = false;
};

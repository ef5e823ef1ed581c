// LabelValueWidget: a label and, when given, its value, side by side (horizontal) or the value
// below the label (vertical), placed inside the space the layout gives by a StyleAlignment
// (bottomLeft always means low and to the left, whichever the style).
#pragma once

#include <QWidget>
#include <optional>

#include "jux_common/constants/widget_enums.h"
#include "jux_common/widgets/label_value_widget/label_value_widget_theme.h"

class LabelValueWidget : public QWidget {
    Q_OBJECT

  public:
    LabelValueWidget(const QString& label, std::optional<QString> value,
                     LabelValueStyle style = LabelValueStyle::horizontal,
                     StyleAlignment alignment = StyleAlignment::centerLeft,
                     const LabelValueWidgetThemeData& st = labelValueWidgetTheme(),
                     QWidget* parent = nullptr);

    // Where the label and the value are drawn at the present size (the value's rectangle is
    // empty when there is no value).
    QRectF labelRect() const;
    QRectF valueRect() const;
    static Qt::Alignment toQtAlignment(StyleAlignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF labelSize() const;
    QSizeF valueSize() const;
    QRectF contentRect() const;

    const LabelValueWidgetThemeData& st_;
    QString label_;
    std::optional<QString> value_;
    LabelValueStyle style_;
    StyleAlignment alignment_;
};

/*
 * Paints the calendar picture and the date text over it. The tinted SVG is rendered into a pixmap
 * once and kept until the device pixel ratio changes. The text lines are then centred as one block
 * inside the page band.
 */
#include "app/widgets/term/calendar_icon_widget.h"

#include <QFontMetricsF>
#include <QPainter>

#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/widgets/common/svg_picture.h"

CalendarIconWidget::CalendarIconWidget(const DateTime& date, const TermWidgetThemeData& st,
                                       QWidget* parent)
    : QWidget(parent), st_(st), text_(DateTimeExtensions::calendarText(date)) {
    setFixedSize(st.iconSize);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CalendarIconWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    // Rendering again on a changed ratio keeps the picture sharp after the widget moves to a
    // screen with another scale.
    if (picture_.isNull() || !qFuzzyCompare(picture_.devicePixelRatio(), dpr)) {
        picture_ = SvgPicture::render(QStringLiteral("assets/icons/calendar.svg"), st_.iconSize,
                                      dpr, st_.iconColor);
    }
    painter.drawPixmap(0, 0, picture_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = st_.dayTextStyle.font();
    painter.setFont(font);
    painter.setPen(st_.dayTextStyle.color);
    const QFontMetricsF metrics(font);
    // The page of the picture runs from 22/64 to 58/64 of its height (below the header band).
    const qreal top = height() * 22.0 / 64.0;
    const qreal bottom = height() * 58.0 / 64.0;
    const QStringList lines = text_.split(QLatin1Char('\n'));
    const qreal capHeight = metrics.capHeight();
    const qreal gap = capHeight * 0.45;
    const qreal block = lines.size() * capHeight + (lines.size() - 1) * gap;
    // For a height of 64 and a cap height of 13, the page runs from 22 to 58 and the block is 2*13
    // + 13*0.45 = 31.85. The first baseline is 22 + 2.075 + 13 = 37.075 and the second is 55.925.
    qreal baseline = top + (bottom - top - block) / 2 + capHeight;
    for (const QString& line : lines) {
        const qreal x = (width() - metrics.horizontalAdvance(line)) / 2;
        painter.drawText(QPointF(x, baseline), line);
        baseline += capHeight + gap;
    }
}

#include "app/widgets/term/calendar_icon_widget.h"

#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/text_widget/text_widget.h"

CalendarIconWidget::CalendarIconWidget(const DateTime& date, const TermWidgetThemeData& st,
                                       QWidget* parent)
    : QWidget(parent) {
    setFixedSize(st.iconSize);
    new SvgWidget(QStringLiteral("assets/icons/calendar.svg"), st.iconSize, st.iconColor, this);
    text_ = TextWidget::plain(DateTimeExtensions::calendarText(date), st.dayTextStyle,
                              Qt::AlignHCenter, this);
    // The picture's page starts below its rings and header band (at 22 of 64 units), so the text
    // is centred in that page rather than in the whole square.
    const int top = st.iconSize.height() * 22 / 64;
    const int bottom = st.iconSize.height() * 58 / 64;
    const int textHeight = text_->heightForWidth(st.iconSize.width());
    text_->setGeometry(0, top + (bottom - top - textHeight) / 2, st.iconSize.width(), textHeight);
}

// CalendarIconWidget: the calendar picture ("assets/icons/calendar.svg") at the theme's icon size,
// tinted with the theme's icon colour, with calendarText(date) - the day over the month's Roman
// numeral - centred in the page below the picture's rings, in the day text style. Used by the term
// items and by the main screen's term status panel.
#pragma once

#include <QWidget>

#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/classes/core/date_time.h"

class TextWidget;

class CalendarIconWidget : public QWidget {
    Q_OBJECT

  public:
    explicit CalendarIconWidget(const DateTime& date,
                                const TermWidgetThemeData& st = termWidgetTheme(),
                                QWidget* parent = nullptr);

    TextWidget* dayText() const { return text_; }

  private:
    TextWidget* text_;
};

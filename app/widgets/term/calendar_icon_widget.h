// CalendarIconWidget: the calendar picture ("assets/icons/calendar.svg") at the theme's icon size,
// tinted with the theme's icon colour, with calendarText(date) - the day over the month's Roman
// numeral - centred in the page below the picture's rings and header band, in the day text
// style. Used by the term items and by the main screen's term status panel.
//
// The two lines are set closer than a text block would set them (one cap height apart plus a
// small gap), so that both fit inside the page of a 64-pixel picture at size 18.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/classes/core/date_time.h"

class CalendarIconWidget : public QWidget {
    Q_OBJECT

  public:
    explicit CalendarIconWidget(const DateTime& date,
                                const TermWidgetThemeData& st = termWidgetTheme(),
                                QWidget* parent = nullptr);

    // The text written over the picture ("9\nV").
    QString text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TermWidgetThemeData& st_;
    QString text_;
    QPixmap picture_;
};

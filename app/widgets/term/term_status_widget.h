// TermStatusWidget: the main screen's panel of the next collection.
//
// Its status (termStatus) chooses the panel's colours from the term items' theme: blue for
// `normal`, red for `warning` and `none`, green for `done`.
//  - none (no next term): the no-schedule text alone, justified; the panel does nothing on a tap.
//  - otherwise: a row of the calendar picture with the day and the Roman month over it, and, three
//    times as wide, the full date over the day's name in parentheses, then the status text (the
//    days remaining, "Take out the trash" or "Good job"); below the row the tap hint. A tap
//    anywhere runs the tap action.
#pragma once

#include <functional>

#include "app/models/term.h"
#include "app/translations/translations.h"
#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class QLabel;
class TextWidget;

enum class TermStatus { none, normal, warning, done };

// The status of the next term at the moment `now`: none without a term; done when it is
// confirmed; normal when its date lies more than 24 hours (86 400 s) after `now`; else warning.
TermStatus termStatus(const Term* term, const DateTime& now);

class TermStatusWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    TermStatusWidget(RecordPtr<Term> term, std::function<void()> onTap,
                     const AppLocalizations& words = AppLocalizations::of(),
                     const TermWidgetThemeData& st = termWidgetTheme(), QWidget* parent = nullptr);

    const RecordPtr<Term>& term() const { return term_; }
    TermStatus status() const { return status_; }
    // The panel's fill and outline for a status.
    static BackgroundWidgetThemeData panelTheme(TermStatus status, const TermWidgetThemeData& st);
    // The status line (null for `none`), and the no-schedule text (null otherwise).
    TextWidget* statusText() const { return statusText_; }
    QLabel* noScheduleText() const { return noSchedule_; }

  private:
    RecordPtr<Term> term_;
    TermStatus status_;
    TextWidget* statusText_ = nullptr;
    QLabel* noSchedule_ = nullptr;
};

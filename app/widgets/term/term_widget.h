// TermWidget: one collection date of the term lists, drawn in a BackgroundWidget panel coloured
// by the term's status - green (doneColor, doneBorder) when the user confirmed it, blue
// (normalColor, normalBorder) otherwise; red is never used here. From the top: the calendar
// picture with the day (a quarter of the width) beside the full date with the day's name and,
// 8 pixels below, the days remaining or elapsed (three quarters, centred); an 8-pixel gap; the
// hint "(tap to see details)" in the application's language. The date texts are Polish in both
// languages. A tap anywhere on the panel runs the tap action, when one is given.
#pragma once

#include <functional>

#include "app/models/term.h"
#include "app/translations/translations.h"
#include "app/widgets/term/term_widget_theme.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class TextWidget;

class TermWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    TermWidget(RecordPtr<Term> term, std::function<void()> onTap = {},
               const AppLocalizations& words = AppLocalizations::of(),
               const TermWidgetThemeData& st = termWidgetTheme(), QWidget* parent = nullptr);

    const RecordPtr<Term>& term() const { return term_; }
    TextWidget* dateText() const { return date_; }
    TextWidget* commentText() const { return comment_; }
    TextWidget* hintText() const { return hint_; }

    // The panel look of a term: done for a confirmed term, normal otherwise.
    static BackgroundWidgetThemeData panelTheme(const Term& term,
                                                const TermWidgetThemeData& st = termWidgetTheme());

  private:
    RecordPtr<Term> term_;
    TextWidget* date_ = nullptr;
    TextWidget* comment_ = nullptr;
    TextWidget* hint_ = nullptr;
};

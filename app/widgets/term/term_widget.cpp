/*
 * Builds one term's panel: the BackgroundWidget supplies the fill, outline and tap handling, and
 * the constructor fills its child with a calendar row above the tap hint. The date, comment and
 * hint labels are kept as fields so the getters can reach them, and panelTheme picks the colours
 * from the confirmed flag alone.
 */
#include "app/widgets/term/term_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/widgets/term/calendar_icon_widget.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/widgets/text_widget/text_widget.h"

// copyWith receives the fill and the outline colour of the chosen state; the outline width from
// the theme is not passed here.
BackgroundWidgetThemeData TermWidget::panelTheme(const Term& term, const TermWidgetThemeData& st) {
    return term.confirmed ? backgroundWidgetTheme().copyWith(st.doneColor, st.doneBorder.color)
                          : backgroundWidgetTheme().copyWith(st.normalColor, st.normalBorder.color);
}

// `*term` is read in the base initializer, which runs before term_ takes the pointer by move, so
// the parameter is still valid there.
TermWidget::TermWidget(RecordPtr<Term> term, std::function<void()> onTap,
                       const AppLocalizations& words, const TermWidgetThemeData& st,
                       QWidget* parent)
    : BackgroundWidget(new QWidget, panelTheme(*term, st), std::move(onTap), parent),
      term_(std::move(term)) {
    QWidget* content = child();
    // Without a translucent child the panel's fill and outline would be painted over by the
    // content's own background.
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new CalendarIconWidget(term_->date, st), 0, Qt::AlignCenter);
    // Stretch factors 1 here and 3 for the right column split the row's width one quarter to three
    // quarters.
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    // A stretch above and below the texts keeps them vertically centred against the taller
    // calendar picture.
    right->addStretch(1);
    using namespace DateTimeExtensions;
    date_ = TextWidget::plain(calendarFullText(term_->date) + QStringLiteral("\n(") +
                                  calendarDayFullName(term_->date) + QStringLiteral(")"),
                              st.dateTextStyle, Qt::AlignHCenter);
    right->addWidget(date_);
    right->addSpacing(8);
    comment_ =
        TextWidget::plain(calendarComment(term_->date), st.commentTextStyle, Qt::AlignHCenter);
    right->addWidget(comment_);
    right->addStretch(1);
    row->addLayout(right, 3);
    column->addLayout(row);

    column->addSpacing(8);
    // Spacing and widgets go straight into the outer column, so the hint sits under the whole row,
    // not under the right column.
    hint_ = TextWidget::plain(words.tap_to_see_details(), st.hintTextStyle, Qt::AlignHCenter);
    column->addWidget(hint_);
}

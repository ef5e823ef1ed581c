/*
 * Builds the main screen's term status panel. termStatus sorts a term into none, done, normal or
 * warning, and panelTheme maps that status to the panel's fill and border colours. For none, the
 * constructor fills the panel with a justified no-schedule message and no tap action. Otherwise it
 * shows the calendar icon beside the date, a status line and the details hint, and sets the tap
 * action.
 */
#include "app/widgets/term/term_status_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/term/calendar_icon_widget.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "jux_common/widgets/text_widget/text_widget.h"

TermStatus termStatus(const Term* term, const DateTime& now) {
    // Checked in this order, so a confirmed term is done even when its date is past.
    if (!term) return TermStatus::none;
    if (term->confirmed) return TermStatus::done;
    // Normal only when the date is strictly later than 24 hours from now. With now at Monday
    // 12:00, Tuesday 13:00 is normal, while Tuesday 12:00 exactly, Tuesday 11:00 or any past date
    // is warning.
    if (term->date.isAfter(now.add(std::chrono::seconds(86400)))) return TermStatus::normal;
    return TermStatus::warning;
}

BackgroundWidgetThemeData TermStatusWidget::panelTheme(TermStatus status,
                                                       const TermWidgetThemeData& st) {
    switch (status) {
        case TermStatus::normal:
            return backgroundWidgetTheme().copyWith(st.normalColor, st.normalBorder.color);
        case TermStatus::done:
            return backgroundWidgetTheme().copyWith(st.doneColor, st.doneBorder.color);
        // No term falls through to the warning colours.
        case TermStatus::none:
        case TermStatus::warning:
            break;
    }
    return backgroundWidgetTheme().copyWith(st.warningColor, st.warningBorder.color);
}

TermStatusWidget::TermStatusWidget(RecordPtr<Term> term, std::function<void()> onTap,
                                   const AppLocalizations& words, const TermWidgetThemeData& st,
                                   QWidget* parent)
    : BackgroundWidget(new QWidget, panelTheme(termStatus(term.get(), DateTime::now()), st), {},
                       parent),
      term_(std::move(term)),
      status_(termStatus(term_.get(), DateTime::now())) {
    QWidget* content = child();
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (status_ == TermStatus::none) {
        // Justified text: TextWidget aligns lines but does not justify them, QLabel's rich text
        // does.
        noSchedule_ = new QLabel;
        noSchedule_->setObjectName(QStringLiteral("noSchedule"));
        noSchedule_->setTextFormat(Qt::RichText);
        noSchedule_->setWordWrap(true);
        noSchedule_->setFont(st.noScheduleTextStyle.font());
        QPalette palette = noSchedule_->palette();
        palette.setColor(QPalette::WindowText, st.noScheduleTextStyle.color);
        noSchedule_->setPalette(palette);
        noSchedule_->setText(
            QStringLiteral("<p align=\"justify\">") +
            words.no_schedule().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
            QStringLiteral("</p>"));
        column->addWidget(noSchedule_);
        // Returning here leaves the panel without a tap action.
        return;
    }
    setOnTap(std::move(onTap));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addSpacing(4);
    // The stretch factors, 1 for the icon and 3 for the texts, split the spare width one to three.
    row->addWidget(new CalendarIconWidget(term_->date, st), 1, Qt::AlignCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(8);
    // The stretches above and below centre the texts vertically.
    texts->addStretch(1);
    using namespace DateTimeExtensions;
    texts->addWidget(TextWidget::plain(calendarFullText(term_->date) + QStringLiteral("\n(") +
                                           calendarDayFullName(term_->date) + QLatin1Char(')'),
                                       st.dateTextStyle, Qt::AlignHCenter));
    switch (status_) {
        case TermStatus::normal:
            statusText_ = TextWidget::plain(calendarComment(term_->date), st.commentTextStyle,
                                            Qt::AlignHCenter);
            break;
        case TermStatus::warning:
            statusText_ =
                TextWidget::plain(words.take_out_trash(), st.warningTextStyle, Qt::AlignHCenter);
            break;
        // Only done reaches this branch, since none returned earlier.
        default:
            statusText_ = TextWidget::plain(words.good_job(), st.doneTextStyle, Qt::AlignHCenter);
            break;
    }
    statusText_->setObjectName(QStringLiteral("statusText"));
    texts->addWidget(statusText_);
    texts->addStretch(1);
    row->addLayout(texts, 3);
    column->addLayout(row);

    column->addSpacing(8);
    column->addWidget(
        TextWidget::plain(words.tap_to_see_details(), st.hintTextStyle, Qt::AlignHCenter));
}

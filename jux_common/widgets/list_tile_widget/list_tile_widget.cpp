/*
 * Builds the row once, in the constructor, from layouts. The optional leading widget comes first,
 * then a column of the title and optional subtitle that takes all spare width, then the optional
 * trailing widget, each centred vertically. Adding the elements to layouts owned by this widget
 * reparents them to it.
 */
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "jux_common/widgets/text_widget/text_widget.h"

ListTileWidget::ListTileWidget(QWidget* leading, const QString& title,
                               std::optional<QString> subtitle,
                               std::optional<TextStyleOverride> subtitleStyle, QWidget* trailing,
                               const ListTileWidgetThemeData& st, QWidget* parent)
    : QWidget(parent), leading_(leading), trailing_(trailing) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(st.horizontalPadding, st.verticalPadding, st.horizontalPadding,
                            st.verticalPadding);
    row->setSpacing(st.gap);
    if (leading_) row->addWidget(leading_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    title_ = TextWidget::plain(title, st.titleStyle);
    texts->addWidget(title_);
    if (subtitle) {
        // A given override is merged onto the theme's subtitle style. Without one, the theme style
        // is used unchanged.
        const TextStyle style =
            subtitleStyle ? st.subtitleStyle.merged(*subtitleStyle) : st.subtitleStyle;
        subtitle_ = TextWidget::plain(*subtitle, style);
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);
    if (trailing_) row->addWidget(trailing_, 0, Qt::AlignVCenter);
    // The minimum height is 64 with a subtitle and 48 without. The Minimum vertical policy lets
    // the row grow but not shrink below its hint.
    setMinimumHeight(subtitle ? 64 : 48);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

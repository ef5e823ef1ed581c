/*
 * Draws a bag as two stacked SVG layers in a fixed square, a tinted body under an uncoloured
 * outline, plus an optional number badge laid over the bottom. colorOf turns the colour text into
 * a QColor, and the constructor uses its result to decide whether the body is drawn at all.
 */
#include "app/widgets/bag/bag_icon_widget.h"

#include <stdexcept>

#include "jux_common/extensions/hex_color.h"
#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/text_widget/text_widget.h"

// HexColor reports unreadable text with std::invalid_argument; turning that into an empty optional
// lets callers skip the body instead of handling an exception.
std::optional<QColor> BagIconWidget::colorOf(const QString& color) {
    try {
        return HexColor(color);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

BagIconWidget::BagIconWidget(const QString& color, int size, std::optional<int64_t> badge,
                             const BagWidgetThemeData& st, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(size, size);
    const QSize square(size, size);
    if (const std::optional<QColor> fill = colorOf(color)) {
        // Created first, so the outline, a later sibling, is stacked above it.
        new SvgWidget(QStringLiteral("assets/icons/bbag.svg"), square, *fill, this);
    }
    new SvgWidget(QStringLiteral("assets/icons/bag.svg"), square, std::nullopt, this);
    if (badge) {
        TextWidget::Options options;
        options.fontFamily = st.badgeFontFamily;
        options.fontSize = st.badgeFontSize;
        options.fontWeight = st.badgeFontWeight;
        options.color = st.badgeColor;
        options.outlineColor = st.badgeOutlineColor;
        options.outlineWidth = st.badgeOutlineWidth;
        options.textAlign = Qt::AlignHCenter;
        badge_ = new TextWidget(QString::number(*badge), options, textWidgetTheme(), this);
        // The badge takes the full width and the height its text needs at that width, and sits
        // flush with the bottom edge.
        const int height = badge_->heightForWidth(size);
        badge_->setGeometry(0, size - height, size, height);
    }
}

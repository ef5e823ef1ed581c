/*
 * Wraps a ListTileWidget, whose leading element is a 40 x 40 SvgWidget and whose title is the
 * text, in a BackgroundWidget that carries the tap action; tile() casts the child back.
 */
#include "jux_common/widgets/menu_item_widget/menu_item_widget.h"

#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

MenuItemWidget::MenuItemWidget(const QString& svg, const QString& text, std::function<void()> onTap,
                               std::optional<QColor> tint, QWidget* parent)
    : BackgroundWidget(new ListTileWidget(new SvgWidget(svg, QSize(40, 40), tint), text),
                       std::nullopt, std::move(onTap), parent) {}

ListTileWidget* MenuItemWidget::tile() const {
    return static_cast<ListTileWidget*>(child());
}

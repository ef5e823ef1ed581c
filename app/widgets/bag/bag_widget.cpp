/*
 * Assembles a bag item. buildTile makes the list row: icon, name, description and, with a confirm
 * action, the count badge and the edit button. BagWidget wraps that row in a tappable panel and
 * then recovers the icon and button from it for its accessors.
 */
#include "app/widgets/bag/bag_widget.h"

#include "app/widgets/bag/bag_icon_widget.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

namespace {

constexpr int kEditIconSize = 32;

ListTileWidget* buildTile(const Bag& bag, const std::function<void()>& onConfirm,
                          const BagWidgetThemeData& st) {
    // An empty confirm action gives no badge at all, while a set one always shows bag.confirmed,
    // even 0.
    const std::optional<int64_t> badge =
        onConfirm ? std::optional<int64_t>(bag.confirmed) : std::nullopt;
    auto* icon = new BagIconWidget(bag.color, BagIconWidget::kSize, badge, st);
    IconButtonWidget* confirm = nullptr;
    if (onConfirm) {
        confirm = new IconButtonWidget(QStringLiteral("assets/icons/edit_bag.svg"), kEditIconSize,
                                       st.iconColor, onConfirm);
    }
    return new ListTileWidget(icon, bag.name, bag.description, std::nullopt, confirm);
}

}  // namespace

BagWidget::BagWidget(RecordPtr<Bag> bag, std::function<void()> onTap,
                     std::function<void()> onConfirm, const BagWidgetThemeData& st, QWidget* parent)
    : BackgroundWidget(buildTile(*bag, onConfirm, st), std::nullopt, std::move(onTap), parent),
      bag_(std::move(bag)) {
    // Both casts rely on buildTile having placed a BagIconWidget as leading and an
    // IconButtonWidget or null as trailing; a null trailing widget leaves confirm_ null.
    icon_ = static_cast<BagIconWidget*>(tile()->leading());
    confirm_ = static_cast<IconButtonWidget*>(tile()->trailing());
}

ListTileWidget* BagWidget::tile() const {
    return static_cast<ListTileWidget*>(child());
}

// MenuItemWidget: one entry of a menu screen, a BackgroundWidget panel holding a ListTileWidget
// whose leading element is the SVG picture and whose title is the text. A tap anywhere on the
// panel (or Space/Enter with the keyboard focus) runs the action.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "jux_common/constants/constants.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class ListTileWidget;

class MenuItemWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    // `svg` is an asset path or SVG text; the picture is 40 x 40, tinted with `tint` when given.
    MenuItemWidget(const QString& svg, const QString& text, std::function<void()> onTap,
                   std::optional<QColor> tint = Constants::darkSubtitleColor,
                   QWidget* parent = nullptr);

    ListTileWidget* tile() const;
};

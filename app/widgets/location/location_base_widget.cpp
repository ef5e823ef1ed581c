/*
 * Builds a location row whose leading widget is an SVG drawn from the location's icon text,
 * followed by its name and description.
 */
#include "app/widgets/location/location_base_widget.h"

#include "jux_common/widgets/common/svg_picture.h"

QWidget* LocationBaseWidget::iconOf(const Location& location) {
    // Makes a new widget on every call, with no parent; MainLocationWidget also calls it to build
    // its own row.
    return new SvgWidget(location.icon, QSize(kIconSize, kIconSize));
}

LocationBaseWidget::LocationBaseWidget(RecordPtr<Location> location, QWidget* parent)
    : ListTileWidget(iconOf(*location), location->name, location->description, std::nullopt,
                     nullptr, listTileWidgetTheme(), parent),
      location_(std::move(location)) {}

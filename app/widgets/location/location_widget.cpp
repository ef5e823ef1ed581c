/*
 * Wraps a LocationBaseWidget in a tap panel; base() casts the panel's child back to that type.
 */
#include "app/widgets/location/location_widget.h"

#include "app/widgets/location/location_base_widget.h"

LocationWidget::LocationWidget(RecordPtr<Location> location, std::function<void()> onTap,
                               QWidget* parent)
    : BackgroundWidget(new LocationBaseWidget(location), std::nullopt, std::move(onTap), parent),
      location_(std::move(location)) {}

LocationBaseWidget* LocationWidget::base() const {
    return static_cast<LocationBaseWidget*>(child());
}

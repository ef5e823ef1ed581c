// LocationBaseWidget: the plain content of a location item - a list row with the location's icon
// (the SVG text of its `icon`) at 48 x 48, its name as title and its description as subtitle. An
// icon that is not a readable picture leaves the place empty. The administration views reuse it.
#pragma once

#include "app/models/location.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

class LocationBaseWidget : public ListTileWidget {
    Q_OBJECT

  public:
    static constexpr int kIconSize = 48;

    explicit LocationBaseWidget(RecordPtr<Location> location, QWidget* parent = nullptr);

    const RecordPtr<Location>& location() const { return location_; }

    // The location's icon at 48 x 48.
    static QWidget* iconOf(const Location& location);

  private:
    RecordPtr<Location> location_;
};

// LocationWidget: one location of the location choice - LocationBaseWidget inside a
// BackgroundWidget panel whose tap runs the tap action, when one is given.
#pragma once

#include <functional>

#include "app/models/location.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class LocationBaseWidget;

class LocationWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    explicit LocationWidget(RecordPtr<Location> location, std::function<void()> onTap = {},
                            QWidget* parent = nullptr);

    const RecordPtr<Location>& location() const { return location_; }
    LocationBaseWidget* base() const;

  private:
    RecordPtr<Location> location_;
};

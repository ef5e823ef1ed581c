/*
 * Builds its frame once, in the constructor. The title comes from the schedule's location and the
 * body is one FractionWidget per allowed fraction, laid out by BlocScreen's list helper. Nothing
 * rebuilds the frame afterwards, so frame_ stays the same for the screen's whole life, and items()
 * reads it without a null check.
 */
#include "app/screens/locations/location_fractions_screen.h"

#include <QVBoxLayout>

#include "app/screens/bloc_screen.h"
#include "app/widgets/fraction/fraction_widget.h"
#include "app/widgets/location/location_base_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

LocationFractionsScreen::LocationFractionsScreen(AppBloc& bloc, Schedule schedule, QWidget* parent)
    : QWidget(parent), bloc_(bloc), schedule_(std::move(schedule)) {
    const Location& location = *schedule_.location;
    auto* title = new ListTileWidget(LocationBaseWidget::iconOf(location), location.name,
                                     location.description);
    QList<QWidget*> items;
    for (const RecordPtr<Fraction>& fraction : schedule_.getAllowedFractions()) {
        items.append(new FractionWidget(fraction));
    }
    // The list helper is static, so this screen gets the same centred, drag-scrolled list as the
    // bloc screens without being one.
    frame_ = new ScreenWidget(title, BlocScreen::itemList(items));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

QList<FractionWidget*> LocationFractionsScreen::items() const {
    return frame_->body()->findChildren<FractionWidget*>();
}

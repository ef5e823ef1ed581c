/*
 * Builds the whole screen once, in the constructor. A title tile is made from the bag's colour,
 * name and description, and the body is one FractionWidget per fraction, laid out by
 * BlocScreen::itemList. Both go into a ScreenWidget that fills this widget without margins.
 */
#include "app/screens/bags/bag_fractions_screen.h"

#include <QVBoxLayout>

#include "app/models/fraction.h"
#include "app/screens/bloc_screen.h"
#include "app/widgets/bag/bag_icon_widget.h"
#include "app/widgets/fraction/fraction_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

BagFractionsScreen::BagFractionsScreen(AppBloc& bloc, RecordPtr<Bag> bag, QWidget* parent)
    : QWidget(parent), bloc_(bloc), bag_(std::move(bag)) {
    // bag_ is dereferenced without a check, so the bag passed in must not be null.
    auto* title = new ListTileWidget(new BagIconWidget(bag_->color), bag_->name, bag_->description,
                                     TextStyleOverride{.size = 16});
    QList<QWidget*> items;
    for (const RecordPtr<Fraction>& fraction : bag_->fractions) {
        items.append(new FractionWidget(fraction));
    }
    frame_ = new ScreenWidget(title, BlocScreen::itemList(items));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

// Looked up under the frame's body on each call rather than stored, so it returns whatever
// FractionWidgets are there at that moment.
QList<FractionWidget*> BagFractionsScreen::items() const {
    return frame_->body()->findChildren<FractionWidget*>();
}

/*
 * Builds the bag row from the record: a default-size BagIconWidget in the bag's colour, then the
 * name and description, with nothing trailing; the widget keeps the record.
 */
#include "app/widgets/bag/bag_base_widget.h"

#include "app/widgets/bag/bag_icon_widget.h"

BagBaseWidget::BagBaseWidget(RecordPtr<Bag> bag, QWidget* parent)
    : ListTileWidget(new BagIconWidget(bag->color), bag->name, bag->description, std::nullopt,
                     nullptr, listTileWidgetTheme(), parent),
      bag_(std::move(bag)) {}

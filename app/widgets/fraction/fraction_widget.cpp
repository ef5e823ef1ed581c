/*
 * Builds a fraction item. pictureOf chooses between the bag icon and the yes and no marks, and
 * pictureWidget turns that choice into a 48-pixel widget. The constructor puts the widget into a
 * list row inside a panel without a tap action and stores the choice in picture_.
 */
#include "app/widgets/fraction/fraction_widget.h"

#include "app/models/bag.h"
#include "app/widgets/bag/bag_icon_widget.h"
#include "jux_common/constants/constants.h"
#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

namespace {

QWidget* pictureWidget(const Fraction& fraction) {
    const int size = BagIconWidget::kSize;
    switch (FractionWidget::pictureOf(fraction)) {
        case FractionWidget::Picture::bag:
            return new BagIconWidget(fraction.bag->color, size);
        case FractionWidget::Picture::yes:
            return new SvgWidget(QStringLiteral("assets/icons/yes.svg"), QSize(size, size),
                                 Constants::darkPositiveColor);
        case FractionWidget::Picture::no:
            return new SvgWidget(QStringLiteral("assets/icons/no.svg"), QSize(size, size),
                                 Constants::darkNegativeColor);
    }
    return nullptr;
}

}  // namespace

FractionWidget::Picture FractionWidget::pictureOf(const Fraction& fraction) {
    // Only a blank colour counts as missing. With bag colour "  " and allowed true the result is
    // yes, while a non-blank but unreadable colour still picks bag and shows the outline-only
    // icon.
    if (fraction.bag && !fraction.bag->color.trimmed().isEmpty()) return Picture::bag;
    return fraction.allowed ? Picture::yes : Picture::no;
}

FractionWidget::FractionWidget(RecordPtr<Fraction> fraction, QWidget* parent)
    : BackgroundWidget(
          new ListTileWidget(pictureWidget(*fraction), fraction->name, fraction->description),
          std::nullopt, {}, parent),
      fraction_(std::move(fraction)),
      picture_(pictureOf(*fraction_)) {}

ListTileWidget* FractionWidget::tile() const {
    return static_cast<ListTileWidget*>(child());
}

// BagIconWidget: the bag icon used by every item and dialog that shows a bag - the body
// "assets/icons/bbag.svg" tinted with the bag's colour (HexColor of its `color`) with the outline
// "assets/icons/bag.svg" drawn over it, both centred in a square of the given side. A colour that
// cannot be read leaves the body unpainted (outline only), never an error.
//
// With a badge, the number stands centred at the bottom of the icon as an outlined text in the
// badge style of BagWidgetThemeData (the bag item's confirmed count).
#pragma once

#include <QWidget>
#include <optional>

#include "app/models/bag.h"
#include "app/widgets/bag/bag_widget_theme.h"

class TextWidget;

class BagIconWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSize = 48;

    BagIconWidget(const QString& color, int size = kSize,
                  std::optional<int64_t> badge = std::nullopt,
                  const BagWidgetThemeData& st = bagWidgetTheme(), QWidget* parent = nullptr);

    // The bag's colour as drawn, or nothing when the text is not a colour.
    static std::optional<QColor> colorOf(const QString& color);

    TextWidget* badge() const { return badge_; }

  private:
    TextWidget* badge_ = nullptr;
};

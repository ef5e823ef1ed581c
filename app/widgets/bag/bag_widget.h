// BagWidget: one bag of a term's bag list, in a BackgroundWidget panel whose tap runs the tap
// action. Inside, a list row: the bag icon, the bag's name as title and its description as
// subtitle. With a confirm action the icon also carries the user's confirmed count as a badge
// (0 included) and the row ends with the edit icon ("assets/icons/edit_bag.svg", tinted with the
// theme's icon colour), whose press runs the confirm action; without one there is neither.
#pragma once

#include <functional>

#include "app/models/bag.h"
#include "app/widgets/bag/bag_widget_theme.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class BagIconWidget;
class IconButtonWidget;
class ListTileWidget;

class BagWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    BagWidget(RecordPtr<Bag> bag, std::function<void()> onTap = {},
              std::function<void()> onConfirm = {}, const BagWidgetThemeData& st = bagWidgetTheme(),
              QWidget* parent = nullptr);

    const RecordPtr<Bag>& bag() const { return bag_; }
    ListTileWidget* tile() const;
    BagIconWidget* icon() const { return icon_; }
    // The edit icon, or null without a confirm action.
    IconButtonWidget* confirmButton() const { return confirm_; }

  private:
    RecordPtr<Bag> bag_;
    BagIconWidget* icon_ = nullptr;
    IconButtonWidget* confirm_ = nullptr;
};

// BagBaseWidget: the plain content of a bag item - a list row with the bag icon, the bag's name
// as title and its description as subtitle; no badge, no box, no tap. The administration views
// reuse it.
#pragma once

#include "app/models/bag.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

class BagBaseWidget : public ListTileWidget {
    Q_OBJECT

  public:
    explicit BagBaseWidget(RecordPtr<Bag> bag, QWidget* parent = nullptr);

    const RecordPtr<Bag>& bag() const { return bag_; }

  private:
    RecordPtr<Bag> bag_;
};

// FractionBaseWidget: the plain content of a fraction item - a list row with the fraction's name
// as title and, only when the description is present and not empty, the description as
// subtitle. No picture, box or tap. The administration views reuse it.
#pragma once

#include "app/models/fraction.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"

class FractionBaseWidget : public ListTileWidget {
    Q_OBJECT

  public:
    explicit FractionBaseWidget(RecordPtr<Fraction> fraction, QWidget* parent = nullptr);

    const RecordPtr<Fraction>& fraction() const { return fraction_; }

  private:
    RecordPtr<Fraction> fraction_;
};

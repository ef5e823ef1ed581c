// FractionWidget: one fraction of the sorting views, in a BackgroundWidget panel without a tap
// action. Inside, a list row: the fraction's name as title and its description as subtitle (an
// empty description gives an empty subtitle line, none gives no subtitle), and as picture:
//  - the bag icon of the bag the fraction carries, when that bag has a colour;
//  - otherwise "assets/icons/yes.svg" (green) for an allowed fraction, "assets/icons/no.svg"
//    (red) for one that is not allowed.
#pragma once

#include "app/models/fraction.h"
#include "jux_common/widgets/background_widget/background_widget.h"

class ListTileWidget;

class FractionWidget : public BackgroundWidget {
    Q_OBJECT

  public:
    enum class Picture { bag, yes, no };

    explicit FractionWidget(RecordPtr<Fraction> fraction, QWidget* parent = nullptr);

    const RecordPtr<Fraction>& fraction() const { return fraction_; }
    ListTileWidget* tile() const;
    Picture picture() const { return picture_; }

    // Which picture a fraction gets.
    static Picture pictureOf(const Fraction& fraction);

  private:
    RecordPtr<Fraction> fraction_;
    Picture picture_;
};

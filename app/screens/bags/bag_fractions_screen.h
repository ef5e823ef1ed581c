// BagFractionsScreen: the fractions that may, and may not, go into one bag. The title tile shows
// the bag icon, the bag's name and its description (subtitle at size 16); the body lists one
// FractionWidget per fraction of the bag's `fractions`, in that order (allowed ones first). The
// screen adds no events and draws only what it is given.
#pragma once

#include <QWidget>

#include "app/models/bag.h"

class AppBloc;

class FractionWidget;
class ScreenWidget;

class BagFractionsScreen : public QWidget {
    Q_OBJECT

  public:
    // Made with the bloc as every screen is; this one adds no events and follows no states.
    BagFractionsScreen(AppBloc& bloc, RecordPtr<Bag> bag, QWidget* parent = nullptr);

    AppBloc& bloc() const { return bloc_; }

    const RecordPtr<Bag>& bag() const { return bag_; }
    ScreenWidget* frame() const { return frame_; }
    QList<FractionWidget*> items() const;

  private:
    AppBloc& bloc_;
    RecordPtr<Bag> bag_;
    ScreenWidget* frame_;
};

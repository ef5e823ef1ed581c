// LocationFractionsScreen: "How to segregate" - every fraction allowed at the user's location,
// each with the bag it goes into. The title tile shows the schedule's location: its icon (the SVG
// text of `icon`), its name and its description; the body lists one FractionWidget per fraction
// of Schedule::getAllowedFractions (by the bag's order, then by name). The screen adds no events
// and draws only what it is given.
#pragma once

#include <QWidget>

#include "app/classes/schedule.h"

class AppBloc;
class FractionWidget;
class ScreenWidget;

class LocationFractionsScreen : public QWidget {
    Q_OBJECT

  public:
    // Made with the bloc as every screen is; this one adds no events and follows no states.
    LocationFractionsScreen(AppBloc& bloc, Schedule schedule, QWidget* parent = nullptr);

    AppBloc& bloc() const { return bloc_; }
    const Schedule& schedule() const { return schedule_; }
    ScreenWidget* frame() const { return frame_; }
    QList<FractionWidget*> items() const;

  private:
    AppBloc& bloc_;
    Schedule schedule_;
    ScreenWidget* frame_;
};

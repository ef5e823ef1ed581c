// LocationScreen: the choice of the user's location, walked down the tree of locations. It
// replaces the splash, synchronisation or main screen and, once a location is chosen, replaces
// itself with the main screen.
//
// - Adds LocationsEvent without an id when made and when the language changes (which returns the
//   view to the top of the tree); the state machine answers with the top of the tree.
// - Rebuilds on LocationsInProgress and LocationsSuccessful only. On the successful state the
//   title is the offered location's name ("Location" / "Lokalizacja" at the top) and the body
//   lists its `childrens`, one LocationWidget each; otherwise the title is empty and the body is
//   the loading indicator. LocationFailed (no locations at all) changes nothing: the loading
//   indicator stays.
// - A tap on an entry adds LocationsEvent with its id: an entry with sub-locations is offered in
//   turn; an entry without becomes the user's location, and on LocationChanged the screen
//   replaces itself with the main screen (made by the factory set with setMainScreenFactory).
// - The back action goes up one level while the view is below the top of the tree, and so does
//   the arrow that the title then carries; at the top the back action is left to the navigator
//   (which keeps the only screen).
#pragma once

#include <functional>

#include "app/models/location.h"
#include "app/screens/bloc_screen.h"
#include "jux_common/classes/ui/navigator.h"

class LocationWidget;

class LocationScreen : public BlocScreen, public BackHandler {
    Q_OBJECT

  public:
    using ScreenFactory = std::function<QWidget*(AppBloc& bloc)>;

    explicit LocationScreen(AppBloc& bloc, QWidget* parent = nullptr);

    // How the main screen is made when a location has been chosen; the application shell sets it
    // once at start. Without one the screen stays after the choice (and says so on the debug
    // output).
    static void setMainScreenFactory(ScreenFactory factory);

    // The location whose children are shown now, or null while loading.
    const RecordPtr<Location>& shownLocation() const { return shown_; }
    QList<LocationWidget*> items() const;
    // What a tap on an entry does.
    void choose(const RecordPtr<Location>& location);

    // Offers the level above the one shown; false at the top of the tree (or while loading).
    bool goUp();

    bool onBackRequested() override;

  protected:
    void onState(const std::shared_ptr<const AppState>& state) override;
    void onLanguageChanged() override;

  private:
    void rebuild();
    void load();

    RecordPtr<Location> shown_;
};

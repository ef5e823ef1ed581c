/*
 * Walks the location tree through the bloc. Each level is requested with LocationsEvent, and
 * LocationsSuccessful carries the location whose children are listed. shown_ keeps that location
 * and rebuild redraws from it. Choosing an entry, going up and the back action all just add
 * LocationsEvent. Leaving the screen is driven by LocationChanged and by one factory shared across
 * the process, which the shell has to set before a choice completes.
 */
#include "app/screens/locations/location_screen.h"

#include <QLoggingCategory>

#include "app/widgets/location/location_widget.h"
#include "jux_common/extensions/object.h"
#include "jux_common/widgets/icon_button_widget/icon_button_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"

namespace {

// A function-local static is created on first use and is shared by every LocationScreen.
LocationScreen::ScreenFactory& mainScreenFactory() {
    static LocationScreen::ScreenFactory factory;
    return factory;
}

}  // namespace

LocationScreen::LocationScreen(AppBloc& bloc, QWidget* parent) : BlocScreen(bloc, parent) {
    rebuild();
    load();
}

void LocationScreen::setMainScreenFactory(ScreenFactory factory) {
    // A later call replaces the factory set before.
    mainScreenFactory() = std::move(factory);
}

void LocationScreen::load() {
    bloc().add<LocationsEvent>();
}

void LocationScreen::onState(const std::shared_ptr<const AppState>& state) {
    if (ObjExt::isA<LocationsInProgress, LocationsSuccessful>(state)) {
        shown_ = ObjExt::isA<LocationsSuccessful>(state)
                     ? static_cast<const LocationsSuccessful&>(*state).location
                     : nullptr;
        rebuild();
        return;
    }
    if (ObjExt::isA<LocationChanged>(state)) {
        Navigator* navigator = Navigator::of(this);
        // Only the page on top of the navigator replaces itself. A LocationScreen lower in the
        // stack, or one outside any navigator, ignores LocationChanged.
        if (!navigator || navigator->currentPage() != this) return;
        if (!mainScreenFactory()) {
            qWarning("LocationScreen: no main screen factory set; the location screen stays");
            return;
        }
        // The main screen is made with the same bloc this screen holds and takes this screen's
        // place in the stack.
        navigator->pushReplacement(mainScreenFactory()(bloc()));
    }
}

void LocationScreen::onLanguageChanged() {
    rebuild();
    load();
}

void LocationScreen::rebuild() {
    QWidget* body;
    QString title;
    QWidget* up = nullptr;
    if (!shown_) {
        body = loadingBody();
    } else {
        // While loading, title stays an empty string.
        title = shown_->name;
        QList<QWidget*> items;
        for (const RecordPtr<Location>& child : shown_->childrens) {
            items.append(new LocationWidget(child, [this, child] { choose(child); }));
        }
        body = itemList(items);
        // The screen is alone in the navigator, so its frame has no back arrow; below the top of
        // the tree the title carries one that goes up a level, as the back action does.
        if (shown_->id != 0) {
            up = new IconButtonWidget(QStringLiteral("assets/icons/back.svg"),
                                      screenWidgetTheme().iconSize,
                                      screenWidgetTheme().leadingIconColor, [this] { goUp(); });
        }
    }
    setFrame(new ScreenWidget(new ListTileWidget(up, title), body));
}

QList<LocationWidget*> LocationScreen::items() const {
    // Only the current frame's body is searched; the frame is null only before the first rebuild.
    return frame() ? frame()->body()->findChildren<LocationWidget*>() : QList<LocationWidget*>{};
}

void LocationScreen::choose(const RecordPtr<Location>& location) {
    bloc().add<LocationsEvent>(location->id);
}

bool LocationScreen::onBackRequested() {
    // Gives false when it went up a level, and true when it did nothing (at the top of the tree or
    // while loading).
    return !goUp();
}

bool LocationScreen::goUp() {
    // While loading, or at the top, there is no level above to ask for.
    if (!shown_ || shown_->id == 0) return false;
    // One level up: the parent's children, or the top of the tree for a top-level location.
    bloc().add<LocationsEvent>(shown_->parentID);
    return true;
}

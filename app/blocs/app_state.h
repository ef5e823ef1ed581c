// AppState: what the state machine (AppBloc) tells the screens. One final class per state kind,
// grouped by the screen that follows them; AppBloc emits them as std::shared_ptr<const AppState>.
//
// What a screen may rely on:
//  - A state's fields are set when it is built and never change; the records and lists that it
//    carries are shared read-only by every screen that receives it.
//  - States have no value equality: every emitted state is delivered, even one equal in content
//    to the state before it. Screens pick the kinds of their own family by exact kind:
//        ObjExt::isA<MainScreenInProgress, MainScreenSuccessful>(state)
//    and read the fields after a static_cast (or std::static_pointer_cast) to that kind.
//  - The set of kinds is closed: AppStateKinds lists every kind, and AppBloc emits only those.
//  - `message` fields are texts for the user, shown as they stand.
#pragma once

#include <QString>
#include <optional>

#include "app/blocs/kinds.h"
#include "app/classes/schedule.h"
#include "app/models/bag.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/term.h"
#include "app/models/user.h"

class AppState {
  public:
    virtual ~AppState() = default;

    // The class name of the state's kind ("LoginFailed"), for the debug output and tools.
    QString kindName() const;

  protected:
    AppState() = default;
};

// The state of a new state machine, before any event.
class AppInitial final : public AppState {};

// --- Splash screen (SplashEvent) ---

class SplashScreenInProgress final : public AppState {};

class SplashScreenSuccessful final : public AppState {
  public:
    SplashScreenSuccessful(bool isAlive, bool hasLocation)
        : isAlive(isAlive), hasLocation(hasLocation) {}
    const bool isAlive;      // the service was reachable
    const bool hasLocation;  // the current user's location is held locally
};

class SplashScreenFailed final : public AppState {
  public:
    explicit SplashScreenFailed(std::optional<QString> message = std::nullopt)
        : message(std::move(message)) {}
    // Absent when there is no current user (the screen then leads to the login).
    const std::optional<QString> message;
};

// --- Login and registration (LoginEvent, RegistrationEvent) ---

class LoginInProgress final : public AppState {};
class LoginSuccessful final : public AppState {};
class LoginFailed final : public AppState {
  public:
    explicit LoginFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

class RegistrationInProgress final : public AppState {};
class RegistrationSuccessful final : public AppState {};
class RegistrationFailed final : public AppState {
  public:
    explicit RegistrationFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Logout and account deletion (LogoutEvent, DeleteAccountEvent) ---

class LogoutInProgress final : public AppState {};
class LogoutSuccessful final : public AppState {};

class DeleteAccountInProgress final : public AppState {};
class DeleteAccountSuccessful final : public AppState {};
class DeleteAccountFailed final : public AppState {};

// --- Main screen (MainScreenEvent, SettingsDialogEvent) ---

class MainScreenInProgress final : public AppState {};
class MainScreenSuccessful final : public AppState {
  public:
    explicit MainScreenSuccessful(Schedule schedule) : schedule(std::move(schedule)) {}
    const Schedule schedule;
};
class MainScreenFailed final : public AppState {
  public:
    explicit MainScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Synchronisation (SynchronizationEvent) ---

class SynchronizationInProgress final : public AppState {
  public:
    explicit SynchronizationInProgress(double progress) : progress(progress) {}
    const double progress;  // from 0 to 1 (never 1: the final state follows instead)
};
class SynchronizationSuccessful final : public AppState {
  public:
    explicit SynchronizationSuccessful(bool locationRequired)
        : locationRequired(locationRequired) {}
    const bool locationRequired;  // the user must still choose a location
};
class SynchronizationFailed final : public AppState {
  public:
    explicit SynchronizationFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Location choice (LocationsEvent) ---

class LocationsInProgress final : public AppState {};
class LocationsSuccessful final : public AppState {
  public:
    explicit LocationsSuccessful(RecordPtr<Location> location) : location(std::move(location)) {}
    // The location whose `childrens` are offered (id 0 for the top of the tree).
    const RecordPtr<Location> location;
};
// The picked location became the user's location.
class LocationChanged final : public AppState {};
// There are no locations at all.
class LocationFailed final : public AppState {};

// --- Coming and past terms (NextTermsScreenEvent, PrevTermsScreenEvent) ---

class NextTermsScreenInProgress final : public AppState {};
class NextTermsScreenSuccessful final : public AppState {
  public:
    explicit NextTermsScreenSuccessful(RecordList<Term> terms) : terms(std::move(terms)) {}
    const RecordList<Term> terms;  // after the next term, oldest first
};
// Declared for the coming-terms list; no handler emits it.
class NextTermsScreenFailed final : public AppState {};

class PrevTermsScreenInProgress final : public AppState {};
class PrevTermsScreenSuccessful final : public AppState {
  public:
    explicit PrevTermsScreenSuccessful(RecordList<Term> terms) : terms(std::move(terms)) {}
    const RecordList<Term> terms;  // before the next term, newest first
};
// Declared for the past-terms list; no handler emits it.
class PrevTermsScreenFailed final : public AppState {};

// --- Bag list (BagListScreenEvent, ConfirmationEvent) ---

class BagListScreenInProgress final : public AppState {};
class BagListScreenSuccessful final : public AppState {
  public:
    explicit BagListScreenSuccessful(RecordPtr<Term> term) : term(std::move(term)) {}
    const RecordPtr<Term> term;  // with its bags and the user's confirmed counts
};
class BagListScreenFailed final : public AppState {
  public:
    explicit BagListScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Terms editor (EditTermsScreenEvent) ---

class EditTermsScreenInProgress final : public AppState {
  public:
    explicit EditTermsScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class EditTermsScreenSuccessful final : public AppState {
  public:
    EditTermsScreenSuccessful(RecordList<Term> terms, RecordList<Bag> bags)
        : terms(std::move(terms)), bags(std::move(bags)) {}
    const RecordList<Term> terms;
    const RecordList<Bag> bags;
};
class EditTermsScreenFailed final : public AppState {
  public:
    EditTermsScreenFailed(std::optional<RecordList<Term>> terms,
                          std::optional<RecordList<Bag>> bags, QString message)
        : terms(std::move(terms)), bags(std::move(bags)), message(std::move(message)) {}
    // The event's lists, so that the editor can keep what the administrator entered.
    const std::optional<RecordList<Term>> terms;
    const std::optional<RecordList<Bag>> bags;
    const QString message;
};

// --- Users (UsersScreenEvent) ---

class UsersScreenInProgress final : public AppState {
  public:
    explicit UsersScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class UsersScreenSuccessful final : public AppState {
  public:
    explicit UsersScreenSuccessful(RecordList<User> users) : users(std::move(users)) {}
    const RecordList<User> users;  // each with `location` filled where it is known
};
class UsersScreenFailed final : public AppState {
  public:
    explicit UsersScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Locations editor (EditLocationsScreenEvent) ---

class EditLocationsScreenInProgress final : public AppState {
  public:
    explicit EditLocationsScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class EditLocationsScreenSuccessful final : public AppState {
  public:
    EditLocationsScreenSuccessful(RecordPtr<Location> parent, RecordList<Location> locations)
        : parent(std::move(parent)), locations(std::move(locations)) {}
    const RecordPtr<Location> parent;      // null at the top of the tree
    const RecordList<Location> locations;  // all of them, in Location's natural order
};
class EditLocationsScreenFailed final : public AppState {
  public:
    explicit EditLocationsScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Fractions editor (EditFractionsScreenEvent) ---

class EditFractionsScreenInProgress final : public AppState {
  public:
    explicit EditFractionsScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class EditFractionsScreenSuccessful final : public AppState {
  public:
    explicit EditFractionsScreenSuccessful(RecordList<Fraction> fractions)
        : fractions(std::move(fractions)) {}
    const RecordList<Fraction> fractions;  // in Fraction's natural order
};
class EditFractionsScreenFailed final : public AppState {
  public:
    explicit EditFractionsScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Bags editor (EditBagsScreenEvent) ---

class EditBagsScreenInProgress final : public AppState {
  public:
    explicit EditBagsScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class EditBagsScreenSuccessful final : public AppState {
  public:
    explicit EditBagsScreenSuccessful(RecordList<Bag> bags) : bags(std::move(bags)) {}
    const RecordList<Bag> bags;  // in Bag's natural order
};
class EditBagsScreenFailed final : public AppState {
  public:
    explicit EditBagsScreenFailed(QString message) : message(std::move(message)) {}
    const QString message;
};

// --- Location bags editor (EditLocationBagsScreenEvent) ---

class EditLocationBagsScreenInProgress final : public AppState {
  public:
    explicit EditLocationBagsScreenInProgress(QString message) : message(std::move(message)) {}
    const QString message;  // the progress text
};
class EditLocationBagsScreenSuccessful final : public AppState {
  public:
    EditLocationBagsScreenSuccessful(RecordList<Bag> bags, RecordList<Bag> locationBags,
                                     RecordList<Fraction> fractions)
        : bags(std::move(bags)),
          locationBags(std::move(locationBags)),
          fractions(std::move(fractions)) {}
    // Every bag with the fractions assigned to it at the location (allowed ones first).
    const RecordList<Bag> bags;
    // The bags of `bags` that have at least one assignment there.
    const RecordList<Bag> locationBags;
    // Every stored fraction.
    const RecordList<Fraction> fractions;
};

// Every kind, in the order of the catalogue.
using AppStateKinds = KindList<
    AppInitial, SplashScreenInProgress, SplashScreenSuccessful, SplashScreenFailed, LoginInProgress,
    LoginSuccessful, LoginFailed, RegistrationInProgress, RegistrationSuccessful,
    RegistrationFailed, LogoutInProgress, LogoutSuccessful, DeleteAccountInProgress,
    DeleteAccountSuccessful, DeleteAccountFailed, MainScreenInProgress, MainScreenSuccessful,
    MainScreenFailed, SynchronizationInProgress, SynchronizationSuccessful, SynchronizationFailed,
    LocationsInProgress, LocationsSuccessful, LocationChanged, LocationFailed,
    NextTermsScreenInProgress, NextTermsScreenSuccessful, NextTermsScreenFailed,
    PrevTermsScreenInProgress, PrevTermsScreenSuccessful, PrevTermsScreenFailed,
    BagListScreenInProgress, BagListScreenSuccessful, BagListScreenFailed,
    EditTermsScreenInProgress, EditTermsScreenSuccessful, EditTermsScreenFailed,
    UsersScreenInProgress, UsersScreenSuccessful, UsersScreenFailed, EditLocationsScreenInProgress,
    EditLocationsScreenSuccessful, EditLocationsScreenFailed, EditFractionsScreenInProgress,
    EditFractionsScreenSuccessful, EditFractionsScreenFailed, EditBagsScreenInProgress,
    EditBagsScreenSuccessful, EditBagsScreenFailed, EditLocationBagsScreenInProgress,
    EditLocationBagsScreenSuccessful>;

template <class Kind>
inline constexpr bool isAppStateKind = IsListedKind<Kind, AppStateKinds>::value;

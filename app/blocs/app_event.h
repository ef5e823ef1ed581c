// AppEvent: what a screen asks the state machine (AppBloc) to do. Twenty kinds, one final class
// each; an event is an immutable carrier of data with no behaviour. Screens build an event with
// std::make_shared and hand it to AppBloc::add, after which it belongs to the state machine.
//
// Records travel as RecordPtr / RecordList (shared read-only instances); a field marked
// "optional" is a null RecordPtr, an empty std::optional, as stated beside it.
//
// The set of kinds is closed: AppEventKinds lists every kind, and AppBloc runs exactly one
// handler per listed kind. A class derived from AppEvent elsewhere has no handler; AppBloc::add
// refuses it with a line on the debug output.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "app/blocs/kinds.h"
#include "app/models/bag.h"
#include "app/models/fraction.h"
#include "app/models/location.h"
#include "app/models/term.h"
#include "app/models/user.h"
#include "app/translations/translations.h"

class AppEvent {
  public:
    virtual ~AppEvent() = default;

    // The class name of the event's kind ("SplashEvent"), for the debug output.
    QString kindName() const;

  protected:
    AppEvent() = default;
};

// The splash screen has started.
class SplashEvent final : public AppEvent {};

// The splash screen knows its language: the edition of the catalogue in force from now on.
class TranslationEvent final : public AppEvent {
  public:
    explicit TranslationEvent(const AppLocalizations& localizations)
        : localizations(localizations) {}
    // The editions are program-wide singletons, so a reference is safe to keep.
    const AppLocalizations& localizations;
};

// Log in with the typed e-mail and the typed (clear) password in `user`.
class LoginEvent final : public AppEvent {
  public:
    explicit LoginEvent(RecordPtr<User> user) : user(std::move(user)) {}
    const RecordPtr<User> user;
};

// Register with the typed name, e-mail and (clear) password in `user`.
class RegistrationEvent final : public AppEvent {
  public:
    explicit RegistrationEvent(RecordPtr<User> user) : user(std::move(user)) {}
    const RecordPtr<User> user;
};

class LogoutEvent final : public AppEvent {};

class DeleteAccountEvent final : public AppEvent {};

// The main screen wants its schedule.
class MainScreenEvent final : public AppEvent {};

// The settings dialog returned: `user` is the current user with the edited settings.
class SettingsDialogEvent final : public AppEvent {
  public:
    explicit SettingsDialogEvent(RecordPtr<User> user) : user(std::move(user)) {}
    const RecordPtr<User> user;
};

// Bring every record kind up to date from the service.
class SynchronizationEvent final : public AppEvent {};

// Offer the children of `locationID` (the top of the tree when absent), or make it the user's
// location when it has none.
class LocationsEvent final : public AppEvent {
  public:
    explicit LocationsEvent(std::optional<int64_t> locationID = std::nullopt)
        : locationID(locationID) {}
    const std::optional<int64_t> locationID;
};

class NextTermsScreenEvent final : public AppEvent {};

class PrevTermsScreenEvent final : public AppEvent {};

// The bags of one term, with the user's confirmed counts.
class BagListScreenEvent final : public AppEvent {
  public:
    explicit BagListScreenEvent(RecordPtr<Term> term) : term(std::move(term)) {}
    const RecordPtr<Term> term;
};

// The user put out `qty` bags of `bag` on `term`.
class ConfirmationEvent final : public AppEvent {
  public:
    ConfirmationEvent(RecordPtr<Term> term, RecordPtr<Bag> bag, int64_t qty)
        : term(std::move(term)), bag(std::move(bag)), qty(qty) {}
    const RecordPtr<Term> term;
    const RecordPtr<Bag> bag;
    const int64_t qty;
};

// The terms editor of one location: saves `terms` (each with the bags collected on it) when
// the list is present and not empty, then loads.
class EditTermsScreenEvent final : public AppEvent {
  public:
    explicit EditTermsScreenEvent(int64_t locationID,
                                  std::optional<RecordList<Term>> terms = std::nullopt,
                                  std::optional<RecordList<Bag>> bags = std::nullopt)
        : locationID(locationID), terms(std::move(terms)), bags(std::move(bags)) {}
    const int64_t locationID;
    const std::optional<RecordList<Term>> terms;
    const std::optional<RecordList<Bag>> bags;
};

// The users screen: saves `user` when given (optional: null), then loads.
class UsersScreenEvent final : public AppEvent {
  public:
    explicit UsersScreenEvent(RecordPtr<User> user = nullptr) : user(std::move(user)) {}
    const RecordPtr<User> user;
};

// The locations editor: `parent` is the location whose children are shown (optional: null),
// `location` a location to save first (optional: null).
class EditLocationsScreenEvent final : public AppEvent {
  public:
    explicit EditLocationsScreenEvent(RecordPtr<Location> parent = nullptr,
                                      RecordPtr<Location> location = nullptr)
        : parent(std::move(parent)), location(std::move(location)) {}
    const RecordPtr<Location> parent;
    const RecordPtr<Location> location;
};

// The fractions editor: saves `fraction` when given (optional: null), then loads.
class EditFractionsScreenEvent final : public AppEvent {
  public:
    explicit EditFractionsScreenEvent(RecordPtr<Fraction> fraction = nullptr)
        : fraction(std::move(fraction)) {}
    const RecordPtr<Fraction> fraction;
};

// The bags editor: saves `bag` when given (optional: null), then loads.
class EditBagsScreenEvent final : public AppEvent {
  public:
    explicit EditBagsScreenEvent(RecordPtr<Bag> bag = nullptr) : bag(std::move(bag)) {}
    const RecordPtr<Bag> bag;
};

// The location bags editor of `location`: when `bag` is given (optional: null), its `fractions`
// (each with its `allowed` flag) become the bag's assignments at the location; then loads.
class EditLocationBagsScreenEvent final : public AppEvent {
  public:
    explicit EditLocationBagsScreenEvent(RecordPtr<Location> location, RecordPtr<Bag> bag = nullptr)
        : location(std::move(location)), bag(std::move(bag)) {}
    const RecordPtr<Location> location;
    const RecordPtr<Bag> bag;
};

// Every kind, in the order of the catalogue (the order in which AppBloc registers handlers).
using AppEventKinds =
    KindList<SplashEvent, TranslationEvent, LoginEvent, RegistrationEvent, LogoutEvent,
             DeleteAccountEvent, MainScreenEvent, SettingsDialogEvent, SynchronizationEvent,
             LocationsEvent, NextTermsScreenEvent, PrevTermsScreenEvent, BagListScreenEvent,
             ConfirmationEvent, EditTermsScreenEvent, UsersScreenEvent, EditLocationsScreenEvent,
             EditFractionsScreenEvent, EditBagsScreenEvent, EditLocationBagsScreenEvent>;

template <class Kind>
inline constexpr bool isAppEventKind = IsListedKind<Kind, AppEventKinds>::value;

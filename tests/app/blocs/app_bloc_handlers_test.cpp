// Every handler of the state machine, event by event: the states it emits (with what a screen
// reads from them) and what it leaves in the local copy and sends to the service, over a real
// AppRepository, a scripted service on 127.0.0.1 and a real local database.
#include <functional>

#include "bloc_fixture.h"
#include "jux_common/classes/core/crypto.h"

namespace bloc_test {
namespace {

using Answer = EnvelopeService::Answer;
using Lines = std::vector<std::string>;

// One row of the table: a name for the generated test, a setup step run before the service's call
// log is cleared, an event factory, the rendered states the bloc must emit in order, and an
// optional check of local data, sent payloads and the platform afterwards. The default verify does
// nothing, so rows that only care about emitted states can leave it out.
struct HandlerCase {
    const char* name;
    std::function<void(BlocTest&)> arrange;
    std::function<std::shared_ptr<const AppEvent>()> event;
    Lines expected;
    std::function<void(BlocTest&)> verify = [](BlocTest&) {};
};

// Builds an event factory rather than an event, so each run gets its own freshly made event. The
// lambda captures the arguments by value. A std::cref argument stays a reference_wrapper, so the
// event is built from the referred object and not from a copy. TranslationEmitsNothing relies on
// this when it compares addresses.
template <class Event, class... Arguments>
std::function<std::shared_ptr<const AppEvent>()> event(Arguments... arguments) {
    return [=] { return std::make_shared<const Event>(arguments...); };
}

// The usual setup: seeded data plus English texts. Cases that expect no current user call
// t.seed(false) instead. Cases that check untranslated messages leave out english().
void seeded(BlocTest& t) {
    t.seed();
    t.english();
}

// Dates use the three-argument DateTime::local, so a term falls at local midnight. EditTermsNewDay
// expects day 30 to go out as "2024-05-30 00:00:00". All terms here are in 2024.
RecordPtr<Term> termOn(int64_t id, int month, int day, RecordList<Bag> bags = {}) {
    return make(Term{.id = id, .date = DateTime::local(2024, month, day), .bags = std::move(bags)});
}

// The name is derived from the ID, so bag(3) is named B3. Fractions default to none.
RecordPtr<Bag> bag(int64_t id, RecordList<Fraction> fractions = {}) {
    return make(
        Bag{.id = id, .name = "B" + QString::number(id), .fractions = std::move(fractions)});
}

// The name is derived from the ID, as for bags. The allowed flag is what EditLocationBags cases
// render as + or -.
RecordPtr<Fraction> fraction(int64_t id, bool allowed) {
    return make(Fraction{.id = id, .name = "F" + QString::number(id), .allowed = allowed});
}

// JSON body for a scripted login or registration answer. Passing 0 as the ID produces the answer
// that the handlers reject as "responded incorrectly".
Json user(int64_t id, const char* email = "ala@example.com") {
    return User{.id = id,
                .name = "Ala",
                .email = email,
                .password = "scrambled",
                .locationID = 4,
                .timestamp = BlocTest::stamp()}
        .toJson();
}

const char* kSync[] = {"SynchronizationInProgress(0/9)", "SynchronizationInProgress(1/9)",
                       "SynchronizationInProgress(2/9)", "SynchronizationInProgress(3/9)",
                       "SynchronizationInProgress(4/9)", "SynchronizationInProgress(5/9)",
                       "SynchronizationInProgress(6/9)", "SynchronizationInProgress(7/9)",
                       "SynchronizationInProgress(8/9)"};

// The whole nine-state progress prefix followed by whatever a synchronization case expects after
// it.
Lines syncThen(std::initializer_list<const char*> tail) {
    Lines lines(std::begin(kSync), std::end(kSync));
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// Rendered edit-terms data for location 4 as seeded. The cases show each term written as
// ID[bag:quantity]. It is reused by every EditTerms row whose final reload shows nothing changed.
const std::string kTermsAt4 = "terms=20[1:2],21[2:0],22[1:0,2:0] bags=1,2";

// The states in each row are compared as exact, ordered lists. A missing or extra state fails the
// row as surely as a wrong one.
std::vector<HandlerCase> cases() {
    return {
        // --- SplashEvent ---
        {"SplashWithoutUser", [](BlocTest& t) { t.seed(false); }, event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenFailed"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.calls().empty()); }},
        {"SplashWithLocation", seeded, event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenSuccessful(alive=1 location=1)"},
         [](BlocTest& t) {
             ASSERT_EQ(t.service.callsTo("getlocations.php").size(), 1u);
             EXPECT_EQ(t.service.callsTo("getlocations.php")[0].payload, "2024-04-01 12:00:00");
         }},
        {"SplashLocationNotStored",
         [](BlocTest& t) {
             seeded(t);
             // The user points at location 99, which is not in the local copy. The splash still
             // succeeds and reports location=0.
             t.setCurrentUser(BlocTest::ala().copyWith({.locationID = 99}));
         },
         event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenSuccessful(alive=1 location=0)"}},
        {"SplashUserWithoutLocation",
         [](BlocTest& t) {
             seeded(t);
             // Clearing the optional location ID gives the same location=0 result as an unknown
             // ID.
             User noLocation = BlocTest::ala();
             noLocation.locationID.reset();
             t.setCurrentUser(noLocation);
         },
         event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenSuccessful(alive=1 location=0)"}},
        {"SplashWithoutConnection",
         [](BlocTest& t) {
             seeded(t);
             // Offline, the splash still ends in Successful, with alive=0, and no call at all
             // reaches the service.
             t.connectivity->connected = false;
         },
         event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenSuccessful(alive=0 location=1)"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.calls().empty()); }},
        {"SplashServiceDown",
         [](BlocTest& t) {
             seeded(t);
             // Unlike the offline case, only the locations fetch must be absent. The liveness
             // probe is not required to be absent, since the service itself is reachable.
             t.service.setAlive(false);
         },
         event<SplashEvent>(),
         {"SplashScreenInProgress", "SplashScreenSuccessful(alive=0 location=1)"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.callsTo("getlocations.php").empty()); }},
        {"SplashFetchFails",
         [](BlocTest& t) {
             seeded(t);
             // A refused fetch turns into SplashScreenFailed carrying the service's message
             // verbatim.
             t.service.answer("getlocations.php", Answer::refuse("ERROR", "Baza niedostępna"));
         },
         event<SplashEvent>(), {"SplashScreenInProgress", "SplashScreenFailed(\"Baza niedostępna\")"}},

        // --- TranslationEvent ---
        {"TranslationEmitsNothing", [](BlocTest& t) { t.seed(); },
         event<TranslationEvent>(std::cref(AppLocalizations::of(QLocale(QLocale::Polish)))),
         {},
         [](BlocTest& t) {
             // The repository must hold the very object passed in, checked by address. This works
             // only because the event captured it through std::cref.
             EXPECT_EQ(t.repository->localizations(),
                       &AppLocalizations::of(QLocale(QLocale::Polish)));
             // The handler emits no state, so the bloc stays in its initial state.
             EXPECT_TRUE(ObjExt::isA<AppInitial>(t.bloc->state()));
         }},

        // --- LoginEvent ---
        {"LoginAnswerWithoutId",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // An answer whose user ID is 0 counts as malformed. The login fails and no current
             // user is stored, as the verify step checks.
             t.service.answer("l.php", Answer::ok(user(0)));
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"The server responded incorrectly!\")"},
         [](BlocTest& t) { EXPECT_EQ(t.currentUser(), nullptr); }},
        {"LoginSucceeds",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             t.service.answer("l.php", Answer::ok(user(7)));
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginSuccessful"},
         [](BlocTest& t) {
             // The current user is the one from the service's answer, with ID 7, not the email and
             // password object from the event.
             ASSERT_NE(t.currentUser(), nullptr);
             EXPECT_EQ(t.currentUser()->id, 7);
             // Exactly one login request is sent, and its Email field is the typed address.
             const auto payloads = t.sent("l.php");
             ASSERT_EQ(payloads.size(), 1u);
             EXPECT_EQ(payloads[0]["Email"], "ala@example.com");
             // The typed password never leaves the device in clear.
             EXPECT_EQ(payloads[0]["Password"],
                       Crypto("ala@example.com").encodeString("tajne").toStdString());
             EXPECT_NE(payloads[0]["Password"], "tajne");
         }},
        {"LoginWithoutConnection",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // Without a connection the login fails with the network message before any request is
             // made.
             t.connectivity->connected = false;
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"Network connection error!\")"},
         [](BlocTest& t) {
             EXPECT_TRUE(t.service.calls().empty());
             EXPECT_EQ(t.currentUser(), nullptr);
         }},
        {"LoginRefused",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // A refusal passes the service's message through unchanged. No localized text
             // replaces it.
             t.service.answer("l.php", Answer::refuse("ERROR", "Złe hasło"));
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"Złe hasło\")"}},
        {"LoginBeforeTranslation",
         [](BlocTest& t) {
             t.seed(false);
             // No translation has been set, so the "responded incorrectly" message renders as an
             // empty string. Error texts come from the current localizations.
             t.service.answer("l.php", Answer::ok(user(0)));
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"\")"}},
        {"LoginInPolish",
         [](BlocTest& t) {
             t.seed(false);
             // Same malformed answer as LoginAnswerWithoutId, but with Polish texts selected, so
             // the failure carries the Polish message.
             t.polish();
             t.service.answer("l.php", Answer::ok(user(0)));
         },
         event<LoginEvent>(make(User{.email = "ala@example.com", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"Serwer odpowiedział nieprawidłowo!\")"}},
        {"LoginWithoutEmail",
         [](BlocTest& t) {
             t.seed(false);
             // With an empty email the encoder cannot be set up. The login fails with the Crypto
             // configuration message and the service is never called.
             t.english();
         },
         event<LoginEvent>(make(User{.email = "", .password = "tajne"})),
         {"LoginInProgress", "LoginFailed(\"Invalid Crypto configuration!\")"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.calls().empty()); }},

        // --- RegistrationEvent ---
        {"RegistrationSucceeds",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // The answer carries ID 9. The verify step expects exactly that ID as the current
             // user, which shows the stored user comes from the answer.
             t.service.answer("r.php", Answer::ok(user(9, "ela@example.com")));
         },
         event<RegistrationEvent>(
             make(User{.name = "Ela", .email = "ela@example.com", .password = "hasło"})),
         {"RegistrationInProgress", "RegistrationSuccessful"},
         [](BlocTest& t) {
             ASSERT_NE(t.currentUser(), nullptr);
             EXPECT_EQ(t.currentUser()->id, 9);
             const auto payloads = t.sent("r.php");
             ASSERT_EQ(payloads.size(), 1u);
             EXPECT_EQ(payloads[0]["Name"], "Ela");
             // The registration password is encoded the same way as the login password, keyed on
             // the new address.
             EXPECT_EQ(payloads[0]["Password"],
                       Crypto("ela@example.com").encodeString("hasło").toStdString());
             EXPECT_TRUE(t.service.callsTo("l.php").empty());
         }},
        {"RegistrationAnswerWithoutId",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // A registration answer with ID 0 is rejected just like a login answer with ID 0, and
             // no user is stored.
             t.service.answer("r.php", Answer::ok(user(0)));
         },
         event<RegistrationEvent>(make(User{.name = "Ela", .email = "e@x.pl", .password = "p"})),
         {"RegistrationInProgress", "RegistrationFailed(\"The server responded incorrectly!\")"},
         [](BlocTest& t) { EXPECT_EQ(t.currentUser(), nullptr); }},
        {"RegistrationRefused",
         [](BlocTest& t) {
             t.seed(false);
             t.english();
             // The service's refusal text reaches RegistrationFailed unchanged.
             t.service.answer("r.php", Answer::refuse("ERROR", "E-mail zajęty"));
         },
         event<RegistrationEvent>(make(User{.name = "Ela", .email = "e@x.pl", .password = "p"})),
         {"RegistrationInProgress", "RegistrationFailed(\"E-mail zajęty\")"}},

        // --- LogoutEvent, DeleteAccountEvent ---
        {"Logout", seeded, event<LogoutEvent>(), {"LogoutInProgress", "LogoutSuccessful"},
         [](BlocTest& t) {
             // Logging out clears only the current user. The four seeded locations stay, and
             // nothing is sent to the service.
             EXPECT_EQ(t.currentUser(), nullptr);
             EXPECT_EQ(runTask(t.local.getLocations()).size(), 4u);  // the local copy stays
             EXPECT_TRUE(t.service.calls().empty());
         }},
        {"DeleteAccount", seeded, event<DeleteAccountEvent>(),
         {"DeleteAccountInProgress", "DeleteAccountSuccessful"},
         [](BlocTest& t) {
             // Deleting an account is a setuser.php request for the seeded user, ID 7, with
             // Deleted set to 1. The current user is cleared only after it succeeds.
             EXPECT_EQ(t.currentUser(), nullptr);
             const auto payloads = t.sent("setuser.php");
             ASSERT_EQ(payloads.size(), 1u);
             EXPECT_EQ(payloads[0]["ID"], 7);
             EXPECT_EQ(payloads[0]["Deleted"], 1);
         }},
        {"DeleteAccountWithoutConnection",
         [](BlocTest& t) {
             seeded(t);
             // Offline, the account deletion fails without a message, and the user stays signed
             // in.
             t.connectivity->connected = false;
         },
         event<DeleteAccountEvent>(), {"DeleteAccountInProgress", "DeleteAccountFailed"},
         [](BlocTest& t) { EXPECT_NE(t.currentUser(), nullptr); }},
        {"DeleteAccountRefused",
         [](BlocTest& t) {
             seeded(t);
             // A refused request also ends in a DeleteAccountFailed that carries no message, and
             // the user is kept.
             t.service.answer("setuser.php", Answer::refuse("ERROR", "Nie"));
         },
         event<DeleteAccountEvent>(), {"DeleteAccountInProgress", "DeleteAccountFailed"},
         [](BlocTest& t) { EXPECT_NE(t.currentUser(), nullptr); }},

        // --- MainScreenEvent ---
        {"MainScreen", seeded, event<MainScreenEvent>(),
         {"MainScreenInProgress", "MainScreenSuccessful(location=4 next=21)"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.calls().empty()); }},
        {"MainScreenWithoutUser",
         [](BlocTest& t) {
             // Without a current user the handler emits only MainScreenInProgress and never a
             // result. The verify step checks the bloc is left in that state.
             t.seed(false);
             t.english();
         },
         event<MainScreenEvent>(), {"MainScreenInProgress"},
         [](BlocTest& t) { EXPECT_TRUE(ObjExt::isA<MainScreenInProgress>(t.bloc->state())); }},

        // --- SettingsDialogEvent ---
        {"SettingsSaved", seeded,
         event<SettingsDialogEvent>(make(BlocTest::ala().copyWith({.daysBefore = 2, .hour = 18}))),
         {"MainScreenInProgress", "MainScreenSuccessful(location=4 next=21)"},
         [](BlocTest& t) {
             // The new days-before value is stored locally and the new hour is sent in the
             // setuser.php payload. The screen then reloads as in the MainScreen case.
             EXPECT_EQ(t.currentUser()->daysBefore, 2);
             EXPECT_EQ(t.sent("setuser.php").at(0)["Hour"], 18);
             // Reminders for 9 and 16 May, two days before at 18:00.
             ASSERT_EQ(t.platform->planned.size(), 2u);
             EXPECT_EQ(t.platform->planned[0].moment.millisecondsSinceEpoch(),
                       DateTime::local(2024, 5, 7, 18).millisecondsSinceEpoch());
             EXPECT_EQ(t.platform->planned[1].moment.millisecondsSinceEpoch(),
                       DateTime::local(2024, 5, 14, 18).millisecondsSinceEpoch());
         }},
        {"SettingsSaveRefused",
         [](BlocTest& t) {
             // A refused save emits MainScreenFailed and then still reloads MainScreenSuccessful.
             // The local user keeps its previous days-before value of 1.
             seeded(t);
             t.service.answer("setuser.php", Answer::refuse("ERROR", "Brak uprawnień"));
         },
         event<SettingsDialogEvent>(make(BlocTest::ala().copyWith({.daysBefore = 2}))),
         {"MainScreenInProgress", "MainScreenFailed(\"Brak uprawnień\")",
          "MainScreenSuccessful(location=4 next=21)"},
         [](BlocTest& t) { EXPECT_EQ(t.currentUser()->daysBefore, 1); }},
        {"SettingsWithRemindersRefused",
         [](BlocTest& t) {
             seeded(t);
             // Here a scheduler refusal does not surface as a state. Compare
             // SynchronizationRemindersRefused, which adds a failure after success.
             t.platform->refuseAll = true;
         },
         event<SettingsDialogEvent>(make(BlocTest::ala())),
         {"MainScreenInProgress", "MainScreenSuccessful(location=4 next=21)"}},

        // --- SynchronizationEvent ---
        {"Synchronization", seeded, event<SynchronizationEvent>(),
         syncThen({"SynchronizationSuccessful(locationRequired=0)"}),
         [](BlocTest& t) {
             // Liveness probes are dropped from the log, so only the data steps are compared.
             // Locations are fetched twice, first and eighth.
             std::vector<QString> order;
             for (const auto& call : t.service.calls())
                 if (call.path != "is_alive.php") order.push_back(call.path);
             EXPECT_EQ(order, (std::vector<QString>{
                                  "getlocations.php", "getusers.php", "getbags.php",
                                  "getconfirmations.php", "getfractions.php",
                                  "getlocationbagfractions.php", "getlocationbagterms.php",
                                  "getlocations.php", "getterms.php"}));
             // Reminders are cleared with cancelAll before the two new ones are planned. A
             // leftover reminder would otherwise survive a synchronization.
             EXPECT_EQ(t.platform->calls.front(), "cancelAll");
             EXPECT_EQ(t.platform->planned.size(), 2u);
         }},
        {"SynchronizationStoresChanges",
         [](BlocTest& t) {
             seeded(t);
             // The scripted bags answer adds bag 5 and marks bag 3 as deleted. After
             // synchronization the local bags must read 1,2,5.
             Json bags = Json::array();
             bags.push_back(
                 Bag{.id = 5, .name = "Metal", .order = 4, .timestamp = DateTime::local(2024, 5, 4)}
                     .toJson());
             Bag removed{.id = 3, .name = "Bio", .order = 3};
             removed.deleted = true;
             bags.push_back(removed.toJson());
             t.service.answer("getbags.php", Answer::ok(bags));
         },
         event<SynchronizationEvent>(), syncThen({"SynchronizationSuccessful(locationRequired=0)"}),
         [](BlocTest& t) {
             EXPECT_EQ(ids(runTask(t.local.getBags())), "1,2,5");
             EXPECT_EQ(t.service.callsTo("getbags.php").at(0).payload, "2024-04-01 12:00:00");
         }},
        {"SynchronizationFailsAtFractions",
         [](BlocTest& t) {
             // The failure stops synchronization before reminders are touched, so the platform
             // sees no call.
             seeded(t);
             t.service.answer("getfractions.php", Answer::refuse("ERROR", "Przerwa techniczna"));
         },
         event<SynchronizationEvent>(),
         {kSync[0], kSync[1], kSync[2], kSync[3],
          "SynchronizationFailed(\"Przerwa techniczna\")"},
         [](BlocTest& t) { EXPECT_TRUE(t.platform->calls.empty()); }},
        {"SynchronizationFailsAtLocations",
         [](BlocTest& t) {
             seeded(t);
             t.service.answer("getlocations.php", Answer::refuse("ERROR", "Przerwa techniczna"));
         },
         event<SynchronizationEvent>(),
         {kSync[0], "SynchronizationFailed(\"Przerwa techniczna\")"}},
        {"SynchronizationUserWithoutLocation",
         [](BlocTest& t) {
             seeded(t);
             // A user whose location is not stored makes synchronization succeed with
             // locationRequired=1 and plan no reminders.
             t.setCurrentUser(BlocTest::ala().copyWith({.locationID = 99}));
         },
         event<SynchronizationEvent>(), syncThen({"SynchronizationSuccessful(locationRequired=1)"}),
         [](BlocTest& t) { EXPECT_TRUE(t.platform->calls.empty()); }},
        {"SynchronizationWithoutUser",
         [](BlocTest& t) {
             // Synchronization runs fully even without a signed-in user. It reports that a
             // location is required and leaves reminders alone.
             t.seed(false);
             t.english();
         },
         event<SynchronizationEvent>(), syncThen({"SynchronizationSuccessful(locationRequired=1)"}),
         [](BlocTest& t) { EXPECT_TRUE(t.platform->calls.empty()); }},
        {"SynchronizationRemindersRefused",
         [](BlocTest& t) {
             seeded(t);
             // Synchronization itself succeeds. The scheduler's refusal then adds a second, failed
             // state carrying the scheduler's message.
             t.platform->refuseAll = true;
         },
         event<SynchronizationEvent>(),
         syncThen({"SynchronizationSuccessful(locationRequired=0)",
                   "SynchronizationFailed(\"refused by the scheduler\")"})},

        // --- LocationsEvent ---
        {"LocationsNoneStored",
         [](BlocTest& t) {
             // Nothing is seeded, so the handler finds no locations and emits LocationFailed. The
             // name is singular, unlike LocationsSuccessful.
             t.english();
             // A current user is present, so the failure comes from the empty local copy and not
             // from a missing user.
             t.setCurrentUser(BlocTest::ala());
         },
         event<LocationsEvent>(), {"LocationsInProgress", "LocationFailed"}},
        {"LocationsTop", seeded, event<LocationsEvent>(),
         {"LocationsInProgress", "LocationsSuccessful(0 \"Location\" children=1)"}},
        {"LocationsTopBeforeTranslation", [](BlocTest& t) { t.seed(); }, event<LocationsEvent>(),
         {"LocationsInProgress", "LocationsSuccessful(0 \"\" children=1)"}},
        {"LocationsChildren", seeded, event<LocationsEvent>(std::optional<int64_t>(1)),
         {"LocationsInProgress", "LocationsSuccessful(1 \"Gmina\" children=2,3)"}},
        {"LocationsLeafPicked", seeded, event<LocationsEvent>(std::optional<int64_t>(3)),
         {"LocationsInProgress", "LocationChanged"},
         [](BlocTest& t) {
             // Picking location 3 gives LocationChanged instead of a list. The user's location is
             // stored locally, sent to setuser.php, and reminders are reset starting with
             // cancelAll.
             const RecordPtr<User> user = t.currentUser();
             EXPECT_EQ(user->locationID, 3);
             EXPECT_EQ(t.sent("setuser.php").at(0)["LocationID"], 3);
             EXPECT_EQ(t.platform->calls.front(), "cancelAll");
         }},
        {"LocationsLeafWithRemindersRefused",
         [](BlocTest& t) {
             seeded(t);
             // A scheduler refusal still yields LocationChanged. The location change is not undone
             // and no failure state is added.
             t.platform->refuseAll = true;
         },
         event<LocationsEvent>(std::optional<int64_t>(4)), {"LocationsInProgress", "LocationChanged"}},
        {"LocationsWithoutUser",
         [](BlocTest& t) {
             // Without a current user the handler stops at LocationsInProgress and emits no
             // result.
             t.seed(false);
             t.english();
         },
         event<LocationsEvent>(std::optional<int64_t>(1)), {"LocationsInProgress"}},

        // --- NextTermsScreenEvent, PrevTermsScreenEvent, BagListScreenEvent ---
        {"NextTerms", seeded, event<NextTermsScreenEvent>(),
         {"NextTermsScreenInProgress", "NextTermsScreenSuccessful(22[1:0,2:0])"}},
        {"PrevTerms", seeded, event<PrevTermsScreenEvent>(),
         {"PrevTermsScreenInProgress", "PrevTermsScreenSuccessful(20[1:2])"}},
        {"BagList", seeded, event<BagListScreenEvent>(termOn(20, 5, 1)),
         {"BagListScreenInProgress", "BagListScreenSuccessful(20[1:2])"}},
        {"BagListUnknownTerm", seeded, event<BagListScreenEvent>(termOn(99, 5, 2)),
         {"BagListScreenInProgress"}},

        // --- ConfirmationEvent ---
        {"ConfirmationToZero", seeded, event<ConfirmationEvent>(termOn(20, 5, 1), bag(1), 0),
         {"BagListScreenInProgress", "BagListScreenInProgress", "BagListScreenSuccessful(20[1:0])"},
         [](BlocTest& t) {
             // Setting the count to 0 updates the existing confirmation, expected to be ID 40,
             // with Qty 0. The bag list is then reloaded to show 20[1:0].
             const auto payloads = t.sent("setconfirmation.php");
             ASSERT_EQ(payloads.size(), 1u);
             EXPECT_EQ(payloads[0]["ID"], 40);
             EXPECT_EQ(payloads[0]["Qty"], 0);
         }},
        {"ConfirmationNew", seeded, event<ConfirmationEvent>(termOn(21, 5, 9), bag(2), 3),
         {"BagListScreenInProgress", "BagListScreenInProgress", "BagListScreenSuccessful(21[2:3])"},
         [](BlocTest& t) {
             // Term 21 has no confirmation for bag 2 yet, so one is created. It goes out with ID
             // 0, the term-bag link 31, the current user 7 and the quantity 3.
             const auto payloads = t.sent("setconfirmation.php");
             ASSERT_EQ(payloads.size(), 1u);
             EXPECT_EQ(payloads[0]["ID"], 0);
             EXPECT_EQ(payloads[0]["LocationBagTermID"], 31);
             EXPECT_EQ(payloads[0]["UserID"], 7);
             EXPECT_EQ(payloads[0]["Qty"], 3);
         }},
        {"ConfirmationNotCollected", seeded, event<ConfirmationEvent>(termOn(21, 5, 9), bag(1), 1),
         {"BagListScreenInProgress",
          "BagListScreenFailed(\"The number of bags cannot be updated.\")",
          "BagListScreenInProgress", "BagListScreenSuccessful(21[2:0])"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.callsTo("setconfirmation.php").empty()); }},
        {"ConfirmationWithoutConnection",
         [](BlocTest& t) {
             seeded(t);
             // Offline, the network failure is followed by a reload, so the screen still shows the
             // unchanged count of 2.
             t.connectivity->connected = false;
         },
         event<ConfirmationEvent>(termOn(20, 5, 1), bag(1), 5),
         {"BagListScreenInProgress", "BagListScreenFailed(\"Network connection error!\")",
          "BagListScreenInProgress", "BagListScreenSuccessful(20[1:2])"}},
        {"ConfirmationFetchFails",
         [](BlocTest& t) {
             seeded(t);
             // A refused confirmations fetch ends the attempt with the service's message, and the
             // reloaded list still shows 20[1:2].
             t.service.answer("getconfirmations.php", Answer::refuse("ERROR", "Awaria"));
         },
         event<ConfirmationEvent>(termOn(20, 5, 1), bag(1), 5),
         {"BagListScreenInProgress", "BagListScreenFailed(\"Awaria\")", "BagListScreenInProgress",
          "BagListScreenSuccessful(20[1:2])"}},

        // --- EditTermsScreenEvent ---
        {"EditTermsLoadOnly", seeded, event<EditTermsScreenEvent>(int64_t{4}),
         {"EditTermsScreenInProgress(\"LOADING...\")", "EditTermsScreenSuccessful(" + kTermsAt4 + ")"},
         [](BlocTest& t) { EXPECT_TRUE(t.service.calls().empty()); }},
        {"EditTermsEmptyList", seeded,
         event<EditTermsScreenEvent>(int64_t{4}, std::optional<RecordList<Term>>(RecordList<Term>{})),
         {"EditTermsScreenInProgress(\"LOADING...\")", "EditTermsScreenSuccessful(" + kTermsAt4 + ")"}},
        {"EditTermsNewDay", seeded,
         event<EditTermsScreenEvent>(
             int64_t{4},
             std::optional<RecordList<Term>>(RecordList<Term>{termOn(0, 5, 30, {bag(1), bag(2)})}),
             std::optional<RecordList<Bag>>(RecordList<Bag>{bag(1), bag(2)})),
         {"EditTermsScreenInProgress(\"PREPARING...\")", "EditTermsScreenInProgress(\"SAVING...\")",
          "EditTermsScreenInProgress(\"LOADING...\")",
          "EditTermsScreenSuccessful(terms=20[1:2],21[2:0],22[1:0,2:0],500[1:0,2:0] bags=1,2)"},
         [](BlocTest& t) {
             // The new term goes out first, alone, with its date at midnight. The links then use
             // the ID it came back with, 500, so the term must be saved before its bag links.
             const auto terms = t.sent("setterms.php");
             ASSERT_EQ(terms.size(), 1u);
             ASSERT_EQ(terms[0].size(), 1u);
             EXPECT_EQ(terms[0][0]["Date"], "2024-05-30 00:00:00");
             const auto collections = t.sent("setlocationbagterms.php");
             ASSERT_EQ(collections.size(), 1u);
             ASSERT_EQ(collections[0].size(), 2u);
             // Each chosen bag gets a new link row with ID 0 for location 4 and term 500. Bag IDs
             // follow the list order, 1 then 2.
             for (int i = 0; i < 2; ++i) {
                 EXPECT_EQ(collections[0][i]["ID"], 0);
                 EXPECT_EQ(collections[0][i]["LocationID"], 4);
                 EXPECT_EQ(collections[0][i]["TermID"], 500);
                 EXPECT_EQ(collections[0][i]["BagID"], i + 1);
             }
         }},
        {"EditTermsChangedBags", seeded,
         event<EditTermsScreenEvent>(
             int64_t{4},
             std::optional<RecordList<Term>>(RecordList<Term>{termOn(0, 5, 16, {bag(2), bag(3)})}),
             std::optional<RecordList<Bag>>(RecordList<Bag>{bag(1), bag(2), bag(3)})),
         {"EditTermsScreenInProgress(\"PREPARING...\")", "EditTermsScreenInProgress(\"SAVING...\")",
          "EditTermsScreenInProgress(\"LOADING...\")",
          "EditTermsScreenSuccessful(terms=20[1:2],21[2:0],22[2:0] bags=1,2)"},
         [](BlocTest& t) {
             // The term has ID 0 but falls on the same date as existing term 22, so no new term is
             // saved. The link changes use TermID 22.
             EXPECT_TRUE(t.service.callsTo("setterms.php").empty());
             const auto sent = t.sent("setlocationbagterms.php");
             ASSERT_EQ(sent.size(), 1u);
             ASSERT_EQ(sent[0].size(), 2u);
             // Only differences are sent: the removed bag's existing link is sent as deleted, and
             // the new bag goes out with ID 0.
             EXPECT_EQ(sent[0][0]["ID"], 32);  // bag 1 taken away
             EXPECT_EQ(sent[0][0]["Deleted"], 1);
             EXPECT_EQ(sent[0][0]["BagID"], 1);
             EXPECT_EQ(sent[0][1]["ID"], 0);  // bag 3 added; bag 2 not sent
             EXPECT_EQ(sent[0][1]["BagID"], 3);
             EXPECT_EQ(sent[0][1]["TermID"], 22);
             EXPECT_EQ(sent[0][1]["Deleted"], 0);
         }},
        {"EditTermsSaveRefused",
         [](BlocTest& t) {
             // When saving the links is refused, the failure state keeps the edited data and the
             // message. A reload then shows the stored terms unchanged.
             seeded(t);
             t.service.answer("setlocationbagterms.php", Answer::refuse("ERROR", "Odmowa"));
         },
         event<EditTermsScreenEvent>(
             int64_t{4},
             std::optional<RecordList<Term>>(RecordList<Term>{termOn(0, 5, 16, {bag(2)})}),
             std::optional<RecordList<Bag>>(RecordList<Bag>{bag(1), bag(2)})),
         {"EditTermsScreenInProgress(\"PREPARING...\")", "EditTermsScreenInProgress(\"SAVING...\")",
          "EditTermsScreenFailed(terms=0 bags=1,2 \"Odmowa\")",
          "EditTermsScreenInProgress(\"LOADING...\")", "EditTermsScreenSuccessful(" + kTermsAt4 + ")"}},
        {"EditTermsWithoutConnection",
         [](BlocTest& t) {
             // Offline, the failure comes straight after preparing, with no saving state. No bag
             // list was passed in, so it renders bags=none.
             seeded(t);
             t.connectivity->connected = false;
         },
         event<EditTermsScreenEvent>(
             int64_t{4}, std::optional<RecordList<Term>>(RecordList<Term>{termOn(0, 5, 30, {bag(1)})})),
         {"EditTermsScreenInProgress(\"PREPARING...\")",
          "EditTermsScreenFailed(terms=0 bags=none \"Network connection error!\")",
          "EditTermsScreenInProgress(\"LOADING...\")", "EditTermsScreenSuccessful(" + kTermsAt4 + ")"}},

        // --- UsersScreenEvent ---
        {"UsersLoad", seeded, event<UsersScreenEvent>(),
         {"UsersScreenInProgress(\"SAVING...\")", "UsersScreenInProgress(\"LOADING...\")",
          "UsersScreenSuccessful(7@4,8@3)"}},
        {"UsersSave", seeded,
         event<UsersScreenEvent>(make(User{.id = 8, .name = "Ola", .email = "ola@example.com"})),
         {"UsersScreenInProgress(\"SAVING...\")", "UsersScreenInProgress(\"LOADING...\")",
          "UsersScreenSuccessful(7@4,8@-)"},
         [](BlocTest& t) {
             // The saved user goes to setuser.php with Deleted 0. The event's user has no
             // location, so user 8 reloads as 8@-.
             EXPECT_EQ(t.sent("setuser.php").at(0)["ID"], 8);
             EXPECT_EQ(t.sent("setuser.php").at(0)["Deleted"], 0);
         }},
        {"UsersSaveRefused",
         [](BlocTest& t) {
             seeded(t);
             // A refused save shows the service's message, then a reload with user 8 still at
             // location 3.
             t.service.answer("setuser.php", Answer::refuse("ERROR", "Odmowa"));
         },
         event<UsersScreenEvent>(make(User{.id = 8, .name = "Ola", .email = "ola@example.com"})),
         {"UsersScreenInProgress(\"SAVING...\")", "UsersScreenFailed(\"Odmowa\")",
          "UsersScreenInProgress(\"LOADING...\")", "UsersScreenSuccessful(7@4,8@3)"}},

        // --- EditLocationsScreenEvent ---
        {"EditLocationsLoad", seeded, event<EditLocationsScreenEvent>(),
         {"EditLocationsScreenInProgress(\"SAVING...\")", "EditLocationsScreenInProgress(\"LOADING...\")",
          "EditLocationsScreenSuccessful(parent=none locations=1,2,3,4)"}},
        {"EditLocationsSave", seeded,
         event<EditLocationsScreenEvent>(
             make(Location{.id = 1, .name = "Gmina"}),
             make(Location{.id = 0, .parentID = 1, .name = "Aleja", .icon = ""})),
         {"EditLocationsScreenInProgress(\"SAVING...\")", "EditLocationsScreenInProgress(\"LOADING...\")",
          "EditLocationsScreenSuccessful(parent=1 locations=500,1,2,3,4)"}},
        {"EditLocationsSaveRefused",
         [](BlocTest& t) {
             seeded(t);
             // A null parent is allowed. After a refused save the reload reports parent=none and
             // the original four locations.
             t.service.answer("setlocation.php", Answer::refuse("ERROR", "Odmowa"));
         },
         event<EditLocationsScreenEvent>(nullptr, make(Location{.id = 0, .name = "Aleja"})),
         {"EditLocationsScreenInProgress(\"SAVING...\")", "EditLocationsScreenFailed(\"Odmowa\")",
          "EditLocationsScreenInProgress(\"LOADING...\")",
          "EditLocationsScreenSuccessful(parent=none locations=1,2,3,4)"}},

        // --- EditFractionsScreenEvent ---
        {"EditFractionsLoad", seeded, event<EditFractionsScreenEvent>(),
         {"EditFractionsScreenInProgress(\"LOADING...\")", "EditFractionsScreenSuccessful(11,12,10)"}},
        {"EditFractionsSave", seeded,
         event<EditFractionsScreenEvent>(make(Fraction{.id = 0, .name = "Baterie"})),
         {"EditFractionsScreenInProgress(\"SAVING...\")", "EditFractionsScreenInProgress(\"LOADING...\")",
          "EditFractionsScreenSuccessful(500,11,12,10)"}},
        {"EditFractionsSaveRefused",
         [](BlocTest& t) {
             seeded(t);
             // The refusal message is shown, then the unchanged list is reloaded.
             t.service.answer("setfraction.php", Answer::refuse("ERROR", "Odmowa"));
         },
         event<EditFractionsScreenEvent>(make(Fraction{.id = 0, .name = "Baterie"})),
         {"EditFractionsScreenInProgress(\"SAVING...\")", "EditFractionsScreenFailed(\"Odmowa\")",
          "EditFractionsScreenInProgress(\"LOADING...\")", "EditFractionsScreenSuccessful(11,12,10)"}},

        // --- EditBagsScreenEvent ---
        {"EditBagsLoad", seeded, event<EditBagsScreenEvent>(),
         {"EditBagsScreenInProgress(\"LOADING...\")", "EditBagsScreenSuccessful(1,2,3)"}},
        {"EditBagsSave", seeded, event<EditBagsScreenEvent>(make(Bag{.id = 0, .name = "Metal"})),
         {"EditBagsScreenInProgress(\"SAVING...\")", "EditBagsScreenInProgress(\"LOADING...\")",
          "EditBagsScreenSuccessful(500,1,2,3)"}},
        {"EditBagsWithoutConnection",
         [](BlocTest& t) {
             seeded(t);
             // Offline, the save fails with the network message and the stored bags are reloaded
             // unchanged.
             t.connectivity->connected = false;
         },
         event<EditBagsScreenEvent>(make(Bag{.id = 0, .name = "Metal"})),
         {"EditBagsScreenInProgress(\"SAVING...\")",
          "EditBagsScreenFailed(\"Network connection error!\")",
          "EditBagsScreenInProgress(\"LOADING...\")", "EditBagsScreenSuccessful(1,2,3)"}},

        // --- EditLocationBagsScreenEvent ---
        {"EditLocationBagsLoad", seeded,
         event<EditLocationBagsScreenEvent>(make(Location{.id = 2, .name = "Osiedle A"})),
         {"EditLocationBagsScreenInProgress(\"LOADING...\")",
          "EditLocationBagsScreenSuccessful(bags=1{+10-12},2{+11},3{} "
          "locationBags=1{+10-12},2{+11} fractions=10,11,12)"}},
        {"EditLocationBagsOwnAssignmentsOnly", seeded,
         event<EditLocationBagsScreenEvent>(make(Location{.id = 4, .name = "Ulica"})),
         {"EditLocationBagsScreenInProgress(\"LOADING...\")",
          "EditLocationBagsScreenSuccessful(bags=1{},2{},3{} locationBags= fractions=10,11,12)"}},
        {"EditLocationBagsSave", seeded,
         event<EditLocationBagsScreenEvent>(
             make(Location{.id = 2, .name = "Osiedle A"}),
             bag(1, {fraction(10, false), fraction(11, true)})),
         {"EditLocationBagsScreenInProgress(\"PREPARING...\")",
          "EditLocationBagsScreenInProgress(\"SAVING...\")",
          "EditLocationBagsScreenInProgress(\"LOADING...\")",
          "EditLocationBagsScreenSuccessful(bags=1{+11-10},2{+11},3{} "
          "locationBags=1{+11-10},2{+11} fractions=10,11,12)"},
         [](BlocTest& t) {
             // All three changes go in one request. The deletion comes first, then the new row,
             // then the update.
             const auto sent = t.sent("setlocationbagfractions.php");
             ASSERT_EQ(sent.size(), 1u);
             ASSERT_EQ(sent[0].size(), 3u);
             EXPECT_EQ(sent[0][0]["ID"], 102);  // fraction 12 removed
             EXPECT_EQ(sent[0][0]["Deleted"], 1);
             EXPECT_EQ(sent[0][1]["ID"], 0);  // fraction 11 added
             EXPECT_EQ(sent[0][1]["FractionID"], 11);
             EXPECT_EQ(sent[0][1]["Allowed"], 1);
             EXPECT_EQ(sent[0][2]["ID"], 100);  // fraction 10 no longer allowed
             EXPECT_EQ(sent[0][2]["Allowed"], 0);
             EXPECT_EQ(sent[0][2]["Deleted"], 0);
         }},
        {"EditLocationBagsUnchanged", seeded,
         event<EditLocationBagsScreenEvent>(make(Location{.id = 2, .name = "Osiedle A"}),
                                            bag(2, {fraction(11, true)})),
         {"EditLocationBagsScreenInProgress(\"PREPARING...\")",
          "EditLocationBagsScreenInProgress(\"SAVING...\")",
          "EditLocationBagsScreenInProgress(\"LOADING...\")",
          "EditLocationBagsScreenSuccessful(bags=1{+10-12},2{+11},3{} "
          "locationBags=1{+10-12},2{+11} fractions=10,11,12)"},
         [](BlocTest& t) { EXPECT_EQ(t.sent("setlocationbagfractions.php").at(0).size(), 0u); }},
        {"EditLocationBagsWithoutConnection",
         [](BlocTest& t) {
             // Offline, the expected states stop at saving. No failure state and no reload follow.
             seeded(t);
             t.connectivity->connected = false;
         },
         event<EditLocationBagsScreenEvent>(make(Location{.id = 2, .name = "Osiedle A"}),
                                            bag(1, {fraction(10, true)})),
         {"EditLocationBagsScreenInProgress(\"PREPARING...\")",
          "EditLocationBagsScreenInProgress(\"SAVING...\")"}},
    };
}

// Combines the fixture, which supplies the service, local database, connectivity and platform,
// with the table row.
class HandlerTable : public BlocTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerTable, EmitsTheExpectedStates) {
    const HandlerCase& c = GetParam();
    // Setup runs first. Any calls it makes, such as seeding, are cleared next, so verify sees only
    // the handler's own traffic.
    c.arrange(*this);
    service.clearCalls();
    // A fresh event is built here, and run is expected to return the rendered states in emission
    // order.
    EXPECT_EQ(run(c.event()), c.expected);
    c.verify(*this);
}

// Each generated test is named after its row, so row names must stay unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AppBloc, HandlerTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bloc_test

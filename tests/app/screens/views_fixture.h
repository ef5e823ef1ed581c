// What the tests of the schedule views, the policy screen and the settings dialogs share: the
// screens driven through a real AppBloc over a real AppRepository, whose service is a scripted
// peer on 127.0.0.1 (EnvelopeService) holding a small municipality, and whose local database is
// a real one in a temporary folder. The screens live in a real Navigator; pictures of them are
// written to <build>/screens/<name>-<lang>.png for a person to look at.
//
// The municipality, as the service holds it (the day of the tests is Sunday 5 May 2024, 08:00,
// Europe/Warsaw):
//   locations 1 "Gmina Zielona" (top) > 2 "Osiedle Słoneczne" > 4 "ul. Lipowa";
//             1 > 3 "Stare Miasto" (leaf)
//   bags 1 Papier (blue), 2 Szkło (green), 3 Metale i tworzywa sztuczne (yellow), 4 Bio (brown)
//   fractions 10-17, assigned at location 2 (the user's location 4 inherits them)
//   terms 20 (22 Apr), 21 (29 Apr), 22 (6 May, the next term), 23 (9 May), 24 (12 May: exactly
//         7 days ahead), 25 (13 May: 8 days ahead), 26 (20 May)
//   collections at 4: every term has bags; confirmation of user 7 (Ala) for bag 1 on term 21
//   user 7 Ala, location 4, password "tajne" scrambled with her e-mail
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "app/blocs/app_bloc.h"
#include "app/classes/notification_manager.h"
#include "app/models/confirmation.h"
#include "app/models/location_bag_fraction.h"
#include "app/models/location_bag_term.h"
#include "app/repositories/app_repository.h"
#include "app/repositories/local/hive_database.h"
#include "app/translations/translations.h"
#include "jux_common/classes/core/clock.h"
#include "jux_common/classes/core/crypto.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/classes/ui/theme_provider.h"
#include "jux_common/extensions/object.h"
#include "support/envelope_service.h"
#include "tz_guard.h"

namespace views_test {

template <class R>
RecordPtr<R> make(R record) {
    return std::make_shared<const R>(std::move(record));
}

inline DateTime stamp() {
    return DateTime::local(2024, 4, 1, 12);
}

inline int64_t testNow() {
    return DateTime::local(2024, 5, 5, 8).millisecondsSinceEpoch();
}

// A small house on a green square: the location icons are SVG documents kept as text.
inline QString houseIcon(const char* color) {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 48\">"
               "<rect x=\"2\" y=\"2\" width=\"44\" height=\"44\" rx=\"8\" fill=\"%1\"/>"
               "<path d=\"M10 24 L24 11 L38 24 V38 H28 V29 H20 V38 H10 Z\" fill=\"#FFFFFF\"/>"
               "</svg>")
        .arg(QLatin1String(color));
}

// Runs a task that does not fail to its end, processing events meanwhile.
inline void finish(QCoro::Task<>&& task) {
    bool done = false;
    auto body = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    QCoro::Task<> running = body();
    QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(done) << "a task did not end";
}

inline const char* kPassword = "tajne";

inline User ala() {
    return User{.id = 7,
                .name = "Ala",
                .email = "ala@example.com",
                .password = Crypto("ala@example.com").encodeString(kPassword),
                .locationID = 4,
                .daysBefore = 1,
                .hour = 18,
                .timestamp = stamp()};
}

// The schedule service's side: its records, served whole to every read (the client stores them
// by id, so a record sent again changes nothing), and the saves it received.
class ScheduleService {
  public:
    ScheduleService() {
        serve("getbags.php", bags);
        serve("getfractions.php", fractions);
        serve("getlocations.php", locations);
        serve("getlocationbagfractions.php", locationBagFractions);
        serve("getlocationbagterms.php", locationBagTerms);
        serve("getterms.php", terms);
        serve("getusers.php", users);
        serve("getconfirmations.php", confirmations);
        peer.on("setconfirmation.php", [this](const EnvelopeService::Call& call) {
            if (refuseSaves) return EnvelopeService::Answer::refuse("ERROR", refuseMessage);
            Json record = Json::parse(call.payload.toStdString());
            if (record["ID"].get<int64_t>() == 0) record["ID"] = nextId++;
            record["Timestamp"] = "2024-05-05 08:00:00";
            replace(confirmations, record);
            return EnvelopeService::Answer::ok(record);
        });
        peer.on("setuser.php", [this](const EnvelopeService::Call& call) {
            if (refuseSaves) return EnvelopeService::Answer::refuse("ERROR", refuseMessage);
            Json record = Json::parse(call.payload.toStdString());
            record["Timestamp"] = "2024-05-05 08:00:00";
            replace(users, record);
            return EnvelopeService::Answer::ok(record);
        });
    }

    bool listen() { return peer.listen(); }

    template <class R>
    static void add(Json& list, const R& record) {
        list.push_back(record.toJson());
    }

    void seed() {
        const auto location = [this](int64_t id, std::optional<int64_t> parent, const char* name,
                                     std::optional<QString> description, const char* color) {
            add(locations, Location{.id = id,
                                    .parentID = parent,
                                    .name = QString::fromUtf8(name),
                                    .description = std::move(description),
                                    .icon = houseIcon(color),
                                    .timestamp = stamp()});
        };
        location(1, std::nullopt, "Gmina Zielona", QStringLiteral("Cała gmina"), "#2E7D32");
        location(2, 1, "Osiedle Słoneczne", QStringLiteral("Domy jednorodzinne"), "#F9A825");
        location(3, 1, "Stare Miasto", QStringLiteral("Zabudowa wielorodzinna"), "#6D4C41");
        location(4, 2, "ul. Lipowa", QStringLiteral("Numery 1-40"), "#1565C0");

        const auto bag = [this](int64_t id, const char* name, const char* description,
                                const char* color, int64_t order) {
            add(bags, Bag{.id = id,
                          .name = QString::fromUtf8(name),
                          .description = QString::fromUtf8(description),
                          .color = QString::fromLatin1(color),
                          .order = order,
                          .timestamp = stamp()});
        };
        bag(1, "Papier", "Niebieski worek", "#1E88E5", 1);
        bag(2, "Szkło", "Zielony worek", "#43A047", 2);
        bag(3, "Metale i tworzywa sztuczne", "Żółty worek", "#FDD835", 3);
        bag(4, "Bio", "Brązowy pojemnik", "#795548", 4);

        const auto fraction = [this](int64_t id, const char* name,
                                     std::optional<const char*> description) {
            add(fractions,
                Fraction{.id = id,
                         .name = QString::fromUtf8(name),
                         .description =
                             description ? std::optional<QString>(QString::fromUtf8(*description))
                                         : std::nullopt,
                         .timestamp = stamp()});
        };
        fraction(10, "Gazety i czasopisma", "Bez folii i zszywek");
        fraction(11, "Kartony", "Złożone na płasko");
        fraction(12, "Papier woskowany", "Należy do odpadów zmieszanych");
        fraction(13, "Butelki i słoiki", "Bez nakrętek");
        fraction(14, "Ceramika i porcelana", "");
        fraction(15, "Butelki PET", "Zgniecione");
        fraction(16, "Puszki", std::nullopt);
        fraction(17, "Obierki i resztki roślinne", "Bez mięsa i kości");

        int64_t id = 100;
        const auto assign = [this, &id](int64_t bagID, int64_t fractionID, bool allowed) {
            add(locationBagFractions, LocationBagFraction{.id = id++,
                                                          .locationID = 2,
                                                          .bagID = bagID,
                                                          .fractionID = fractionID,
                                                          .allowed = allowed,
                                                          .timestamp = stamp()});
        };
        assign(1, 10, true);
        assign(1, 11, true);
        assign(1, 12, false);
        assign(2, 13, true);
        assign(2, 14, false);
        assign(3, 15, true);
        assign(3, 16, true);
        assign(4, 17, true);

        const int days[] = {22, 29, 36, 39, 42, 43, 50};  // days after 31 March
        for (int i = 0; i < 7; ++i) {
            add(terms, Term{.id = 20 + i,
                            .date = DateTime::local(2024, 3, 31 + days[i]),
                            .timestamp = stamp()});
        }
        // Which bags each term collects at location 4.
        const std::map<int64_t, std::vector<int64_t>> collected = {
            {20, {1, 3}},    {21, {1, 2, 4}}, {22, {1, 3, 4}}, {23, {2}},
            {24, {1, 2, 3}}, {25, {3, 4}},    {26, {1, 4}}};
        int64_t collection = 300;
        for (const auto& [term, list] : collected) {
            for (int64_t bagID : list) {
                add(locationBagTerms, LocationBagTerm{.id = collection++,
                                                      .locationID = 4,
                                                      .bagID = bagID,
                                                      .termID = term,
                                                      .timestamp = stamp()});
            }
        }
        // Ala put out two paper bags on 29 April (collection 302: term 21, bag 1).
        add(confirmations,
            Confirmation{
                .id = 400, .locationBagTermID = 302, .userID = 7, .qty = 2, .timestamp = stamp()});
        add(users, ala());
    }

    // The payloads the client sent to one script.
    std::vector<Json> sent(const QString& path) const {
        std::vector<Json> payloads;
        for (const auto& call : peer.callsTo(path))
            payloads.push_back(Json::parse(call.payload.toStdString()));
        return payloads;
    }

    EnvelopeService peer;
    Json bags = Json::array();
    Json fractions = Json::array();
    Json locations = Json::array();
    Json locationBagFractions = Json::array();
    Json locationBagTerms = Json::array();
    Json terms = Json::array();
    Json users = Json::array();
    Json confirmations = Json::array();
    bool refuseSaves = false;
    QString refuseMessage = QStringLiteral("Serwer odrzucił zapis.");
    int64_t nextId = 500;

  private:
    void serve(const QString& path, const Json& list) {
        peer.on(path, [&list](const EnvelopeService::Call&) {
            return EnvelopeService::Answer::ok(list);
        });
    }
    static void replace(Json& list, const Json& record) {
        for (Json& existing : list) {
            if (existing["ID"] == record["ID"]) {
                existing = record;
                return;
            }
        }
        list.push_back(record);
    }
};

// A fixture with the service, the database, the bloc and a navigator of phone-like size.
class ViewsTest : public ::testing::Test {
  public:
    static constexpr QSize kWindow{480, 820};

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English));
        ASSERT_TRUE(folder.isValid());
        const auto failure = HiveDatabase::instance().open(folder.path());
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        ASSERT_TRUE(service.listen());
        dataSource = std::make_unique<HttpDataSource>(
            service.peer.baseUrl(), QStringLiteral("varn"), QStringLiteral("test"));
        repository = std::make_unique<AppRepository>(*dataSource, LocalRepository(), connectivity);
        bloc = std::make_unique<AppBloc>(*repository, std::chrono::milliseconds(1),
                                         std::chrono::milliseconds(1), &notifications);
        QObject::connect(
            bloc.get(), &AppBloc::stateChanged,
            [this](std::shared_ptr<const AppState> state) { states.push_back(std::move(state)); });
        bloc->add<TranslationEvent>(AppLocalizations::of());
        navigator = std::make_unique<Navigator>();
        navigator->resize(kWindow);
        // The screens of these tests open on top of the main screen; a plain page stands in.
        base = new QWidget;
        base->setObjectName("base");
        navigator->push(base);
        navigator->setAttribute(Qt::WA_DontShowOnScreen);
        navigator->show();
        GlobalSnackBar::key().attach(navigator.get());
    }

    void TearDown() override {
        if (SnackBarWidget* bar = GlobalSnackBar::current()) bar->dismiss();
        navigator.reset();
        QApplication::processEvents();
        waitIdle();
        bloc.reset();
        repository.reset();
        dataSource.reset();
        HiveDatabase::instance().close();
        QLocale::setDefault(QLocale(QLocale::English));
    }

    // The service's municipality, with Ala logged in (her record in the local store) and the
    // local copy brought up to date by a synchronisation, as after a login.
    void seed() {
        service.seed();
        finish(local.setCurrentUser(make(ala())));
        bloc->add<SynchronizationEvent>();
        waitIdle();
        ASSERT_TRUE(ObjExt::isA<SynchronizationSuccessful>(bloc->state()))
            << bloc->state()->kindName().toStdString();
        states.clear();
    }

    // Processes events until every handler has ended (at most 30 seconds, then the test fails).
    void waitIdle() {
        if (!bloc) return;
        QDeadlineTimer deadline(30000);
        QApplication::processEvents();
        while (bloc->runningHandlers() > 0 && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::processEvents();
        EXPECT_EQ(bloc->runningHandlers(), 0) << "a handler did not end";
    }

    // Opens `page` on top, without waiting for the page transition.
    template <class Page>
    Page* open(Page* page) {
        navigator->push(page);
        navigator->finishTransition();
        return page;
    }

    // The states delivered since the last call, by kind name.
    std::vector<QString> takeStates() {
        std::vector<QString> kinds;
        for (const auto& state : states) kinds.push_back(state->kindName());
        states.clear();
        return kinds;
    }

    // Switches the interface language as the shell does: the default locale, then
    // QEvent::LanguageChange to every widget; the bloc gets the new catalogue as well.
    void switchLanguage(QLocale::Language language) {
        QLocale::setDefault(QLocale(language));
        bloc->add<TranslationEvent>(AppLocalizations::of());
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : QApplication::allWidgets()) QApplication::sendEvent(widget, &change);
        QApplication::processEvents();
    }

    static QString languageCode() {
        return QLocale().language() == QLocale::Polish ? QStringLiteral("pl")
                                                       : QStringLiteral("en");
    }

    static QString pictureFolder() {
        const QString folder = QStringLiteral(VARN_TEST_BINARY_DIR "/screens");
        QDir().mkpath(folder);
        return folder;
    }

    // Writes the navigator as shown (transition finished) to screens/<name>-<lang>.png.
    void saveScreen(const QString& name) {
        navigator->finishTransition();
        QApplication::processEvents();
        const QImage image = navigator->grab().toImage();
        ASSERT_TRUE(image.save(pictureFolder() + "/" + name + "-" + languageCode() + ".png"));
    }

    // Writes a dialog as shown over the window's dark backdrop to screens/<name>-<lang>.png.
    static void saveDialog(QWidget* dialog, const QString& name) {
        QApplication::processEvents();
        dialog->adjustSize();
        const QImage picture = dialog->grab().toImage();
        QImage image(picture.size() + QSize(48, 48), QImage::Format_ARGB32);
        image.fill(QColor(0x20, 0x20, 0x20));
        QPainter painter(&image);
        painter.drawImage(24, 24, picture);
        painter.end();
        ASSERT_TRUE(image.save(pictureFolder() + "/" + name + "-" + languageCode() + ".png"));
    }

    TzGuard zone{"Europe/Warsaw"};
    Clock::Fixed clock{testNow()};
    QTemporaryDir folder;
    ScheduleService service;
    std::shared_ptr<FixedConnectivity> connectivity = std::make_shared<FixedConnectivity>(true);
    NotificationManager notifications{std::make_shared<NoNotificationPlatform>(), false};
    LocalRepository local;
    std::unique_ptr<HttpDataSource> dataSource;
    std::unique_ptr<AppRepository> repository;
    std::unique_ptr<AppBloc> bloc;
    std::unique_ptr<Navigator> navigator;
    QWidget* base = nullptr;
    std::vector<std::shared_ptr<const AppState>> states;
};

}  // namespace views_test

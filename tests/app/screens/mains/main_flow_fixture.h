// What the tests of the main flow share: the companion service `varn-service` with its demo data,
// started as a separate process on a free loopback port over a fresh SQLite database; a real
// local store in a temporary folder; and the real shell VarnApp (its AppBloc and AppRepository)
// pointed at that service, with the state machine's pauses shortened.
//
// The service program comes from this build (<build>/service/varn-service); a suite run without
// it fails with a message saying so. Waiting is bounded (30 s) so that a fault ends the test
// instead of hanging it; no test measures time.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/repositories/connectivity.h"
#include "app/repositories/local/hive_database.h"
#include "app/shell/app_language.h"
#include "app/shell/varn_app.h"
#include "jux_common/classes/ui/custom_page_route.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"

namespace main_flow_test {

inline const QString kResidentEmail = QStringLiteral("mieszkaniec@wrzosowa-dolina.example");
inline const QString kResidentPassword = QStringLiteral("Wrzos-Mieszkaniec-2026");

// Processes events until `done` holds; false when 30 seconds pass first.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 30000) {
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The companion service as a child process.
class DemoService {
  public:
    ~DemoService() { stop(); }

    // Loads the demo data into a new database in `folder` and serves it; false (with the reason
    // in `error`) when the program is missing or does not start.
    bool start(const QString& folder, QString& error) {
        const QString program = QStringLiteral(VARN_TEST_BINARY_DIR "/service/varn-service");
        if (!QFile::exists(program)) {
            error = program + QStringLiteral(" is missing: build the target varn-service");
            return false;
        }
        const QString database = QStringLiteral("sqlite:") + folder + QStringLiteral("/demo.db");
        QProcess seed;
        seed.start(program, {QStringLiteral("--database"), database, QStringLiteral("seed-demo")});
        if (!seed.waitForFinished(60000) || seed.exitCode() != 0) {
            error = QStringLiteral("seed-demo failed: ") + QString::fromLocal8Bit(seed.readAll());
            return false;
        }
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::SeparateChannels);
        process_->start(program, {QStringLiteral("--database"), database,
                                  QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        // The service names its port on standard error once it listens.
        static const QRegularExpression serving(
            QStringLiteral("serving on 127\\.0\\.0\\.1:(\\d+)"));
        QByteArray said;
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            process_->waitForReadyRead(100);
            said += process_->readAllStandardError();
            const auto match = serving.match(QString::fromLocal8Bit(said));
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
                return true;
            }
            if (process_->state() == QProcess::NotRunning) break;
        }
        error = QStringLiteral("varn-service did not start: ") + QString::fromLocal8Bit(said);
        return false;
    }

    void stop() {
        if (!process_) return;
        process_->terminate();
        if (!process_->waitForFinished(10000)) process_->kill();
        process_.reset();
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }

  private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

class MainFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        AppLanguage::apply(QLocale(QLocale::English));
        openStore();
    }

    void TearDown() override {
        closeApp();
        HiveDatabase::instance().close();
    }

    void openStore() {
        const auto failure =
            HiveDatabase::instance().open(folder.filePath(QStringLiteral("store")));
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }

    void startService() {
        QString error;
        ASSERT_TRUE(service.start(folder.path(), error)) << error.toStdString();
    }

    // A shell against `url` (the demo service when empty).
    void openApp(QString url = {}) {
        closeApp();
        VarnAppOptions options;
        options.serviceUrl = url.isEmpty() ? service.url() : url;
        options.splashPause = std::chrono::milliseconds(1);
        options.accountPause = std::chrono::milliseconds(1);
        options.connectivity = std::make_shared<FixedConnectivity>(true);
        app = std::make_unique<VarnApp>(options);
        app->setAttribute(Qt::WA_DontShowOnScreen);
        app->resize(480, 860);
        app->show();
    }

    void closeApp() {
        if (!app) return;
        app->bloc();
        waitUntil([this] { return app->bloc().runningHandlers() == 0; });
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Navigator* navigator() const { return app->navigator(); }

    template <class Screen>
    Screen* current() const {
        return qobject_cast<Screen*>(navigator()->currentPage());
    }

    // Waits until the top page is a `Screen` and no transition runs.
    template <class Screen>
    Screen* waitForScreen() {
        Screen* screen = nullptr;
        const bool shown = waitUntil([&] {
            if (navigator()->transition()) navigator()->finishTransition();
            screen = current<Screen>();
            return screen != nullptr;
        });
        if (!shown) {
            QWidget* page = navigator()->currentPage();
            ADD_FAILURE() << "expected " << Screen::staticMetaObject.className() << ", showing "
                          << (page ? page->metaObject()->className() : "nothing");
        }
        return screen;
    }

    // The text of the snack bar shown now ("" when none).
    static QString snackBar() {
        SnackBarWidget* bar = GlobalSnackBar::current();
        return bar ? bar->message() : QString();
    }

    QTemporaryDir folder;
    DemoService service;
    std::unique_ptr<VarnApp> app;
};

// The first visible widget of kind T under `root` whose text is `text`.
template <class T>
T* buttonWithText(QWidget* root, const QString& text) {
    for (T* button : root->findChildren<T*>())
        if (button->text() == text && button->isVisible()) return button;
    return nullptr;
}

}  // namespace main_flow_test

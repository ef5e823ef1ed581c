/*
 * Builds the program's data source, repository and state machine for one command and drives them
 * synchronously. open prepares the store folder and opens the shared local database before the
 * constructor runs. The destructor releases the objects before closing that database. run connects
 * to the state signal, adds one event and processes events until no handler is running, collecting
 * each state delivered.
 */
#include "tools/varnctl/client_session.h"

#include <QDir>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUrl>

#include "app/repositories/local/hive_database.h"

namespace varnctl {
namespace {

bool isLoopback(const QString& url) {
    const QString host = QUrl(url).host();
    // "localhost" is matched by name. Any other host must parse as an address, so a host name
    // gives a null QHostAddress and counts as not loopback.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::shared_ptr<Connectivity> connectivityFor(const QString& url) {
    // Loopback URLs get a FixedConnectivity built with true instead of the default connectivity.
    if (isLoopback(url)) return std::make_shared<FixedConnectivity>(true);
    return defaultConnectivity();
}

}  // namespace

ClientSession::ClientSession(const GlobalOptions& options, const AppLocalizations& localizations)
    : localizations_(localizations) {
    const QString url =
        options.serviceUrl.isEmpty() ? HttpDataSource::defaultBaseUrl() : options.serviceUrl;
    const QString user =
        options.serviceUser.isEmpty() ? HttpDataSource::defaultUser() : options.serviceUser;
    // A variable that is set but empty is still used, giving an empty password.
    const QString password = qEnvironmentVariableIsSet("VARNCTL_SERVICE_PASSWORD")
                                 ? qEnvironmentVariable("VARNCTL_SERVICE_PASSWORD")
                                 : HttpDataSource::defaultPassword();
    dataSource_ = std::make_unique<HttpDataSource>(url, user, password);
    repository_ =
        std::make_unique<AppRepository>(*dataSource_, LocalRepository(), connectivityFor(url));
    // No pauses: they pace the screens. Reminders: the desktop's manager, which plans nothing.
    bloc_ = std::make_unique<AppBloc>(*repository_, std::chrono::milliseconds(0),
                                      std::chrono::milliseconds(0));
    // The catalogue is handed to the state machine before any command adds its own event.
    bloc_->add<TranslationEvent>(localizations_);
}

std::unique_ptr<ClientSession> ClientSession::open(const GlobalOptions& options, QString& error) {
    QString folder = options.dataDir;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the store folder %1").arg(folder);
        return nullptr;
    }
    if (const auto failure = HiveDatabase::instance().open(folder)) {
        HiveDatabase::instance().close();
        error = QStringLiteral("the local store in %1 cannot be opened: %2").arg(folder, *failure);
        return nullptr;
    }
    const AppLocalizations& localizations = AppLocalizations::of(QLocale(options.language));
    return std::unique_ptr<ClientSession>(new ClientSession(options, localizations));
}

ClientSession::~ClientSession() {
    // The resets run in the reverse order of construction: the bloc holds the repository, which
    // holds the data source. They are done explicitly so that all three are gone before the
    // database closes, because the implicit member destruction would run only after this body.
    bloc_.reset();
    repository_.reset();
    dataSource_.reset();
    HiveDatabase::instance().close();
}

std::vector<ClientSession::StatePtr> ClientSession::run(
    std::shared_ptr<const AppEvent> event, const std::function<void(const StatePtr&)>& onState) {
    std::vector<StatePtr> states;
    const QMetaObject::Connection connection =
        QObject::connect(bloc_.get(), &AppBloc::stateChanged, [&](StatePtr state) {
            if (onState) onState(state);
            states.push_back(std::move(state));
        });
    bloc_->add(std::move(event));
    // WaitForMoreEvents blocks until something arrives instead of spinning, and the loop ends once
    // the handler count reaches zero.
    while (bloc_->runningHandlers() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return states;
}

QString readPassword() {
    QString password = QString::fromUtf8(readStandardInput());
    // Chopping "\n" and then "\r" removes either ending: "pw\r\n" becomes "pw". A second break is
    // kept.
    if (password.endsWith(u'\n')) password.chop(1);
    if (password.endsWith(u'\r')) password.chop(1);
    return password;
}

RecordPtr<User> ClientSession::currentUser() {
    return wait(repository_->getCurrentUser());
}

}  // namespace varnctl

#include "app/repositories/connectivity.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkInformation>

namespace {

Q_LOGGING_CATEGORY(lcConnectivity, "varn.connectivity")

// The backend is loaded once per process; loadDefaultBackend() needs a system bus that a
// desktop session may lack, so the backend is chosen by the one feature that is needed.
QNetworkInformation* reachabilityBackend() {
    static bool tried = false;
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            qCInfo(lcConnectivity) << "no connectivity backend; the service is asked directly";
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    if (information && !information->supports(QNetworkInformation::Feature::Reachability))
        return nullptr;
    return information;
}

}  // namespace

QCoro::Task<bool> NetworkInformationConnectivity::hasConnection() {
    const QNetworkInformation* information = reachabilityBackend();
    // Without a backend, or with one that cannot tell, the service may still be reachable.
    co_return !information ||
        information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

std::shared_ptr<Connectivity> defaultConnectivity() {
    static const std::shared_ptr<Connectivity> platform =
        std::make_shared<NetworkInformationConnectivity>();
    return platform;
}

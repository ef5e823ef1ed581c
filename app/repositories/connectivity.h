// Connectivity: the platform's answer to "is there any network connection at all?", asked
// before the schedule service is contacted.
//
// What a caller may rely on:
//  - hasConnection() is false only when the platform positively reports that there is no
//    connection. No backend, a backend that cannot tell, and every partial connection (local
//    network, site) count as "maybe connected": the caller then asks the service itself, which
//    may well sit on the local network or on this machine.
//  - Implementations never throw.
#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class Connectivity {
  public:
    virtual ~Connectivity() = default;
    virtual QCoro::Task<bool> hasConnection() = 0;
};

// Over QNetworkInformation, with a backend that reports reachability (loaded on first use with
// loadBackendByFeatures(Reachability); loadDefaultBackend() fails without a system bus).
// Disconnected gives false; Unknown, Local, Site and Online, and the lack of any backend, give
// true. Must be used on the thread of the QCoreApplication.
class NetworkInformationConnectivity : public Connectivity {
  public:
    QCoro::Task<bool> hasConnection() override;
};

// A test double and a stand-in for platforms without a connectivity service: answers what it
// is told and counts the questions.
class FixedConnectivity : public Connectivity {
  public:
    explicit FixedConnectivity(bool connected = true) : connected(connected) {}

    QCoro::Task<bool> hasConnection() override {
        ++queries;
        co_return connected;
    }

    bool connected;
    int queries = 0;
};

// The connectivity of the platform (NetworkInformationConnectivity), shared by its users.
std::shared_ptr<Connectivity> defaultConnectivity();

// varn-service-load: a bounded load test of the companion service over loopback.
//
// Starts the service in this process on a free 127.0.0.1 port over a fresh database with the
// demo data, then runs N concurrent clients (default 200). Each client does what the
// application does on a synchronisation followed by a few confirmations: for each of the
// eight kinds an "is_alive.php" check and the kind's get script since 2000-01-01 (the full
// first synchronisation), then W times (default 3) "is_alive.php" and "setconfirmation.php"
// with a new confirmation. Every call goes through its own connection, as the client's does.
//
// It reports requests per second and latency percentiles, and fails (exit 1) on any error
// reply, on a write that is not found afterwards, or on time stamps that are not strictly
// increasing in the order of the writes. Everything is bounded: at most 500 clients, at most
// 20 writes each, and a deadline after which the remaining calls are given up and counted as
// errors. Not a CI test: run it by hand (see the README).
//
//   varn-service-load [--clients N] [--writes W] [--database URL] [--deadline SECONDS]
#include <httplib.h>
#include <varn/build_settings.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/models/request.h"
#include "app/models/response.h"
#include "jux_common/classes/core/crypto.h"
#include "service/demo_data.h"
#include "service/schedule_server.h"
#include "service/schedule_store.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kGetScripts[] = {"getbags.php",
                                   "getfractions.php",
                                   "getlocations.php",
                                   "getlocationbagfractions.php",
                                   "getlocationbagterms.php",
                                   "getterms.php",
                                   "getusers.php",
                                   "getconfirmations.php"};

struct Written {
    int64_t id;
    int64_t qty;
    std::string timestamp;
};

struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::map<std::string, std::vector<double>> byScript;
    std::vector<Written> writes;
    std::atomic<int> errors{0};
    std::atomic<int> requests{0};
    std::string firstError;

    void fail(const std::string& what) {
        ++errors;
        std::lock_guard lock(mutex);
        if (firstError.empty()) firstError = what;
    }
};

class Client {
  public:
    Client(int port, Totals& totals, Clock::time_point deadline)
        : http_("127.0.0.1", port), totals_(totals), deadline_(deadline) {
        http_.set_basic_auth(varn::build::kServiceUser, varn::build::kServicePassword);
        http_.set_keep_alive(false);
        http_.set_connection_timeout(15);
        http_.set_read_timeout(15);
    }

    // One call; the unscrambled reply payload, or nullopt after counting an error.
    std::optional<QString> call(const char* script, const QString& payload, bool envelope = true) {
        if (Clock::now() > deadline_) {
            totals_.fail("deadline passed");
            return std::nullopt;
        }
        std::string body;
        if (envelope) {
            const QString token =
                QStringLiteral("[#%1]").arg(next_++ & 0xFFFFF, 5, 16, QLatin1Char('0'));
            body = Request{token, Crypto(token).encodeText(payload)}.toJsonString().toStdString();
        }
        const auto start = Clock::now();
        const auto result = http_.Post((std::string("/") + script).c_str(), body,
                                       "application/json; charset=utf-8");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++totals_.requests;
        {
            std::lock_guard lock(totals_.mutex);
            totals_.latenciesMs.push_back(ms);
            totals_.byScript[script].push_back(ms);
        }
        if (!result) {
            totals_.fail(std::string(script) + ": " + httplib::to_string(result.error()));
            return std::nullopt;
        }
        try {
            const Response response = Response::fromJson(Json::parse(result->body));
            if (!response.isOk()) {
                totals_.fail(std::string(script) + ": " + response.message.toStdString());
                return std::nullopt;
            }
            if (!envelope) return QString();
            const QString text = Crypto(response.token).decodeText(response.raw);
            if (text.isEmpty()) throw std::runtime_error("empty payload");
            return text;
        } catch (const std::exception& error) {
            totals_.fail(std::string(script) + ": " + error.what());
            return std::nullopt;
        }
    }

    void run(int clientNumber, int writes, int64_t locationBagTermID) {
        for (const char* script : kGetScripts) {
            if (!call("is_alive.php", QString(), false)) return;
            const auto reply = call(script, QStringLiteral("2000-01-01 00:00:00"));
            if (!reply) return;
            if (!Json::parse(reply->toStdString(), nullptr, false).is_array())
                totals_.fail(std::string(script) + ": not an array");
        }
        for (int w = 0; w < writes; ++w) {
            if (!call("is_alive.php", QString(), false)) return;
            Confirmation confirmation;
            confirmation.locationBagTermID = locationBagTermID;
            confirmation.userID = 1;
            confirmation.qty = 1000 + static_cast<int64_t>(clientNumber) * 100 + w;
            const auto reply =
                call("setconfirmation.php",
                     QString::fromStdString(record_json::dump(confirmation.toJson())));
            if (!reply) return;
            const Json saved = Json::parse(reply->toStdString());
            std::lock_guard lock(totals_.mutex);
            totals_.writes.push_back({saved["ID"].get<int64_t>(), saved["Qty"].get<int64_t>(),
                                      saved["Timestamp"].get<std::string>()});
        }
    }

  private:
    httplib::Client http_;
    Totals& totals_;
    Clock::time_point deadline_;
    uint32_t next_ = 0x1000;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int clients = 200;
    int writes = 3;
    int deadlineSeconds = 300;
    QString database;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QStringLiteral("--clients"))
            clients = arguments[i + 1].toInt();
        else if (arguments[i] == QStringLiteral("--writes"))
            writes = arguments[i + 1].toInt();
        else if (arguments[i] == QStringLiteral("--database"))
            database = arguments[i + 1];
        else if (arguments[i] == QStringLiteral("--deadline"))
            deadlineSeconds = arguments[i + 1].toInt();
    }
    clients = std::clamp(clients, 1, 500);
    writes = std::clamp(writes, 0, 20);
    deadlineSeconds = std::clamp(deadlineSeconds, 10, 1800);

    QTemporaryDir folder;
    if (database.isEmpty())
        database = QStringLiteral("sqlite:") + folder.filePath(QStringLiteral("load.db"));
    try {
        ScheduleStore store(database);
        DemoData::seed(store, DateTime::now());
        const int64_t before = store.count<Confirmation>();
        const int64_t locationBagTermID =
            store.changedSince<LocationBagTerm>(DateTime::yearZero()).front()->id;

        ServerOptions options;
        options.port = 0;
        options.basicUser = QString::fromUtf8(varn::build::kServiceUser);
        options.basicPassword = QString::fromUtf8(varn::build::kServicePassword);
        std::atomic<int> logLines{0};
        options.log = [&logLines](const std::string&) { ++logLines; };
        auto server = std::make_unique<ScheduleServer>(store, options);
        const int port = server->start();

        Totals totals;
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::seconds(deadlineSeconds);
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back(
                [&, c] { Client(port, totals, deadline).run(c, writes, locationBagTermID); });
        for (auto& thread : threads) thread.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        server.reset();  // stops it and waits for its threads, and so for the last log line

        // No lost writes: every acknowledged confirmation is stored, with its own id, and the
        // stamps rise with the ids.
        const RecordList<Confirmation> stored =
            store.changedSince<Confirmation>(DateTime::yearZero());
        std::map<int64_t, int64_t> qtyById;
        for (const auto& c : stored) qtyById[c->id] = c->qty;
        int lost = 0;
        for (const Written& w : totals.writes)
            if (!qtyById.count(w.id) || qtyById[w.id] != w.qty) ++lost;
        std::sort(totals.writes.begin(), totals.writes.end(),
                  [](const Written& a, const Written& b) { return a.id < b.id; });
        int disorder = 0;
        for (size_t i = 1; i < totals.writes.size(); ++i)
            if (!(totals.writes[i - 1].timestamp < totals.writes[i].timestamp)) ++disorder;
        const int64_t expectedRows = before + static_cast<int64_t>(clients) * writes;

        std::printf("clients %d, writes per client %d, database %s\n", clients, writes,
                    store.isPostgres() ? "PostgreSQL" : "SQLite");
        std::printf("requests %d in %.2f s: %.1f requests/s\n", totals.requests.load(), seconds,
                    totals.requests.load() / seconds);
        std::printf("latency ms: p50 %.1f, p90 %.1f, p99 %.1f, max %.1f\n",
                    percentile(totals.latenciesMs, 0.50), percentile(totals.latenciesMs, 0.90),
                    percentile(totals.latenciesMs, 0.99), percentile(totals.latenciesMs, 1.0));
        for (const auto& [script, values] : totals.byScript)
            std::printf("  %-28s %5zu calls, p50 %7.1f ms, p99 %7.1f ms\n", script.c_str(),
                        values.size(), percentile(values, 0.50), percentile(values, 0.99));
        std::printf(
            "errors %d, acknowledged writes %zu, stored %lld of %lld expected, lost %d, "
            "stamps out of order %d, log lines %d\n",
            totals.errors.load(), totals.writes.size(), static_cast<long long>(stored.size()),
            static_cast<long long>(expectedRows), lost, disorder, logLines.load());
        if (!totals.firstError.empty()) std::printf("first error: %s\n", totals.firstError.c_str());
        const bool passed = totals.errors == 0 && lost == 0 && disorder == 0 &&
                            static_cast<int64_t>(stored.size()) == expectedRows;
        std::printf("%s\n", passed ? "PASS" : "FAIL");
        return passed ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varn-service-load: %s\n", error.what());
        return 1;
    }
}

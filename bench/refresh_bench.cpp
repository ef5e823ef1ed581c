// refresh_100k_records_per_s: one refresh of 100,000 LocationBagTerm records from a loopback
// service into an empty box (AppRepository::getLocationBagTerms: the reachability exchange, the
// envelope exchange, the unscrambling, the decoding and 100,000 local saves, then the local
// read), as records per second.
// refresh_100k_vs_local: the same refresh against its local part alone (decoding the same JSON
// text and saving the records through LocalRepository into an empty box), in the same run: what
// the service exchange and the cipher add.
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "app/models/response.h"
#include "app/repositories/app_repository.h"
#include "bench/bench_metrics.h"
#include "jux_common/classes/core/crypto.h"
#include "tests/support/run_task.h"

namespace {

// Shared by the generated JSON, both benchmarks' record checks and the records-per-second figure
// in main.
constexpr int kRecords = 100000;

const std::string& recordsJson() {
    // Built once per process; the ids step the keys through fixed cycles, so id 501 gives
    // locationID 2, bagID 10, termID 502 and timestamp seconds 21.
    static const std::string json = [] {
        RecordList<LocationBagTerm> records;
        records.reserve(kRecords);
        for (int64_t id = 1; id <= kRecords; ++id) {
            LocationBagTerm record{};
            record.id = id;
            record.locationID = id % 500 + 1;
            record.bagID = id % 12 + 1;
            record.termID = id % 4000 + 1;
            record.timestamp = DateTime::local(2024, 1, 2, 3, 4, static_cast<int>(id % 60));
            records.push_back(std::make_shared<const LocationBagTerm>(record));
        }
        return record_json::dump(recordsToJson(records));
    }();
    return json;
}

// A loopback stand-in for the service: "is_alive.php" answers OK, every other script the
// prepared envelope. One request per connection, closed after the reply.
class LoopbackService {
  public:
    // The envelope is encoded and dumped once here, so each request only costs the write; the
    // token is both stored in the reply and used as the cipher key.
    LoopbackService() {
        const QString token = QStringLiteral("[#5e41d]");
        const Response reply{QStringLiteral("OK"), QString(), token,
                             Crypto(token).encodeText(QString::fromStdString(recordsJson()))};
        envelope_ = QByteArray::fromStdString(record_json::dump(reply.toJson()));
        alive_ = R"({"Status":"OK"})";
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
        // Listening with no port picks a free one, which baseUrl reads back.
        server_.listen(QHostAddress::LocalHost);
    }

    QString baseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
    }

  private:
    // Drains every pending connection; each socket gets its own buffer, held by the shared_ptr in
    // the lambda, so partial reads add up across readyRead calls.
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // Nothing is answered until the blank line ending the headers has arrived.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0) return;
                // Lowercasing the head lets the header name match whatever case the client sends.
                const QByteArray head = buffer->left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // 15 is the length of "content-length:"; the value runs to the next '\r', so
                // "content-length: 42\r" gives " 42", trimmed to 42. A request without the header
                // counts as having no body.
                const qsizetype length = at < 0
                                             ? 0
                                             : head.mid(at + 15, head.indexOf('\r', at) - at - 15)
                                                   .trimmed()
                                                   .toLongLong();
                // end + 4 is the size of the headers with the blank line; the reply waits until
                // the whole body is in too.
                if (buffer->size() < end + 4 + length) return;
                // The request line is matched in the original buffer, not the lowercased head, so
                // only an exact "POST /is_alive.php " gets the alive reply.
                const QByteArray& body =
                    buffer->startsWith("POST /is_alive.php ") ? alive_ : envelope_;
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                    "Connection: close\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            // The socket frees itself once the client side has also closed.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer server_;
    QByteArray envelope_;
    QByteArray alive_;
};

// A function-local static, so the server is created once and first touched from main before any
// timing.
LoopbackService& service() {
    static LoopbackService instance;
    return instance;
}

// Every iteration opens the database in a fresh temporary folder, so each refresh saves into an
// empty box; the setup is paused out of the timing.
void BM_Refresh(benchmark::State& state) {
    HttpDataSource source(service().baseUrl(), QStringLiteral("u"), QStringLiteral("p"));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        HiveDatabase::instance().open(dir.path());
        AppRepository repository(source, LocalRepository(),
                                 std::make_shared<FixedConnectivity>(true));
        state.ResumeTiming();
        const RecordList<LocationBagTerm> records =
            runTask(repository.getLocationBagTerms(DateTime::local(2000, 1, 1)));
        state.PauseTiming();
        // A run skipped with an error is ignored by TimingReporter, so a refresh that lost records
        // prints no figure.
        if (records.size() != kRecords) state.SkipWithError("the refresh lost records");
        // The database is closed before the QTemporaryDir goes out of scope and removes the
        // folder.
        HiveDatabase::instance().close();
        state.ResumeTiming();
    }
}

// Awaits each save before starting the next, then reads the box back and returns its size for the
// caller's check.
QCoro::Task<size_t> saveAll(LocalRepository& local, const std::string& json) {
    const RecordList<LocationBagTerm> records = recordsFromJson<LocationBagTerm>(Json::parse(json));
    for (const auto& record : records) {
        QCoro::Task<RecordPtr<LocationBagTerm>> save = local.setLocationBagTerm(record);
        co_await save;
    }
    QCoro::Task<RecordList<LocationBagTerm>> read = local.getLocationBagTerms();
    const RecordList<LocationBagTerm> stored = co_await read;
    co_return stored.size();
}

void BM_LocalPartAlone(benchmark::State& state) {
    const std::string& json = recordsJson();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        HiveDatabase::instance().open(dir.path());
        LocalRepository local;
        state.ResumeTiming();
        const size_t stored = runTask(saveAll(local, json));
        state.PauseTiming();
        if (stored != kRecords) state.SkipWithError("the saves lost records");
        HiveDatabase::instance().close();
        state.ResumeTiming();
    }
}

// Each repetition times a single refresh; real time is measured because the refresh waits on
// sockets and the event loop, and the fastest of the five repetitions is kept.
BENCHMARK(BM_Refresh)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_LocalPartAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);

}  // namespace

// The application object provides the event loop that the sockets and the tasks run on.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Building the JSON and the service here keeps the generation and the encoding out of the
    // first timed repetition.
    recordsJson();
    service();
    const auto times = varn_bench::runBenchmarks(argc, argv);
    const auto refresh = times.find("BM_Refresh");
    if (refresh != times.end() && refresh->second > 0)
        varn_bench::printMetric("refresh_100k_records_per_s", kRecords / (refresh->second * 1e-9));
    // Both times come from the same run, so the ratio is what the exchange and the cipher add on
    // top of the local saves.
    varn_bench::printRatio(times, "refresh_100k_vs_local", "BM_Refresh", "BM_LocalPartAlone");
    return 0;
}

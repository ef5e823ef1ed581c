// The local record store against plain file work of the same size, in the same run:
//   store_open_vs_raw     opening a box of 100,000 Bag records / reading that file + its CRC-32
//   store_save_vs_write   10,000 single-record saves / 10,000 plain appends of the same frames
//   store_compact_100k_ms one compaction of a 100,000-record box with as many dead frames
//   store_open_100k_peak_mib  the peak memory that opening (and reading every record of) the
//                         100,000-record box adds, measured in a fresh process
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <iterator>

#include "app/models/bag.g.h"
#include "app/repositories/local/record_kinds.h"
#include "app/repositories/local/store/frame_reader.h"
#include "app/repositories/local/store/record_store.h"
#include "bench/bench_metrics.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kSaves = 10000;

RecordPtr<Bag> sampleBag(int64_t id) {
    return std::make_shared<const Bag>(Bag{.id = id,
                                           .name = QString::fromUtf8("Worek żółty %1").arg(id),
                                           .description = QStringLiteral("metale i tworzywa"),
                                           .color = QStringLiteral("#FFEB3B"),
                                           .order = id % 10,
                                           .timestamp = DateTime::local(2024, 1, 2, 3, 4, 5)});
}

std::unique_ptr<RecordStore> storeIn(const QString& folder) {
    auto store = std::make_unique<RecordStore>(folder.toStdString());
    registerRecordKinds(store->registry());
    return store;
}

// A folder holding a box of kRecords bags, made once for the run.
const QTemporaryDir& bigBox() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        auto store = storeIn(dir.path());
        RecordList<Bag> bags;
        for (int id = 1; id <= kRecords; ++id) bags.push_back(sampleBag(id));
        store->openBox<Bag>().putAll(bags);
        store->closeAll();
        made = true;
    }
    return dir;
}

void BM_OpenBox(benchmark::State& state) {
    const QString folder = bigBox().path();
    for (auto _ : state) {
        auto store = storeIn(folder);
        Box<Bag> box = store->openBox<Bag>();
        benchmark::DoNotOptimize(box.file().size());
        store->closeAll();
    }
}

void BM_ReadFileAndCrc(benchmark::State& state) {
    const std::string path = bigBox().path().toStdString() + "/bags.hive";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(crc32Of(bytes.data(), bytes.size()));
    }
}

void BM_SaveSingles(benchmark::State& state) {
    RecordList<Bag> bags;
    for (int id = 1; id <= kSaves; ++id) bags.push_back(sampleBag(id));
    for (auto _ : state) {
        QTemporaryDir dir;
        auto store = storeIn(dir.path());
        Box<Bag> box = store->openBox<Bag>();
        for (const auto& bag : bags) box.put(static_cast<uint32_t>(bag->id), bag);
        store->closeAll();
    }
}

void BM_PlainAppends(benchmark::State& state) {
    const RecordAdapter& adapter = BagAdapter();
    std::vector<std::string> frames;
    for (int id = 1; id <= kSaves; ++id) {
        std::string frame;
        writeFrame(frame, static_cast<uint32_t>(id), adapter, sampleBag(id).get());
        frames.push_back(std::move(frame));
    }
    for (auto _ : state) {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/plain";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        off_t at = 0;
        for (const auto& frame : frames) {
            if (::pwrite(fd, frame.data(), frame.size(), at) < 0) state.SkipWithError("write");
            at += static_cast<off_t>(frame.size());
        }
        ::close(fd);
    }
}

double compactMilliseconds() {
    QTemporaryDir dir;
    auto store = storeIn(dir.path());
    Box<Bag> box = store->openBox<Bag>();
    RecordList<Bag> bags;
    for (int id = 1; id <= kRecords; ++id) bags.push_back(sampleBag(id));
    box.putAll(bags);
    // Overwrite a tenth: below the automatic threshold, so the compaction is ours to time.
    RecordList<Bag> changed;
    for (int id = 1; id <= kRecords / 10; ++id) changed.push_back(sampleBag(id));
    box.putAll(changed);
    const auto start = std::chrono::steady_clock::now();
    box.file().compact();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

long residentKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

// What opening the box and reading every record adds to a process's peak memory. It runs in a
// process of its own (this program started again), so nothing the benchmarks allocated counts.
double measureOpenPeakMib(const char* folder) {
    const long before = residentKib("VmRSS:");
    auto store = storeIn(QString::fromUtf8(folder));
    Box<Bag> box = store->openBox<Bag>();
    benchmark::DoNotOptimize(box.values().size());
    return static_cast<double>(residentKib("VmHWM:") - before) / 1024.0;
}

double openPeakMib() {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --open-peak '" +
                                bigBox().path().toStdString() + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return -1;
    double mib = -1;
    if (std::fscanf(child, "%lf", &mib) != 1) mib = -1;
    pclose(child);
    return mib;
}

BENCHMARK(BM_OpenBox)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_ReadFileAndCrc)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_SaveSingles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_PlainAppends)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open-peak") {
        std::printf("%.2f\n", measureOpenPeakMib(argv[2]));
        return 0;
    }
    bigBox();
    const auto times = varn_bench::runBenchmarks(argc, argv);
    varn_bench::printRatio(times, "store_open_vs_raw", "BM_OpenBox", "BM_ReadFileAndCrc");
    varn_bench::printRatio(times, "store_save_vs_write", "BM_SaveSingles", "BM_PlainAppends");
    varn_bench::printMetric("store_compact_100k_ms", compactMilliseconds());
    varn_bench::printMetric("store_open_100k_peak_mib", openPeakMib());
    return 0;
}

// The schedule queries on a large generated municipality, in the same run:
//   schedule_vs_read   createSchedule for one leaf location / reading every record of the kinds
//                      it uses from the opened boxes (goal: at most 2.0)
//   schedule_scaling   createSchedule on the municipality doubled / on the single one
//                      (goal: at most 2.3; the cost must grow linearly with the data)
// The municipality: 200 locations in a three-level tree, 20 bags, 200 fractions assigned per
// district, 520 weekly terms, 150,000 location-bag-terms and 50,000 confirmations.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <random>

#include "app/classes/schedule.h"
#include "app/models/bag.g.h"
#include "app/models/confirmation.g.h"
#include "app/models/fraction.g.h"
#include "app/models/location.g.h"
#include "app/models/location_bag_fraction.g.h"
#include "app/models/location_bag_term.g.h"
#include "app/models/term.g.h"
#include "app/repositories/local/hive_database.h"
#include "app/repositories/local/local_repository.h"
#include "app/repositories/local/store/record_store.h"
#include "bench/bench_metrics.h"

namespace {

// Runs a task that completes without waiting for events (the local store answers at once).
template <class T>
T finish(QCoro::Task<T>&& task) {
    // Runs the task inside a wrapper coroutine and spins the event loop until it stores either the
    // value or the exception; an exception is rethrown in the caller.
    std::optional<T> result;
    std::exception_ptr error;
    auto body = [&]() -> QCoro::Task<> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
    };
    // The named task keeps the wrapper coroutine alive while the loop runs.
    QCoro::Task<> running = body();
    while (!result && !error) QCoreApplication::processEvents();
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

// The folder holds the store files for as long as the struct lives; leaf is the location used for
// the current user and for every timed schedule.
struct Municipality {
    QTemporaryDir folder;
    int64_t leaf = 0;
};

// Writes the municipality, `scale` times over, into a new store folder.
std::unique_ptr<Municipality> generate(int scale) {
    // Writes the boxes straight through the RecordStore rather than through LocalRepository, then
    // closes the database so that openTown can reopen it later.
    auto town = std::make_unique<Municipality>();
    HiveDatabase& db = HiveDatabase::instance();
    db.open(town->folder.path());
    RecordStore& store = *db.store();
    // Seeding with the scale gives each scale the same data on every run.
    std::mt19937 random(static_cast<unsigned>(scale));
    const DateTime stamp = DateTime::local(2024, 1, 1, 12);
    const QString icon = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 8\" width=\"8\" "
        "height=\"8\"><rect width=\"8\" height=\"8\"/></svg>");

    // Ids 1..tops are roots, the next `districts` ids hang under the roots in turn and the leaves
    // under the districts in turn: at scale 1, id 5 has parent 1, id 21 parent 5 and id 200 parent
    // 8 (4 + 1 + 179 % 16).
    const int tops = 4 * scale, districts = 16 * scale, leaves = 180 * scale;
    RecordList<Location> locations;
    std::vector<int64_t> leafIds;
    for (int i = 0; i < tops + districts + leaves; ++i) {
        const int64_t id = i + 1;
        std::optional<int64_t> parent;
        if (i >= tops + districts)
            parent = tops + 1 + (i - tops - districts) % districts;
        else if (i >= tops)
            parent = 1 + (i - tops) % tops;
        if (i >= tops + districts) leafIds.push_back(id);
        locations.push_back(std::make_shared<const Location>(
            Location{.id = id,
                     .parentID = parent,
                     .name = QStringLiteral("Miejscowość %1").arg(id),
                     .icon = icon,
                     .timestamp = stamp}));
    }
    store.box<Location>().putAll(locations);

    const int bags = 20 * scale, fractions = 200 * scale, terms = 520 * scale;
    RecordList<Bag> bagList;
    for (int id = 1; id <= bags; ++id)
        bagList.push_back(
            std::make_shared<const Bag>(Bag{.id = id,
                                            .name = QStringLiteral("Worek %1").arg(id),
                                            .description = "opis",
                                            .color = "#FFEB3B",
                                            .order = id % 7,
                                            .timestamp = stamp}));
    store.box<Bag>().putAll(bagList);

    RecordList<Fraction> fractionList;
    for (int id = 1; id <= fractions; ++id)
        fractionList.push_back(std::make_shared<const Fraction>(
            Fraction{.id = id, .name = QStringLiteral("Frakcja %1").arg(id), .timestamp = stamp}));
    store.box<Fraction>().putAll(fractionList);

    // Every district says, for every fraction, whether it may go into one of its bags.
    RecordList<LocationBagFraction> assignments;
    // Each district gets one assignment per fraction, districts × fractions in all (3,200 at scale
    // 1); about four in five come out allowed, since random() % 5 != 0 fails one time in five.
    for (int d = 0; d < districts; ++d)
        for (int f = 1; f <= fractions; ++f)
            assignments.push_back(std::make_shared<const LocationBagFraction>(
                LocationBagFraction{.id = static_cast<int64_t>(assignments.size()) + 1,
                                    .locationID = tops + 1 + d,
                                    .bagID = 1 + static_cast<int64_t>(random() % bags),
                                    .fractionID = f,
                                    .allowed = random() % 5 != 0,
                                    .timestamp = stamp}));
    store.box<LocationBagFraction>().putAll(assignments);

    RecordList<Term> termList;
    for (int id = 1; id <= terms; ++id)
        termList.push_back(std::make_shared<const Term>(Term{
            .id = id, .date = DateTime::local(2020, 1, 6 + 7 * (id - 1)), .timestamp = stamp}));
    store.box<Term>().putAll(termList);

    RecordList<LocationBagTerm> collections;
    const int64_t collectionCount = 150000LL * scale;
    // Collections are dealt to the leaves in turn, so at scale 1 each of the 180 leaves gets 833,
    // and the first 60 get one more (150,000 = 180 × 833 + 60); bags and terms are random.
    for (int64_t i = 0; i < collectionCount; ++i)
        collections.push_back(std::make_shared<const LocationBagTerm>(
            LocationBagTerm{.id = i + 1,
                            .locationID = leafIds[static_cast<size_t>(i) % leafIds.size()],
                            .bagID = 1 + static_cast<int64_t>(random() % bags),
                            .termID = 1 + static_cast<int64_t>(random() % terms),
                            .timestamp = stamp}));
    store.box<LocationBagTerm>().putAll(collections);

    RecordList<Confirmation> confirmations;
    // Confirmations point at random collection ids, so one collection can get several and many get
    // none.
    for (int64_t i = 0; i < 50000LL * scale; ++i)
        confirmations.push_back(std::make_shared<const Confirmation>(
            Confirmation{.id = i + 1,
                         .locationBagTermID = 1 + static_cast<int64_t>(random() % collectionCount),
                         .userID = 1 + static_cast<int64_t>(random() % 50),
                         .qty = 1 + static_cast<int64_t>(random() % 3),
                         .timestamp = stamp}));
    store.box<Confirmation>().putAll(confirmations);

    // The middle leaf: at scale 1 index 90 of leafIds, which start at id 21, so id 111.
    town->leaf = leafIds[leafIds.size() / 2];
    // setCurrentUser is asynchronous, so it runs through finish; the wrapper returns bool because
    // finish needs a value to keep.
    finish([&]() -> QCoro::Task<bool> {
        auto user = std::make_shared<const User>(
            User{.id = 1, .name = "Anna", .email = "anna@example.pl", .locationID = town->leaf});
        co_await db.setCurrentUser(user);
        co_return true;
    }());
    db.close();
    return town;
}

Municipality& town(int scale) {
    // Indexed by scale, so only slots 1 and 2 are used; each municipality is generated on first
    // use and kept to the end of the program with its folder.
    static std::unique_ptr<Municipality> towns[3];
    if (!towns[scale]) towns[scale] = generate(scale);
    return *towns[scale];
}

// Opens the store of the municipality of `scale`, unless it is the one open, and reads every
// kind once so that the records are decoded before the timing starts.
void openTown(int scale) {
    // The scale whose store is open, 0 meaning none; it lets the two scale-1 benchmarks share one
    // opening.
    static int open = 0;
    if (open == scale) return;
    HiveDatabase::instance().open(town(scale).folder.path());
    LocalRepository local;
    // This untimed schedule reads and decodes every kind it uses, so the timed runs start from
    // warm boxes.
    finish(Schedule::createSchedule(local, town(scale).leaf));
    open = scale;
}

void createSchedules(benchmark::State& state, int scale) {
    openTown(scale);
    LocalRepository local;
    for (auto _ : state) {
        Schedule schedule = finish(Schedule::createSchedule(local, town(scale).leaf));
        // Passing the next term to DoNotOptimize keeps the compiler from discarding the schedule's
        // work.
        benchmark::DoNotOptimize(schedule.getNextTerm());
    }
}

// Two functions rather than one with an argument: figures are matched by function name.
void BM_CreateSchedule(benchmark::State& state) {
    createSchedules(state, 1);
}
void BM_CreateScheduleDoubled(benchmark::State& state) {
    createSchedules(state, 2);
}

// The baseline of schedule_vs_read: the same kinds and the current user read through
// LocalRepository, with no schedule built.
void BM_ReadKinds(benchmark::State& state) {
    openTown(1);
    LocalRepository local;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finish(local.getLocations()).size());
        benchmark::DoNotOptimize(finish(local.getBags()).size());
        benchmark::DoNotOptimize(finish(local.getFractions()).size());
        benchmark::DoNotOptimize(finish(local.getLocationBagFractions()).size());
        benchmark::DoNotOptimize(finish(local.getLocationBagTerms()).size());
        benchmark::DoNotOptimize(finish(local.getTerms()).size());
        benchmark::DoNotOptimize(finish(local.getConfirmations()).size());
        benchmark::DoNotOptimize(finish(local.getCurrentUser()).get());
    }
}

// Five repetitions with the minimum kept, as for the two schedule benchmarks, so all three figures
// are compared alike.
BENCHMARK(BM_ReadKinds)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_CreateSchedule)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);
BENCHMARK(BM_CreateScheduleDoubled)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->Apply(varn_bench::withMinimum);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The boxes for a scale are generated lazily inside the benchmarks, but always before their
    // timing loop, so generation stays out of the figures.
    const auto times = varn_bench::runBenchmarks(argc, argv);
    // Times 30 ms for the schedule and 20 ms for the reads would print 1.5, within the goal of
    // 2.0.
    varn_bench::printRatio(times, "schedule_vs_read", "BM_CreateSchedule", "BM_ReadKinds");
    // Doubled 55 ms against single 30 ms would print about 1.83; a cost linear in the data keeps
    // this near 2.
    varn_bench::printRatio(times, "schedule_scaling", "BM_CreateScheduleDoubled",
                           "BM_CreateSchedule");
    // The last store opened by openTown is still open at this point and is closed here.
    HiveDatabase::instance().close();
    return 0;
}

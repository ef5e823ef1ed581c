/*
 * Tests the database that opens one box file per record kind in a folder, through the local
 * repository that reads and writes those boxes. Each test opens the shared database singleton in a
 * fresh temporary folder and closes it afterwards, with the time zone pinned so stamps format the
 * same everywhere. The tests cover list order, which deleted records are kept, the default and
 * newest change times, the current user kept in the settings box, what survives a restart, and how
 * a box that fails to open brings down the whole database.
 */
#include "app/repositories/local/hive_database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app/repositories/local/local_repository.h"
#include "app/repositories/local/store/frame_reader.h"
#include "app/repositories/local/store/store_error.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "support/run_task.h"
#include "tz_guard.h"

namespace {

template <class T>
T run(QCoro::Task<T>&& task) {
    return runTask(std::move(task));
}

DateTime at(const char* text) {
    // Dereferences without a check, so every text passed in must parse.
    return *DateTime::tryParse(QString::fromUtf8(text));
}

class HiveDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(db.open(dir.path()).has_value()); }
    void TearDown() override { db.close(); }

    TzGuard tz{"Europe/Warsaw"};
    QTemporaryDir dir;
    HiveDatabase& db = HiveDatabase::instance();
    LocalRepository local{db};
};

TEST_F(HiveDatabaseTest, OpensTheNineBoxesInItsFolder) {
    // One file per kind plus settings, each named after its box with a `.hive` suffix.
    for (const char* box :
         {"settings", "bags", "confirmations", "fractions", "locationbagfractions",
          "locationbagterms", "locations", "terms", "users"})
        EXPECT_TRUE(std::filesystem::exists(dir.path().toStdString() + "/" + box + ".hive")) << box;
}

TEST_F(HiveDatabaseTest, EmptyKindsReadEmptyWithTheDefaultChangeTime) {
    EXPECT_TRUE(run(local.getBags()).empty());
    // An empty box reports a fixed default change time instead of none, so a first refresh asks
    // for everything since that moment.
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(run(local.getBagsTimestamp())),
              "2000-01-01 00:00:00");
    EXPECT_FALSE(run(local.getCurrentUser()));
}

TEST_F(HiveDatabaseTest, ReadsListLiveRecordsInIdOrderAndUsersWithDeletedOnes) {
    for (int64_t id : {5, 2, 9})
        run(local.setLocation(std::make_shared<const Location>(
            Location{.id = id, .name = "L", .icon = "i", .deleted = id == 9})));
    std::vector<int64_t> ids;
    for (const auto& location : run(local.getLocations())) ids.push_back(location->id);
    // Saved as 5, 2, 9; 9 is deleted and hidden, and the rest come back sorted by id.
    EXPECT_EQ(ids, (std::vector<int64_t>{2, 5}));

    run(local.setUser(std::make_shared<const User>(User{.id = 3, .email = "b", .deleted = true})));
    run(local.setUser(std::make_shared<const User>(User{.id = 1, .email = "a"})));
    const auto users = run(local.getUsers());
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->id, 1);
    // Users sort by id as well, and the deleted user 3 stays in the list.
    EXPECT_TRUE(users[1]->deleted);

    // What only lives in memory is not kept, also before a restart.
    run(local.setUser(std::make_shared<const User>(
        User{.id = 1, .email = "a", .location = std::make_shared<const Location>()})));
    // The attached location is not part of the stored form, so even the immediate read, before any
    // restart, lacks it.
    EXPECT_FALSE(run(local.getUsers())[0]->location);

    // Saving an existing id replaces the record.
    run(local.setFraction(std::make_shared<const Fraction>(Fraction{.id = 4, .name = "old"})));
    run(local.setFraction(std::make_shared<const Fraction>(Fraction{.id = 4, .name = "new"})));
    const auto fractions = run(local.getFractions());
    ASSERT_EQ(fractions.size(), 1u);
    EXPECT_EQ(fractions[0]->name, "new");
}

TEST_F(HiveDatabaseTest, NewestChangeTimeSkipsDeletedRecordsAndOldStamps) {
    run(local.setTerm(std::make_shared<const Term>(
        Term{.id = 1, .deleted = true, .timestamp = at("2024-05-01 12:00:00")})));
    run(local.setTerm(
        std::make_shared<const Term>(Term{.id = 2, .timestamp = at("2024-04-01 08:00:00")})));
    run(local.setTerm(
        std::make_shared<const Term>(Term{.id = 3, .timestamp = at("1999-04-01 08:00:00")})));
    // The deleted term's later May stamp is ignored, and the 1999 stamp is older than the default,
    // so the April stamp is the newest.
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(run(local.getTermsTimestamp())),
              "2024-04-01 08:00:00");

    run(local.setUser(std::make_shared<const User>(
        User{.id = 1, .deleted = true, .timestamp = at("2024-05-01 12:00:00")})));
    // With only a deleted user, the default time is returned.
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(run(local.getUsersTimestamp())),
              "2000-01-01 00:00:00");
}

TEST_F(HiveDatabaseTest, TheCurrentUserIsKeptWholeUnderKeyZero) {
    User user{.id = 7,
              .name = "Anna",
              .email = "a@b.pl",
              .password = "p",
              .locationID = 4,
              .daysBefore = 3,
              .hour = 8,
              .admin = true,
              .timestamp = at("2024-01-01 10:00:00"),
              .location = std::make_shared<const Location>(Location{.id = 4})};
    run(local.setCurrentUser(std::make_shared<const User>(user)));
    RecordPtr<User> current = run(local.getCurrentUser());
    ASSERT_TRUE(current);
    // Comparing the dumped JSON checks every field, not just the id.
    EXPECT_EQ(record_json::dump(current->toJson()), record_json::dump(user.toJson()));
    EXPECT_FALSE(current->location);  // in memory only

    // It survives a restart, and logging out clears the box.
    db.close();
    ASSERT_FALSE(db.open(dir.path()).has_value());
    EXPECT_EQ(run(local.getCurrentUser())->id, 7);
    run(local.deleteCurrentUser());
    EXPECT_FALSE(run(local.getCurrentUser()));
    // Logging out leaves the settings file empty on disk, not merely without a current-user entry.
    EXPECT_EQ(std::filesystem::file_size(dir.path().toStdString() + "/settings.hive"), 0u);
}

TEST_F(HiveDatabaseTest, ABoxThatCannotBeReadTakesTheOpenedBoxesWithIt) {
    run(local.setBag(std::make_shared<const Bag>(Bag{.id = 1, .name = "b", .description = "d"})));
    run(local.setCurrentUser(std::make_shared<const User>(User{.id = 1, .email = "e"})));
    db.close();
    // A frame with a good checksum but an unknown type byte in "locations", the seventh box.
    std::string frame("\x0e\x00\x00\x00\x00\x01\x00\x00\x00\x7f", 10);
    // The checksum covers the ten frame bytes before it, so the frame passes the checksum check
    // and fails only when it is decoded.
    const uint32_t crc = crc32Of(frame.data(), frame.size());
    // Appends the four bytes of the checksum as they lie in memory.
    frame.append(reinterpret_cast<const char*>(&crc), 4);
    std::ofstream(dir.path().toStdString() + "/locations.hive", std::ios::binary) << frame;

    const std::optional<QString> failure = db.open(dir.path());
    ASSERT_TRUE(failure.has_value());
    // The failure message names the file and the frame's offset.
    EXPECT_TRUE(failure->contains("locations.hive: frame at byte 0")) << failure->toStdString();
    // The six boxes opened before it are gone; every operation now fails with the store's error.
    for (const char* box : {"settings", "bags", "confirmations", "fractions"})
        EXPECT_FALSE(std::filesystem::exists(dir.path().toStdString() + "/" + box + ".hive"));
    // The repository remains bound to the closed database, so reads throw instead of answering
    // empty.
    EXPECT_THROW(run(local.getBags()), StoreError);
    EXPECT_THROW(run(local.getCurrentUser()), StoreError);
}

}  // namespace

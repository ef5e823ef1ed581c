/*
 * Tests the record store directly: each kind lives in a box backed by a file of length-prefixed,
 * checksummed frames, with an index in memory and a lock taken while the box is open. The tests
 * pin the exact byte layout of a frame and its date encoding, and show that only stored fields
 * survive. They cover recovery at opening (cutting a damaged tail, failing on frames that pass the
 * checksum but cannot be decoded, settling an interrupted compaction), compaction once dead frames
 * pass a threshold, locking across processes, all-or-nothing writes, key and value ranges, and how
 * records are bound to their box and key. A final test covers the limits on registering type
 * adapters.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "store_fixture.h"
#include "tz_guard.h"

namespace {

std::string le32(uint32_t v) {
    // Copies the four bytes of `v` as they lie in memory.
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string le64(double v) {
    // Copies the eight bytes of the double's representation; stored numbers and dates are written
    // as doubles.
    return std::string(reinterpret_cast<const char*>(&v), 8);
}

class BoxFileTest : public ::testing::Test {
  protected:
    // The stored date bytes encode an absolute instant, so the expected bytes hold only with the
    // zone fixed.
    TzGuard tz{"Europe/Warsaw"};
    StoreFixture fx;
};

TEST_F(BoxFileTest, TermFrameIsFiftyBytesExactlyAsLaidOut) {
    auto term = std::make_shared<const Term>(
        Term{.id = 17,
             .date = *DateTime::tryParse(u"2024-03-05 00:00:00"),
             .timestamp = *DateTime::tryParse(u"2024-02-01 10:15:00")});
    Box<Term> box = fx.store().openBox<Term>();
    // The box key is given separately from the record's id.
    box.put(17, term);

    std::string expected;
    expected += le32(50);                                            // frame length
    expected += std::string("\x00\x11\x00\x00\x00", 5);              // whole-number key 17
    expected += '\x26';                                              // record type byte 38
    expected += '\x04';                                              // four fields
    expected += std::string("\x00\x01", 2) + le64(17.0);             // 0: id
    expected += std::string("\x01\x12", 2) + le64(1709593200000.0);  // 1: date, 04 Mar 23:00Z
    expected += '\x00';                                              //    local time
    expected += std::string("\xFE\x03\x00", 3);                      // 254: not deleted
    expected += std::string("\xFF\x12", 2) + le64(1706778900000.0);  // 255: timestamp
    expected += '\x00';
    // Forty-six bytes come before the checksum; the length written first counts the whole frame,
    // checksum included.
    ASSERT_EQ(expected.size(), 46u);
    // The checksum is computed over everything before it in the frame, the length prefix included.
    expected += le32(crc32Of(expected.data(), expected.size()));

    const std::string file = StoreFixture::readFile(fx.pathOf("terms"));
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(file, expected);

    // Read back by a new store, the date is the same local date-time.
    RecordPtr<Term> read = fx.reopenStore().openBox<Term>().get(17);
    ASSERT_TRUE(read);
    EXPECT_EQ(DateTimeExtensions::dateTimeFormat(read->date), "2024-03-05 00:00:00");
    // The trailing local-time byte restores a local date-time, not a UTC one.
    EXPECT_FALSE(read->date.isUtc());
    EXPECT_FALSE(read->deleted);
}

TEST_F(BoxFileTest, EveryKindReadsBackWithItsStoredFields) {
    RecordStore& store = fx.store();
    User user{.id = 7,
              .name = "Zażółć",
              .email = "z@x.pl",
              .password = "p",
              .locationID = 3,
              .daysBefore = 2,
              .hour = 7,
              .admin = true,
              .deleted = true,
              .timestamp = DateTime::local(2024, 5, 1, 12)};
    // Settings is the record that carries the current user, stored under key 0.
    store.openBox<Settings>().put(0, std::make_shared<const Settings>(Settings{.user = user}));
    store.openBox<Location>().put(
        5, std::make_shared<const Location>(Location{.id = 5, .name = "Łódź", .icon = "<svg/>"}));
    store.openBox<Fraction>().put(
        6, std::make_shared<const Fraction>(Fraction{.id = 6, .name = "a", .description = "d"}));
    store.openBox<LocationBagTerm>().put(
        8, std::make_shared<const LocationBagTerm>(LocationBagTerm{
               .id = 8, .locationID = 1, .bagID = 2, .termID = 3, .confirmed = true}));

    RecordStore& again = fx.reopenStore();
    const RecordPtr<Settings> settings = again.openBox<Settings>().get(0);
    ASSERT_TRUE(settings);
    EXPECT_EQ(record_json::dump(settings->user.toJson()), record_json::dump(user.toJson()));
    const RecordPtr<Location> location = again.openBox<Location>().get(5);
    EXPECT_EQ(location->name, QString::fromUtf8("Łódź"));
    // Optional fields that were never set read back as absent, not as empty values.
    EXPECT_FALSE(location->parentID.has_value());
    EXPECT_FALSE(location->description.has_value());
    EXPECT_EQ(again.openBox<Fraction>().get(6)->description, "d");
    // The service's confirmation flag is never stored.
    const RecordPtr<LocationBagTerm> lbt = again.openBox<LocationBagTerm>().get(8);
    EXPECT_EQ(lbt->termID, 3);
    EXPECT_FALSE(lbt->confirmed);
}

TEST_F(BoxFileTest, EmptyAndMissingFilesOpenEmpty) {
    Box<Bag> box = fx.store().openBox<Bag>();
    // Opening a missing box creates an empty data file and a lock file next to it.
    EXPECT_EQ(box.file().size(), 0u);
    EXPECT_TRUE(std::filesystem::exists(fx.pathOf("bags")));
    EXPECT_TRUE(std::filesystem::exists(fx.folder() + "/bags.lock"));
    box.file().close();
    // The lock file exists only while the box is open.
    EXPECT_FALSE(std::filesystem::exists(fx.folder() + "/bags.lock"));
}

TEST_F(BoxFileTest, FolderIsCreatedAndItsTrailingSeparatorDropped) {
    const std::string nested = fx.folder() + "/a/b/";
    // The nested folders do not exist yet; the store creates them on first use.
    RecordStore store(nested);
    // A new store knows no kinds until they are registered, so boxes could not be opened before
    // this.
    registerRecordKinds(store.registry());
    store.openBox<Bag>().put(1, StoreFixture::bag(1));
    EXPECT_TRUE(std::filesystem::exists(fx.folder() + "/a/b/bags.hive"));
}

TEST_F(BoxFileTest, DamagedEndsAreCutAtTheFirstBadFrame) {
    Box<Bag> box = fx.store().openBox<Bag>();
    for (int id = 1; id <= 3; ++id) box.put(id, StoreFixture::bag(id));
    box.file().close();
    const std::string good = StoreFixture::readFile(fx.pathOf("bags"));
    // Assumes the three bags encode to frames of equal length, so one third of the file is one
    // frame.
    const size_t frame = good.size() / 3;

    struct Case {
        const char* name;
        std::string file;
        size_t keptRecords;
    };
    std::string badCrcInMiddle = good;
    // The last byte of the second frame lies in its four-byte checksum.
    badCrcInMiddle[frame + frame - 1] ^= 0x01;  // the second frame's checksum
    std::string badLength = good;
    // Every frame needs at least its 4-byte length and 4-byte checksum, so a length of 3 cannot be
    // valid.
    badLength[frame] = 3;  // a length below 8
    const Case cases[] = {
        {"last frame cut short", good.substr(0, good.size() - 5), 2},
        {"one stray byte", good + "x", 3},
        {"three stray bytes", good + "xyz", 3},
        {"checksum wrong, good frames after it", badCrcInMiddle, 1},
        {"length below eight", badLength, 1},
        {"length past the end", good + le32(1000) + "abcd", 3},
    };
    // In each case everything from the first bad frame on is dropped, good frames after it
    // included, and the file is truncated to the kept frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture::writeFile(fx.pathOf("bags"), c.file);
        Box<Bag> reopened = fx.reopenStore().openBox<Bag>();
        EXPECT_EQ(reopened.file().size(), c.keptRecords);
        // The truncation is on disk, not only in the index.
        EXPECT_EQ(StoreFixture::readFile(fx.pathOf("bags")).size(), c.keptRecords * frame);
        // The next save lands right after the kept frames.
        reopened.put(9, StoreFixture::bag(9));
        // Proves the new frame was appended cleanly right after the kept ones and can be read
        // back.
        EXPECT_EQ(fx.reopenStore().openBox<Bag>().file().size(), c.keptRecords + 1);
        // Closes the boxes before the next case overwrites the file.
        fx.store().closeAll();
    }
}

TEST_F(BoxFileTest, FramesThatPassTheirChecksumButCannotBeDecodedFailTheOpening) {
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1));
    box.file().close();
    const std::string good = StoreFixture::readFile(fx.pathOf("bags"));

    // Key 2 follows the key form from the Term test; only the value part differs between cases.
    const std::string key = std::string("\x00", 1) + le32(2);
    struct Case {
        const char* name;
        std::string keyAndValue;
        const char* reason;
    };
    const Case cases[] = {
        {"unregistered type byte", key + "\x40", "where a Bag record was expected"},
        {"plain text value", key + "\x04" + le32(1) + "a", "where a Bag record was expected"},
        {"malformed UTF-8", key + "\x20\x01\x01\x04" + le32(2) + "\xC3\x28", "malformed UTF-8"},
        {"missing required field", key + std::string("\x20\x01\x00\x01", 4) + le64(2),
         "lacks its field name"},
        {"body runs past the frame", key + std::string("\x20\x07\x00\x01", 4), "bytes"},
        {"text key", std::string("\x01\x01k", 3) + "\x00", "text keys"},
        {"wrong type for a field", key + "\x20\x01\x01\x01" + le64(2), "wrong type byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad frame follows one good frame, so the error offset equals the size of the good
        // data.
        StoreFixture::writeFile(fx.pathOf("bags"), good + StoreFixture::frameAround(c.keyAndValue));
        try {
            fx.reopenStore().openBox<Bag>();
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            const std::string message = error.what();
            // Each error message names the file path, the offset of the bad frame, and a reason.
            EXPECT_NE(message.find(fx.pathOf("bags")), std::string::npos) << message;
            EXPECT_NE(message.find("frame at byte " + std::to_string(good.size())),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        // The file is left as it was for a later look.
        EXPECT_EQ(StoreFixture::readFile(fx.pathOf("bags")).size(),
                  good.size() + c.keyAndValue.size() + 8);
        // A failed opening still releases its lock.
        EXPECT_FALSE(std::filesystem::exists(fx.folder() + "/bags.lock"));
    }
}

TEST_F(BoxFileTest, OverwritesLeaveDeadFramesUntilTheThresholdCompacts) {
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1, 1));
    box.put(1, StoreFixture::bag(1, 2));
    // The later put wins, and the earlier frame stays in the file as dead.
    EXPECT_EQ(box.get(1)->order, 2);
    EXPECT_EQ(box.file().deadFrames(), 1u);
    // Clears the box so the next count starts from zero dead frames.
    box.file().clear();

    RecordList<Bag> hundred;
    for (int id = 1; id <= 100; ++id) hundred.push_back(StoreFixture::bag(id));
    box.putAll(hundred);
    // All hundred bags have the same frame length, so the file divides evenly.
    const uint64_t frameLength = box.file().fileLength() / 100;
    for (int i = 1; i <= 60; ++i) box.put(i, StoreFixture::bag(i, 5));
    // Overwrites append: 100 live plus 60 dead frames.
    EXPECT_EQ(box.file().fileLength(), 160 * frameLength);
    EXPECT_EQ(box.file().deadFrames(), 60u);
    // Sixty dead frames against 100 live did not compact; sixty-one does.
    box.put(61, StoreFixture::bag(61, 5));  // 61 dead frames, 0.61 of the live entries
    EXPECT_EQ(box.file().deadFrames(), 0u);
    // Compaction rewrites only the live frames, and the file shrinks back to 100 frames.
    EXPECT_EQ(box.file().fileLength(), 100 * frameLength);
    EXPECT_EQ(StoreFixture::readFile(fx.pathOf("bags")).size(), 100 * frameLength);

    Box<Bag> reopened = fx.reopenStore().openBox<Bag>();
    ASSERT_EQ(reopened.file().size(), 100u);
    // The latest values survive compaction: bags 1 to 61 carry order 5.
    for (int id = 1; id <= 100; ++id) EXPECT_EQ(reopened.get(id)->order, id <= 61 ? 5 : 1);
    // The temporary compaction file, named with a trailing `c`, is gone afterwards.
    EXPECT_FALSE(std::filesystem::exists(fx.pathOf("bags") + "c"));
}

TEST_F(BoxFileTest, InterruptedCompactionsAreSettledAtOpening) {
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1, 7));
    box.file().close();
    // Keeps the good bytes to rebuild the compaction-only case below.
    const std::string data = StoreFixture::readFile(fx.pathOf("bags"));

    // Crashed before the rename: the old data file wins and the half-written copy goes.
    StoreFixture::writeFile(fx.pathOf("bags") + "c", "partial");
    // When both files exist, the data file is kept and the compaction copy is discarded.
    EXPECT_EQ(fx.reopenStore().openBox<Bag>().get(1)->order, 7);
    EXPECT_FALSE(std::filesystem::exists(fx.pathOf("bags") + "c"));
    fx.store().closeAll();

    // Only the compaction file is left: it becomes the data file.
    std::filesystem::remove(fx.pathOf("bags"));
    StoreFixture::writeFile(fx.pathOf("bags") + "c", data);
    // When only the compaction file exists, it is renamed to the data file and read.
    EXPECT_EQ(fx.reopenStore().openBox<Bag>().get(1)->order, 7);
    EXPECT_TRUE(std::filesystem::exists(fx.pathOf("bags")));
}

TEST_F(BoxFileTest, ALockHeldByAnotherProcessStopsTheOpeningButAStaleLockFileDoesNot) {
    // A leftover lock file with no process holding it is not taken as a lock.
    StoreFixture::writeFile(fx.folder() + "/bags.lock", "left by a crash");
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1));

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The parent releases its own lock before forking, so the child can take it.
    fx.store().closeAll();
    const pid_t child = fork();
    // The child takes the lock, reports through the pipe, and waits until it is killed.
    if (child == 0) {
        RecordStore holder(fx.folder());
        registerRecordKinds(holder.registry());
        holder.openBox<Bag>();
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char byte;
    // Waits until the child really holds the lock before trying to open.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // While another process holds the lock, opening throws.
    EXPECT_THROW(fx.reopenStore().openBox<Bag>(), StoreError);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // Once the child is killed, its lock is gone and the saved bag is there.
    EXPECT_EQ(fx.reopenStore().openBox<Bag>().file().size(), 1u);
}

TEST_F(BoxFileTest, AFailedWriteLeavesTheFileAndTheIndexAsTheyWere) {
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1, 1));
    const uint64_t before = box.file().fileLength();

    // Let the file grow by a few bytes only: the next frame cannot be written whole.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Ignoring the signal makes writing past the size limit fail with an error instead of ending
    // the process.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Ten bytes are fewer than one bag frame, so the first new frame already cannot be written
    // whole.
    tight.rlim_cur = before + 10;
    setrlimit(RLIMIT_FSIZE, &tight);
    // The batch fails as a whole: bag 1's overwrite is dropped along with bag 2.
    EXPECT_THROW(box.putAll({StoreFixture::bag(1, 2), StoreFixture::bag(2, 2)}), StoreError);
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(box.get(1)->order, 1);
    EXPECT_FALSE(box.get(2));
    // The partly written bytes are cut back, so the file length matches the index.
    EXPECT_EQ(box.file().fileLength(), before);
    EXPECT_EQ(StoreFixture::readFile(fx.pathOf("bags")).size(), before);
    // A later write works normally and lands after the original data, as the reopened reads show.
    box.put(2, StoreFixture::bag(2, 3));
    Box<Bag> reopened = fx.reopenStore().openBox<Bag>();
    EXPECT_EQ(reopened.get(1)->order, 1);
    EXPECT_EQ(reopened.get(2)->order, 3);
}

TEST_F(BoxFileTest, RecordsAreBoundToTheirBoxAndKey) {
    Box<Bag> bags = fx.store().openBox<Bag>();
    bags.put(1, StoreFixture::bag(1));
    const RecordPtr<Bag> loaded = fx.reopenStore().openBox<Bag>().get(1);
    Box<Bag> reopened = fx.store().box<Bag>();
    // A record read from a box may go back into the same box under its own key.
    EXPECT_NO_THROW(reopened.put(1, loaded));
    // Putting it under another key throws and leaves that key empty.
    EXPECT_THROW(reopened.put(2, loaded), StoreError);
    EXPECT_FALSE(reopened.get(2));
    // A copy is a new, unbound record.
    EXPECT_NO_THROW(reopened.put(2, std::make_shared<const Bag>(loaded->copyWith({}))));

    RecordStore other(fx.folder() + "/other");
    registerRecordKinds(other.registry());
    // A bound record is also refused by a box in another store.
    EXPECT_THROW(other.openBox<Bag>().put(1, loaded), StoreError);
}

TEST_F(BoxFileTest, IdsThatDoNotFitAKeyAreRefused) {
    Box<Bag> box = fx.store().openBox<Bag>();
    // Keys are 32-bit unsigned: -1 and 2^32 fall outside, and the error says so.
    for (int64_t id : {int64_t{-1}, int64_t{4294967296}}) {
        try {
            box.putAll({StoreFixture::bag(id)});
            ADD_FAILURE() << id;
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find("does not fit a store key"),
                      std::string::npos);
        }
    }
    // The largest value that fits, 2^32 - 1, is stored and read back.
    EXPECT_NO_THROW(box.putAll({StoreFixture::bag(4294967295)}));
    EXPECT_EQ(fx.reopenStore().openBox<Bag>().get(4294967295u)->id, 4294967295);
}

TEST_F(BoxFileTest, ClosedAndDeletedBoxesRefuseWork) {
    Box<Bag> box = fx.store().openBox<Bag>();
    box.put(1, StoreFixture::bag(1));
    // Deleting from disk leaves the box unusable: reads and writes throw.
    box.file().deleteFromDisk();
    EXPECT_FALSE(std::filesystem::exists(fx.pathOf("bags")));
    EXPECT_THROW(box.get(1), StoreError);
    EXPECT_THROW(box.put(1, StoreFixture::bag(1)), StoreError);
    // A box that was never opened cannot be fetched with `box`; it needs `openBox`.
    EXPECT_THROW(fx.store().box<Term>(), StoreError);
}

TEST_F(BoxFileTest, ReadsGiveTheStoredFieldsOnlyAlsoBeforeARestart) {
    Box<LocationBagTerm> terms = fx.store().openBox<LocationBagTerm>();
    terms.put(8, std::make_shared<const LocationBagTerm>(
                     LocationBagTerm{.id = 8, .termID = 3, .confirmed = true}));
    // Reads right after a put already return the stored form, without the confirmation flag.
    EXPECT_FALSE(terms.get(8)->confirmed);
    EXPECT_EQ(terms.get(8)->termID, 3);

    Box<Bag> bags = fx.store().openBox<Bag>();
    Bag bag = *StoreFixture::bag(1);
    bag.confirmed = 4;
    bag.fractions = {std::make_shared<const Fraction>(Fraction{.id = 2})};
    bags.put(1, std::make_shared<const Bag>(bag));
    // The bag's confirmation count and its attached fractions are not stored and come back at
    // their defaults.
    EXPECT_EQ(bags.get(1)->confirmed, 0);
    EXPECT_TRUE(bags.get(1)->fractions.empty());
    EXPECT_EQ(bags.get(1)->name, bag.name);
}

TEST_F(BoxFileTest, ValuesOutOfRangeAreRefusedOnBothSides) {
    Box<Bag> bags = fx.store().openBox<Bag>();
    Bag huge = *StoreFixture::bag(1);
    // Integers travel as doubles, so only values up to 2^53 survive exactly and larger ones are
    // refused on writing.
    huge.order = (int64_t{1} << 53) + 1;  // would come back as 2^53
    EXPECT_THROW(bags.put(1, std::make_shared<const Bag>(huge)), StoreError);
    huge.order = int64_t{1} << 53;
    EXPECT_NO_THROW(bags.put(1, std::make_shared<const Bag>(huge)));
    EXPECT_EQ(fx.reopenStore().openBox<Bag>().get(1)->order, int64_t{1} << 53);
    fx.store().closeAll();

    // A term whose date is not a number passes its checksum but fails the opening.
    const std::string key = std::string("\x00", 1) + le32(5);
    // A hand-built term frame with a NaN date; the frame's checksum is valid, so only decoding
    // rejects it.
    const std::string body = std::string("\x26\x04\x00\x01", 4) + le64(5) + "\x01\x12" +
                             le64(std::nan("")) + std::string("\x00\xFE\x03\x00\xFF\x12", 6) +
                             le64(0) + std::string("\x00", 1);
    StoreFixture::writeFile(fx.pathOf("terms"), StoreFixture::frameAround(key + body));
    // The NaN date is found while the box opens, not on a later read.
    EXPECT_THROW(fx.reopenStore().openBox<Term>(), StoreError);
}

TEST_F(BoxFileTest, AnExistingEmptyFileOpensAsAnEmptyBox) {
    // A zero-byte file is a valid empty box, just like a missing one.
    StoreFixture::writeFile(fx.pathOf("bags"), "");
    EXPECT_EQ(fx.store().openBox<Bag>().file().size(), 0u);
}

// An adapter with empty bodies, used only to test which type ids the registry accepts.
class OutOfRangeAdapter : public RecordAdapter {
  public:
    explicit OutOfRangeAdapter(int typeId) : RecordAdapter(typeId) {}
    const char* kindName() const override { return "Test"; }
    void checkBody(ByteReader&, const TypeRegistry&, int) const override {}
    std::shared_ptr<void> readBody(ByteReader&, const TypeRegistry&) const override {
        return nullptr;
    }
    void writeBody(ByteWriter&, const void*) const override {}
    std::shared_ptr<const void> storedForm(const std::shared_ptr<const void>& r) const override {
        return r;
    }
    StoreBinding& bindingOf(const void*) const override {
        // One static binding is shared by every record given to this adapter.
        static StoreBinding binding;
        return binding;
    }
};

TEST(TypeRegistryTest, RefusesTypeIdsOutOfRangeOrTwice) {
    TypeRegistry registry;
    registerRecordKinds(registry);
    // Registering a kind twice throws: the Bag adapter is already registered.
    EXPECT_THROW(registry.registerAdapter(std::make_unique<BagAdapter>()), StoreError);
    // Ids 224 and -1 are refused, and 100 is accepted.
    EXPECT_THROW(registry.registerAdapter(std::make_unique<OutOfRangeAdapter>(224)), StoreError);
    EXPECT_THROW(registry.registerAdapter(std::make_unique<OutOfRangeAdapter>(-1)), StoreError);
    EXPECT_NO_THROW(registry.registerAdapter(std::make_unique<OutOfRangeAdapter>(100)));
    // Type byte 255 belongs to Settings and type byte 32 to Bag, matching the frames built above.
    EXPECT_EQ(registry.adapterForTypeByte(255)->kindName(), std::string("Settings"));
    EXPECT_EQ(registry.adapterForTypeByte(32)->kindName(), std::string("Bag"));
}

}  // namespace

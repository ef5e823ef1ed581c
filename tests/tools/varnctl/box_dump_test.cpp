/*
 * Tests varnctl box dump against box files written through HiveDatabase in a temporary folder. The
 * cases cover live records printed as JSON lines in key order, the file left unchanged byte for
 * byte, an undecodable frame reported with its file and offset, and usage errors. SetUp opens the
 * database and writes two bags and the current user before each test; TearDown closes it.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "app/repositories/local/hive_database.h"
#include "app/repositories/local/store/frame_reader.h"
#include "support/run_task.h"
#include "tz_guard.h"
#include "varnctl_runner.h"

namespace {

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string bytesOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BoxDump : public ::testing::Test {
  protected:
    void SetUp() override {
        HiveDatabase& db = HiveDatabase::instance();
        ASSERT_FALSE(db.open(dir.path()).has_value());
        const DateTime stamp = *DateTime::tryParse(u"2024-02-01 10:15:00");
        // Key 3 is written before key 1, so a dump that lists 1 first shows key order rather than
        // write order.
        for (int64_t id : {3, 1}) {
            auto bag = std::make_shared<const Bag>(Bag{.id = id,
                                                       .name = QString::fromUtf8("Żółty"),
                                                       .description = "metale",
                                                       .color = "#FFFF00",
                                                       .order = id,
                                                       .timestamp = stamp});
            runTask(db.setBag(bag));
        }
        auto user = std::make_shared<const User>(
            User{.id = 7, .name = "Anna", .email = "a@b.pl", .password = "x", .timestamp = stamp});
        runTask(db.setCurrentUser(user));
    }
    void TearDown() override { HiveDatabase::instance().close(); }

    QString path(const char* box) const { return dir.path() + "/" + box + ".hive"; }

    TzGuard tz{"Europe/Warsaw"};
    QTemporaryDir dir;
};

TEST_F(BoxDump, PrintsLiveRecordsInKeyOrderWithoutTouchingTheFile) {
    // Bytes taken while this process still holds the box; comparing them afterwards shows the dump
    // wrote nothing.
    const std::string before = bytesOf(path("bags"));
    // The box is open (and locked) by this process: the dump takes no lock.
    const VarnctlResult result = runVarnctl({"box", "dump", path("bags"), path("settings")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // Records come one JSON object per line, boxes in argument order; the single settings record
    // has key 0.
    EXPECT_EQ(result.out.toStdString(),
              "{\"key\":1,\"kind\":\"Bag\",\"record\":{\"ID\":1,\"Name\":\"Żółty\","
              "\"Description\":\"metale\",\"Color\":\"#FFFF00\",\"Order\":1,\"Deleted\":0,"
              "\"Timestamp\":\"2024-02-01 10:15:00\"}}\n"
              "{\"key\":3,\"kind\":\"Bag\",\"record\":{\"ID\":3,\"Name\":\"Żółty\","
              "\"Description\":\"metale\",\"Color\":\"#FFFF00\",\"Order\":3,\"Deleted\":0,"
              "\"Timestamp\":\"2024-02-01 10:15:00\"}}\n"
              "{\"key\":0,\"kind\":\"Settings\",\"record\":{\"User\":{\"ID\":7,\"Name\":\"Anna\","
              "\"Email\":\"a@b.pl\",\"Password\":\"x\",\"LocationID\":null,\"DaysBefore\":1,"
              "\"Hour\":16,\"Admin\":0,\"Deleted\":0,\"Timestamp\":\"2024-02-01 10:15:00\"}}}\n");
    EXPECT_EQ(bytesOf(path("bags")), before);
}

TEST_F(BoxDump, AFileThatCannotBeDecodedNamesTheFileAndTheOffset) {
    // Closed first, so the file rewritten below is not one the database still holds.
    HiveDatabase::instance().close();
    std::string bytes = bytesOf(path("bags"));
    // Half the file size is the second frame's offset only because both bag frames have the same
    // length.
    const size_t secondFrame = bytes.size() / 2;
    // Give the second frame an unknown field type but keep its checksum right.
    bytes[secondFrame + 4 + 5 + 1 + 1 + 1] = 0x7f;
    // The frame's first four bytes hold its length; the checksum covers length - 4 bytes from the
    // frame start and is stored in its last four bytes, which are also the file's last four
    // because this is the final frame.
    uint32_t length;
    std::memcpy(&length, bytes.data() + secondFrame, 4);
    const uint32_t crc = crc32Of(bytes.data() + secondFrame, length - 4);
    std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
    std::ofstream(path("bags").toStdString(), std::ios::binary | std::ios::trunc) << bytes;

    const VarnctlResult result = runVarnctl({"box", "dump", path("bags")});
    // A file that cannot be decoded gives status 2, the same as a usage error.
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains(path("bags"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("frame at byte %1").arg(secondFrame)))
        << result.err.toStdString();
}

TEST_F(BoxDump, UsageErrorsAndHelp) {
    EXPECT_EQ(runVarnctl({"box"}).status, 2);
    // A missing file is also status 2.
    EXPECT_EQ(runVarnctl({"box", "dump", dir.path() + "/missing.hive"}).status, 2);
    const VarnctlResult help = runVarnctl({"box", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("box dump FILE..."));
}

}  // namespace

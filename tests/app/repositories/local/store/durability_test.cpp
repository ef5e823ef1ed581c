// Durability of a box against a process killed at any moment and against damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>

#include "store_fixture.h"

namespace {

constexpr int kKeys = 37;

int64_t keyOfSave(int64_t save) {
    return save % kKeys + 1;
}

// The box after the saves 0..last, key by key: the order field holds the save's number.
std::map<int64_t, int64_t> replay(int64_t last) {
    std::map<int64_t, int64_t> state;
    for (int64_t save = 0; save <= last; ++save) state[keyOfSave(save)] = save;
    return state;
}

std::map<int64_t, int64_t> contentsOf(Box<Bag> box) {
    std::map<int64_t, int64_t> state;
    for (const auto& bag : box.values()) state[bag->id] = bag->order;
    return state;
}

[[noreturn]] void saveUntilKilled(const std::string& folder, int ackFd) {
    RecordStore store(folder);
    registerRecordKinds(store.registry());
    Box<Bag> box = store.openBox<Bag>();
    for (int64_t save = 0;; ++save) {
        box.put(static_cast<uint32_t>(keyOfSave(save)),
                StoreFixture::bag(keyOfSave(save), save, "Żółty worek na metale"));
        // Acknowledged only once the save has returned.
        if (write(ackFd, &save, sizeof save) != sizeof save) _exit(3);
    }
}

TEST(BoxDurability, AKilledWriterAlwaysLeavesAPrefixOfItsSaves) {
    QTemporaryDir root;
    std::mt19937 random(20261216);
    int compactedRuns = 0;
    for (int run = 0; run < 200; ++run) {
        const std::string folder = root.path().toStdString() + "/run" + std::to_string(run);
        int acks[2];
        ASSERT_EQ(pipe2(acks, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            saveUntilKilled(folder, acks[1]);
        }
        close(acks[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        int64_t lastAcknowledged = -1, save;
        while (read(acks[0], &save, sizeof save) == sizeof save) lastAcknowledged = save;
        close(acks[0]);

        RecordStore store(folder);
        registerRecordKinds(store.registry());
        std::map<int64_t, int64_t> state;
        ASSERT_NO_THROW(state = contentsOf(store.openBox<Bag>())) << "run " << run;
        int64_t newest = -1;
        for (const auto& [key, order] : state) newest = std::max(newest, order);
        // Every acknowledged save is there, at most the one in flight besides, in order.
        EXPECT_GE(newest, lastAcknowledged) << "run " << run;
        EXPECT_LE(newest, lastAcknowledged + 1) << "run " << run;
        EXPECT_EQ(state, replay(newest)) << "run " << run;
        if (newest > 2 * kKeys + 61) ++compactedRuns;
        store.closeAll();
        std::filesystem::remove_all(folder);
    }
    // The kills must have landed during and after compactions too, not only in the first saves.
    EXPECT_GT(compactedRuns, 50);
}

struct Frame {
    size_t offset, length;
};

TEST(BoxDurability, RandomDamageNeverCrashesAndKeepsWhatCameBefore) {
    StoreFixture fx;
    Box<Bag> box = fx.store().openBox<Bag>();
    for (int64_t save = 0; save < 120; ++save)
        box.put(static_cast<uint32_t>(keyOfSave(save)), StoreFixture::bag(keyOfSave(save), save));
    fx.store().closeAll();
    const std::string good = StoreFixture::readFile(fx.pathOf("bags"));
    // Where each frame of the (by now compacted and appended) file lies.
    std::vector<Frame> all;
    {
        TypeRegistry registry;
        registerRecordKinds(registry);
        scanFrames(good, "bags", registry, *registry.adapterFor<Bag>(),
                   [&](uint32_t offset, uint32_t length, uint32_t, uint32_t) {
                       all.push_back({offset, length});
                   });
    }
    auto stateBefore = [&](size_t end) {
        // Replays the frames that lie wholly before `end`, reading their values back.
        std::string prefix = good.substr(0, end);
        StoreFixture::writeFile(fx.pathOf("bags"), prefix);
        RecordStore reader(fx.folder());
        registerRecordKinds(reader.registry());
        return contentsOf(reader.openBox<Bag>());
    };

    std::mt19937 random(7);
    enum { kTruncate, kFlip, kAppendGarbage, kAppendFrame };
    for (int round = 0; round < 400; ++round) {
        std::string damaged = good;
        size_t intactEnd = good.size();
        const int kind = round % 4;
        if (kind == kTruncate) {
            intactEnd = std::uniform_int_distribution<size_t>(0, good.size())(random);
            damaged.resize(intactEnd);
        } else if (kind == kFlip) {
            const size_t at = std::uniform_int_distribution<size_t>(0, good.size() - 1)(random);
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (round % 8)));
            for (const Frame& frame : all)
                if (at >= frame.offset && at < frame.offset + frame.length)
                    intactEnd = frame.offset;
        } else {
            std::string garbage(std::uniform_int_distribution<size_t>(1, 64)(random), '\0');
            for (char& c : garbage) c = static_cast<char>(random());
            if (kind == kAppendFrame) {
                if (round % 3 == 0) garbage = std::string("\x00\x05\x00\x00\x00\x20", 6) + garbage;
                garbage = StoreFixture::frameAround(garbage);
            }
            damaged += garbage;
        }
        // Where a truncation lands inside a frame, that frame is lost too.
        for (const Frame& frame : all)
            if (intactEnd > frame.offset && intactEnd < frame.offset + frame.length)
                intactEnd = frame.offset;
        const auto expected = stateBefore(intactEnd);

        StoreFixture::writeFile(fx.pathOf("bags"), damaged);
        RecordStore store(fx.folder());
        registerRecordKinds(store.registry());
        try {
            const auto state = contentsOf(store.openBox<Bag>());
            if (kind == kAppendFrame) {
                EXPECT_GE(state.size(), expected.size());  // a garbage frame may decode
            } else {
                EXPECT_EQ(state, expected) << "round " << round;
            }
        } catch (const StoreError& error) {
            // Only a frame that passes its checksum can fail the opening, and it is named.
            EXPECT_EQ(kind, kAppendFrame) << error.what();
            EXPECT_NE(
                std::string(error.what()).find("frame at byte " + std::to_string(good.size())),
                std::string::npos)
                << error.what();
        }
        store.closeAll();
    }
}

}  // namespace

// A child process saves the record again and again and is killed (SIGKILL) at a random moment;
// the next start must find the last record the child committed, whole. Rounds and seed come
// from DEVOUR_KILL_ROUNDS and DEVOUR_KILL_SEED for long runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/data/GameData.h"

using engine::KeyValueStore;
using game::GameData;
using game::MyData;

namespace {

// Every member that changes from save to save carries the same counter, so a record mixed from
// two saves shows; the level list changes length, so the record's size changes too. Each value
// stays in its member's range, so the loading reader keeps it as it is.
void stamp(MyData& d, int n) {
    d.mDiamond = n;
    d.mName = "p" + std::to_string(n);
    d.mLevelMaxScores.assign(static_cast<std::size_t>(n % 9), static_cast<float>(n % 101));
    d.mClearCount = n;
    d.mLastSignInTime = std::int64_t{n} * 1000;
}

MyData stamped(int n) {
    MyData d;
    stamp(d, n);
    return d;
}

// Counters start at 1: 0 on the pipe means the child has loaded the record.
constexpr int kReady = 0;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The child: loads the record as the game does at start, says so through the pipe (0), then
// saves the next counter value over and over, reporting each save that committed.
[[noreturn]] void saveForever(const std::string& dir, int fd) {
    engine::setLogSink([](std::string_view) {});
    KeyValueStore::openShared(dir);
    GameData& data = GameData::getInstance();
    data.reset();
    data.initData();
    const int ready = kReady;
    if (write(fd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(4);
    for (int n = data.getDiamond() + 1;; ++n) {
        stamp(data.mData, n);
        if (!data.saveData()) _exit(3);
        if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// One value from the pipe; false at its end (a value cut short by the kill was never whole).
bool readValue(int fd, int& n) {
    for (;;) {
        const ssize_t got = read(fd, &n, sizeof n);
        if (got == static_cast<ssize_t>(sizeof n)) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

class SaveKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "devour-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        GameData::getInstance().reset();
        KeyValueStore::resetSharedInMemory();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

}  // namespace

// Kill timing. One round in four kills the child up to 10 ms after its start, so the kill may
// come while the store opens or the record loads. The others wait until the child has committed
// a random number of saves, then up to 2 ms more: on a slow or busy machine too, those kill it in
// the middle of a run of saves.
struct KillRounds {
    explicit KillRounds(int seed) : rng(static_cast<std::uint32_t>(seed)) {}
    std::mt19937 rng;
    std::uniform_int_distribution<int> earlyUs{0, 10000};
    std::uniform_int_distribution<int> lateUs{0, 2000};
    std::uniform_int_distribution<int> savesFirst{1, 20};

    // Forks child(fd), kills it, and appends the counters it reported committed to reports.
    // The child must report counters after the one it started from, in order.
    void round(int index, const std::function<void(int)>& child, std::vector<int>& reports) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            child(fds[1]);
            _exit(5);
        }
        close(fds[1]);
        int n = 0;
        const bool early = index % 4 == 0;
        if (!early) {
            ASSERT_TRUE(readValue(fds[0], n) && n == kReady) << "the child did not load";
            for (int k = savesFirst(rng); k > 0; --k) {
                ASSERT_TRUE(readValue(fds[0], n)) << "the child stopped saving";
                reports.push_back(n);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(early ? earlyUs(rng) : lateUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        while (readValue(fds[0], n))
            if (n != kReady) reports.push_back(n);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself (status " << status << "): a save failed";
    }
};

TEST_F(SaveKillTest, KilledWhileSavingTheLastCommittedRecordIsFoundWhole) {
    const int rounds = envInt("DEVOUR_KILL_ROUNDS", 30);
    const int seed = envInt("DEVOUR_KILL_SEED", 1515);
    KillRounds kills(seed);
    GameData& data = GameData::getInstance();

    int committed = 0;  // the highest counter any child reported
    int killedWhileSaving = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        std::vector<int> reports;
        kills.round(
            round, [this](int fd) { saveForever(dir, fd); }, reports);
        if (HasFatalFailure()) return;
        for (std::size_t i = 0; i < reports.size(); ++i)
            ASSERT_EQ(reports[i], committed + 1 + static_cast<int>(i)) << "saves out of order";
        if (!reports.empty()) {
            committed = reports.back();
            ++killedWhileSaving;
        }

        // The next start, the way the game opens its store and loads its record.
        engine::LogCapture log;
        KeyValueStore& store = KeyValueStore::openShared(dir);
        ASSERT_FALSE(store.inMemory());
        EXPECT_TRUE(store.movedAsidePath().empty()) << "the store was taken for damaged";
        data.reset();
        data.initData();
        for (const std::string& key : store.keys())
            EXPECT_NE(key.rfind(GameData::kBackupPrefix, 0), 0u) << "record unreadable: " << key;
        const int found = data.getDiamond();
        // Committed saves are all there; the one in flight at the kill may be too.
        ASSERT_GE(found, committed) << "a committed save was lost";
        ASSERT_LE(found, committed + 1) << "a record nobody saved";
        EXPECT_EQ(data.mData, found == 0 ? MyData() : stamped(found))
            << "the record mixes two saves";
        committed = found;
        KeyValueStore::resetSharedInMemory();  // closes the file before the next child opens it
    }
    std::printf("%d rounds, %d killed during a run of saves, %d saves committed in all\n", rounds,
                killedWhileSaving, committed);
    EXPECT_GE(killedWhileSaving, rounds - (rounds + 3) / 4);
}

namespace {

// The gift of match-end step k (odd steps end a match, even ones collect its gift).
int giftOf(int k) {
    return k % 400 + 1;
}
// The balance once step k is stored: every gift of an earlier match end has been collected.
int diamondsAt(int k) {
    int sum = 0;
    for (int j = 1; j < k; j += 2)
        sum += giftOf(j);
    return sum;
}

// The child: matches end and their gifts are collected in turn, each one save, as the game does.
[[noreturn]] void matchesAndGifts(const std::string& dir, int fd) {
    engine::setLogSink([](std::string_view) {});
    KeyValueStore::openShared(dir);
    GameData& data = GameData::getInstance();
    data.reset();
    data.initData();
    const int ready = kReady;
    if (write(fd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) _exit(4);
    for (int k = data.getClearCount() + 1;; ++k) {
        data.setClearCount(k);
        if (k % 2 == 1) {
            data.setPendingGift(giftOf(k));
        } else {
            data.mData.mDiamond = game::addDiamonds(data.mData.mDiamond, data.getPendingGift());
            data.setPendingGift(0);
        }
        if (!data.saveData()) _exit(3);
        if (write(fd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(4);
    }
}

}  // namespace

// A kill during the gift's countdown keeps the gift for the next start; a kill right after its
// collection never pays it twice: the balance and the pending gift always match the last step.
TEST_F(SaveKillTest, KilledAroundMatchEndsAndGiftCollectionsEveryGiftIsPaidOnce) {
    const int rounds = envInt("DEVOUR_KILL_ROUNDS", 30);
    const int seed = envInt("DEVOUR_KILL_SEED", 1515);
    KillRounds kills(seed + 1);
    GameData& data = GameData::getInstance();
    int committed = 0;
    int damaged = 0;
    int behind = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        std::vector<int> reports;
        kills.round(
            round, [this](int fd) { matchesAndGifts(dir, fd); }, reports);
        if (HasFatalFailure()) return;
        if (!reports.empty()) committed = reports.back();

        engine::LogCapture log;
        KeyValueStore& store = KeyValueStore::openShared(dir);
        data.reset();
        data.initData();
        for (const std::string& key : store.keys())
            if (key.rfind(GameData::kBackupPrefix, 0) == 0) ++damaged;
        const int k = data.getClearCount();
        if (k < committed) ++behind;
        ASSERT_GE(k, committed) << "a committed step was lost";
        ASSERT_LE(k, committed + 1) << "a step nobody saved";
        ASSERT_EQ(data.getDiamond(), diamondsAt(k)) << "step " << k;
        ASSERT_EQ(data.getPendingGift(), k % 2 == 1 ? giftOf(k) : 0) << "step " << k;
        committed = k;
        KeyValueStore::resetSharedInMemory();
    }
    std::printf("%d rounds, %d match ends and collections committed, %d damaged, %d behind\n",
                rounds, committed, damaged, behind);
    EXPECT_EQ(damaged, 0);
    EXPECT_GT(committed, rounds / 2);
}

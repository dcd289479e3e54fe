// The uncollected gift beside the record, the journal kept short, a failed save written again
// as it was, and a record with bytes that are not UTF-8.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/data/GameData.h"
#include "game/data/PendingGift.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using game::GameData;
using game::PendingGift;

namespace {

struct StoreFolder : ::testing::Test {
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "devour-gift-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        path = (dir / KeyValueStore::kFileName).string();
        data.reset();
        KeyValueStore::openShared(dir.string());
        data.initData();
    }
    void TearDown() override {
        data.reset();
        KeyValueStore::resetSharedInMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    KeyValueStore& store() { return KeyValueStore::shared(); }
    // A start of the game on the folder.
    void restart() {
        data.reset();
        KeyValueStore::openShared(dir.string());
        data.initData();
    }
    std::uintmax_t journalBytes() const {
        std::error_code ec;
        const auto n = fs::file_size(path + "-wal", ec);
        return ec ? 0 : n;
    }

    GameData& data = GameData::getInstance();
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(StoreFolder, AGiftIsStoredWithTheMatchEndAndRemovedWithItsCollection) {
    data.setClearCount(1);
    data.setPendingGift(240);
    ASSERT_TRUE(data.saveData());
    EXPECT_EQ(store().get(PendingGift::kKey), PendingGift::toText(240));
    restart();
    EXPECT_EQ(data.getPendingGift(), 240);
    EXPECT_EQ(data.getDiamond(), 0);

    data.mData.mDiamond = game::addDiamonds(data.mData.mDiamond, data.getPendingGift());
    data.setPendingGift(0);
    ASSERT_TRUE(data.saveData());
    restart();
    EXPECT_EQ(data.getPendingGift(), 0);
    EXPECT_EQ(data.getDiamond(), 240);
    EXPECT_FALSE(store().get(PendingGift::kKey).has_value());
    // The record's text holds only its own members.
    EXPECT_EQ(store().get(GameData::kDataKey)->find("gift"), std::string::npos);
}

// A match end that cannot be stored leaves both as they were: never a record with its results
// and no gift, nor a gift without them.
TEST_F(StoreFolder, AFailedMatchEndSaveChangesNeitherTheRecordNorTheGift) {
    ASSERT_TRUE(data.saveData());
    const auto before = store().get(GameData::kDataKey);
    store().setFull(true);
    data.mData.mName = std::string(9000, 'n');  // past the room left
    data.setPendingGift(81);
    EXPECT_FALSE(data.saveData());
    EXPECT_EQ(store().get(GameData::kDataKey), before);
    EXPECT_FALSE(store().get(PendingGift::kKey).has_value());
    store().setFull(false);
    EXPECT_TRUE(data.saveData());
    EXPECT_EQ(store().get(PendingGift::kKey), PendingGift::toText(81));
}

TEST_F(StoreFolder, AnUnreadableGiftIsNotPaidAndGoesWithTheNextSave) {
    for (const char* text : {"{\"diamonds\": 99999999999}", "{\"diamonds\": -5}", "[1]",
                             "{\"diamonds\": 2.5}", "nonsense"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(store().set(PendingGift::kKey, text));
        engine::LogCapture log;
        restart();
        EXPECT_EQ(data.getPendingGift(), 0);
        EXPECT_TRUE(log.contains("uncollected gift cannot be read"));
        ASSERT_TRUE(data.saveData());
        EXPECT_FALSE(store().get(PendingGift::kKey).has_value());
    }
}

// A gift still pending when the next match ends (a run started straight into a match) is paid
// into the balance, not lost under the new one.
TEST_F(StoreFolder, AnOlderPendingGiftIsPaidWhenANewOneIsWon) {
    data.setPendingGift(90);
    ASSERT_TRUE(data.saveData());
    restart();
    data.setPendingGift(400);
    ASSERT_TRUE(data.saveData());
    restart();
    EXPECT_EQ(data.getDiamond(), 90);
    EXPECT_EQ(data.getPendingGift(), 400);
}

// The journal is folded into the file after every save: over a hundred matches with a record of
// about 8 KB it never holds more than a save's pages, and a closed store leaves none.
TEST_F(StoreFolder, TheJournalStaysSmallOverAHundredMatchesAndGoesAtClose) {
    std::uintmax_t largest = 0;
    for (int match = 1; match <= 100; ++match) {
        data.mData.mLevelMaxScores.assign(24, static_cast<float>(match % 100) + 0.25f);
        data.mData.mName = "p" + std::to_string(match);
        data.setClearCount(match);
        data.setPendingGift(match % 2 ? match : 0);
        data.mData.mIsSkinUnlocks.assign(35, match % 3 == 0);
        // Settings-sized neighbours grow the file as a long-played store's would.
        ASSERT_TRUE(store().set("filler" + std::to_string(match % 8), std::string(8000, 'x')));
        ASSERT_TRUE(data.saveData());
        largest = std::max(largest, journalBytes());
    }
    std::printf("largest journal over 100 saves: %ju bytes\n", largest);
    EXPECT_LE(largest, 64u * 1024u);
    GameData::getInstance().retryUnsaved();
    KeyValueStore::closeShared();
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    restart();
    EXPECT_EQ(data.getClearCount(), 100);
}

// A failed save is written again when the store closes, as it was when it failed: what memory
// holds afterwards (a change nobody saved) is not written by closing.
TEST_F(StoreFolder, AFailedSaveIsWrittenAsItWasWhenTheStoreCloses) {
    ASSERT_TRUE(data.saveData());
    store().setFull(true);
    data.setClearCount(7);
    data.mData.mName = std::string(9000, 'q');  // past the room left
    EXPECT_FALSE(data.saveData());
    EXPECT_TRUE(data.hasUnsavedChanges());
    data.setClearCount(8);  // after the failure, never saved
    store().setFull(false);
    EXPECT_TRUE(data.retryUnsaved());
    EXPECT_FALSE(data.hasUnsavedChanges());
    restart();
    EXPECT_EQ(data.getClearCount(), 7);
    EXPECT_EQ(data.getUserName(), std::string(12, 'q')) << "cut by the name rules on reading";
}

// Bytes that are not UTF-8 in an edited record no longer reset it: they read as U+FFFD, the
// other members are kept, and the stored text is copied aside first.
TEST_F(StoreFolder, ARecordWithBytesThatAreNotUtf8KeepsItsOtherMembers) {
    const std::string text =
        "{\"mDiamond\":4321,\"mName\":\"Bo\xff\xfe\",\"mClearCount\":12,\"mSpeedLevel\":5}";
    ASSERT_TRUE(store().set(GameData::kDataKey, text));
    engine::LogCapture log;
    restart();
    EXPECT_EQ(data.getDiamond(), 4321);
    EXPECT_EQ(data.getClearCount(), 12);
    EXPECT_EQ(data.getSpeedLevel(), 5);
    EXPECT_EQ(data.getUserName(), "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(log.contains("2 bytes are not UTF-8"));
    bool keptAside = false;
    for (const auto& key : store().keys())
        keptAside =
            keptAside || (key.rfind(GameData::kBackupPrefix, 0) == 0 && store().get(key) == text);
    EXPECT_TRUE(keptAside);
}

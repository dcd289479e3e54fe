/*
 * Checks how the player's record is loaded, changed, saved and recovered. The record lives in
 * memory as data.mData and is stored as JSON text under the key "data". initData() reads it and
 * must come before any save. Most setters change only the memory, while setDiamond(),
 * setSelectSkinId() and saveData() also write the whole record. To prove that a value reached the
 * store, tests call reset() and then initData() again. Text that cannot be read is first copied to
 * a backup key, and the tests on damaged and read-only stores guard that order.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "RecordFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using engine::KeyValueStore;
using game::GameData;
using game::MyData;

namespace {

// The exact text of a record saved without changes. It is compared as a whole, so the order of
// members and the form of the numbers count, and a new member has to be added here too.
const char* const kFreshText =
    R"({"mDiamond":0,"mName":"Quillon","mMaxScores":[0.0,0.0,0.0],"mMode":1,"mLevel":1,)"
    R"("mLevelMaxScores":[],"mSkinId":1,"mSkinIndex":0,"mIsSkinUnlocks":[],)"
    R"("mClassicWinCount":0,"mClearCount":0,"mLevelCount":0,"mSpeedLevel":1,"mScoreLevel":1,)"
    R"("mSignInCount":0,"mLastSignInTime":0})";

using GameDataTest = testing_support::RecordFixture;

// Each field differs from its initial value, so a member lost in writing or reading shows up as a
// difference. The name also carries quotes and non-ASCII letters, which the JSON text has to bring
// back unchanged.
MyData filledRecord() {
    MyData d;
    d.mDiamond = 12345;
    d.mName = "玩家\"Q\" O'Neil";  // 12 characters, the name field's limit
    d.mMaxScores = {2.0f, 87.53f, 7.0f};
    d.mMode = 3;
    d.mLevel = 8;
    d.mLevelMaxScores = {0.0f, 55.5f, 100.0f, 0.01f};
    d.mSkinId = 25;
    d.mSkinIndex = 10;
    d.mIsSkinUnlocks = {true, false, true, true};
    d.mClassicWinCount = 31;
    d.mClearCount = 4;
    d.mLevelCount = 9;
    d.mSpeedLevel = 6;
    d.mScoreLevel = 2;
    d.mSignInCount = 6;
    d.mLastSignInTime = 155000;
    return d;
}

}  // namespace

TEST_F(GameDataTest, NoStoredRecordGivesTheInitialOne) {
    // Null stands for a store with no "data" key and "" for a key holding empty text. Both must
    // give the initial record.
    for (const char* stored : {static_cast<const char*>(nullptr), ""}) {
        KeyValueStore::resetSharedInMemory();
        if (stored) store().set("data", stored);
        data.initData();
        EXPECT_TRUE(data.isLoaded());
        EXPECT_EQ(data.getDiamond(), 0);
        EXPECT_EQ(data.getUserName(), "Quillon");
        EXPECT_EQ(data.getSelectMode(), 1);
        EXPECT_EQ(data.getSelectLevel(), 1);
        EXPECT_EQ(data.getSelectSkinId(), 1);
        EXPECT_EQ(data.getSelectSkinIndex(), 0);
        EXPECT_EQ(data.getSpeedLevel(), 1);
        EXPECT_EQ(data.getScoreLevel(), 1);
        EXPECT_EQ(data.getClassicWinCount() + data.getClearCount() + data.getLevelCount() +
                      data.getSignInCount(),
                  0);
        EXPECT_EQ(data.getSignInTime(), 0);
        for (int mode = 1; mode <= 3; ++mode)
            EXPECT_EQ(data.getMaxScore(mode), 0.0f);
        EXPECT_TRUE(data.getIsSkinUnlock(1));
        // With an empty unlock list skin 1 still counts as owned, and the other skins as locked.
        for (int skin = 2; skin <= 35; ++skin)
            EXPECT_FALSE(data.getIsSkinUnlock(skin)) << skin;
        // There was no text to lose, so nothing is copied aside.
        EXPECT_TRUE(backupKeys().empty());
    }
}

TEST_F(GameDataTest, StoredTextHasSixteenMembersInOrder) {
    data.initData();
    ASSERT_TRUE(data.saveData());
    EXPECT_EQ(store().get("data"), kFreshText);

    // Walks the members in the order they would be written, which the comparison below depends on.
    const engine::Json j = game::toJson(filledRecord());
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it)
        names.push_back(it.key());
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "mDiamond", "mName", "mMaxScores", "mMode", "mLevel", "mLevelMaxScores",
                  "mSkinId", "mSkinIndex", "mIsSkinUnlocks", "mClassicWinCount", "mClearCount",
                  "mLevelCount", "mSpeedLevel", "mScoreLevel", "mSignInCount", "mLastSignInTime"}));
    // Floats are written in their short form.
    EXPECT_NE(engine::dumpJson(j).find("[2.0,87.53,7.0]"), std::string::npos);
}

TEST_F(GameDataTest, RecordRoundTripsThroughTheStore) {
    const MyData written = filledRecord();
    data.initData();
    // Set directly rather than through the setters, so their rules do not alter the values and the
    // save below is the only write of them.
    data.mData = written;
    ASSERT_TRUE(data.saveData());
    // Empties the memory, so what is compared next can only have come from the store.
    data.reset();
    data.initData();
    EXPECT_EQ(data.mData, written);

    // And the reader accepts exactly what the writer produced.
    MyData parsed;
    std::string error;
    const auto json = engine::parseJson(*store().get("data"));
    ASSERT_TRUE(json.ok());
    ASSERT_TRUE(game::fromJson(*json.value, parsed, error)) << error;
    EXPECT_EQ(parsed, written);
}

TEST_F(GameDataTest, RecordSavedByOneRunIsReadByTheNext) {
    const std::string tmpl =
        (std::filesystem::temp_directory_path() / "devour-data-XXXXXX").string();
    std::string dirBuf = tmpl;
    // mkdtemp writes the real name over the X letters of its argument, so it needs a buffer it may
    // change.
    const std::filesystem::path dir = mkdtemp(dirBuf.data());
    {
        // First run.
        KeyValueStore::openShared(dir.string());
        // If the store were only in memory, the second run would say nothing about the file.
        ASSERT_FALSE(store().inMemory());
        data.initData();
        data.setSelectMode(3);
        data.setSelectLevel(5);
        data.setLevelMaxScore(5, 42.25f);
        data.setIsSkinUnlock(9, true);
        data.setUserName("Runner");
        data.setSignInTime(154321);
        data.setDiamond(777);                  // saves
        KeyValueStore::resetSharedInMemory();  // the process ends: the file is closed
        data.reset();
    }
    // Second run.
    KeyValueStore::openShared(dir.string());
    data.initData();
    EXPECT_EQ(data.getDiamond(), 777);
    EXPECT_EQ(data.getSelectMode(), 3);
    EXPECT_EQ(data.getSelectLevel(), 5);
    EXPECT_EQ(data.getLevelMaxScore(5), 42.25f);
    EXPECT_TRUE(data.getIsSkinUnlock(9));
    EXPECT_EQ(data.getUserName(), "Runner");
    EXPECT_EQ(data.getSignInTime(), 154321);
    // The name is also kept under a key of its own, apart from the record.
    EXPECT_EQ(store().get("name"), "Runner");
    // The store is switched away from the file before its directory is deleted.
    KeyValueStore::resetSharedInMemory();
    std::filesystem::remove_all(dir);
}

// Level n is kept at index n - 1. Storing a level beyond the end fills the gap with zeros, so
// level 5 on an empty list gives four zeros and then the score.
TEST_F(GameDataTest, LevelMaxScoresGrowWithZerosAndKeepTheGreater) {
    data.initData();
    data.setLevelMaxScore(5, 30.5f);
    EXPECT_EQ(data.mData.mLevelMaxScores, (std::vector<float>{0, 0, 0, 0, 30.5f}));
    EXPECT_EQ(data.getLevelMaxScore(5), 30.5f);
    // Reading a level past the end gives 0 and does not lengthen the list, as the first case below
    // still has five entries.
    EXPECT_EQ(data.getLevelMaxScore(6), 0.0f);
    EXPECT_EQ(data.getLevelMaxScore(24), 0.0f);

    struct Case {
        int level;
        float score;
        std::vector<float> after;
    };
    // The cases run one after another on the same record, so each expected list includes the
    // effects of those before it. A comparison with NAN is false, so it never counts as greater
    // and level 1 keeps its 0.
    for (const Case& c : {
             Case{5, 30.5f, {0, 0, 0, 0, 30.5f}},        // equal: unchanged
             Case{5, 12.0f, {0, 0, 0, 0, 30.5f}},        // lower: unchanged
             Case{5, 30.51f, {0, 0, 0, 0, 30.51f}},      // greater: stored
             Case{2, 0.0f, {0, 0, 0, 0, 30.51f}},        // zero is not greater than zero
             Case{7, 0.0f, {0, 0, 0, 0, 30.51f, 0, 0}},  // grows even when nothing is stored
             Case{1, NAN, {0, 0, 0, 0, 30.51f, 0, 0}},
         }) {
        data.setLevelMaxScore(c.level, c.score);
        EXPECT_EQ(data.mData.mLevelMaxScores, c.after) << c.level << " " << c.score;
    }

    data.reset();
    data.initData();
    // On an empty list, even a score of 0 makes the list grow to the level's place.
    data.setLevelMaxScore(5, 0.0f);
    EXPECT_EQ(data.mData.mLevelMaxScores, (std::vector<float>(5, 0.0f)));
}

TEST_F(GameDataTest, MaxScoreOnlyIfGreater) {
    data.initData();
    data.setMaxScore(2, 87.53f);
    data.setMaxScore(2, 87.53f);
    data.setMaxScore(2, 50.0f);
    EXPECT_EQ(data.getMaxScore(2), 87.53f);
    data.setMaxScore(2, 87.54f);
    EXPECT_EQ(data.getMaxScore(2), 87.54f);
    data.setMaxScore(1, 3.0f);
    data.setMaxScore(1, 1.0f);  // the classic entry keeps the largest rank passed in
    EXPECT_EQ(data.getMaxScore(1), 3.0f);
    // A negative score is not greater than the initial 0, so the entry stays.
    data.setMaxScore(3, -1.0f);
    EXPECT_EQ(data.getMaxScore(3), 0.0f);
}

TEST_F(GameDataTest, SkinUnlocksGrowWithSkinOneOwned) {
    data.initData();
    data.setIsSkinUnlock(3, true);
    // When the list grows, its first entry is set to true. Otherwise unlocking skin 3 would take
    // away skin 1, which counts as owned only while it has no entry.
    EXPECT_EQ(data.mData.mIsSkinUnlocks, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(data.getIsSkinUnlock(1));
    EXPECT_FALSE(data.getIsSkinUnlock(2));
    EXPECT_TRUE(data.getIsSkinUnlock(3));
    EXPECT_FALSE(data.getIsSkinUnlock(4));
    data.setIsSkinUnlock(2, true);
    EXPECT_EQ(data.mData.mIsSkinUnlocks, (std::vector<bool>{true, true, true}));

    data.reset();
    data.initData();
    // An explicit false wins over that default, so skin 1 can be stored as locked.
    data.setIsSkinUnlock(1, false);
    EXPECT_EQ(data.mData.mIsSkinUnlocks, (std::vector<bool>{false}));
    EXPECT_FALSE(data.getIsSkinUnlock(1));
}

TEST_F(GameDataTest, OnlyItsOwnSavingMomentsSave) {
    data.initData();
    ASSERT_TRUE(data.saveData());
    // The text to which the store is compared after each setter. It changes only if one of them
    // saves.
    const std::string saved = *store().get("data");

    // The lambdas work on the same record, so their changes add up and the setDiamond() call below
    // has all of them to write.
    const std::vector<std::pair<const char*, std::function<void()>>> inMemoryOnly = {
        {"setSelectMode", [&] { data.setSelectMode(2); }},
        {"setSelectLevel", [&] { data.setSelectLevel(4); }},
        {"setSelectSkinIndex", [&] { data.setSelectSkinIndex(3); }},
        {"setMaxScore", [&] { data.setMaxScore(2, 10.0f); }},
        {"setLevelMaxScore", [&] { data.setLevelMaxScore(2, 10.0f); }},
        {"setIsSkinUnlock", [&] { data.setIsSkinUnlock(4, true); }},
        {"setSignInCount", [&] { data.setSignInCount(3); }},
        {"setSignInTime", [&] { data.setSignInTime(99); }},
        {"setClassicWinCount", [&] { data.setClassicWinCount(1); }},
        {"setClearCount", [&] { data.setClearCount(1); }},
        {"setLevelCount", [&] { data.setLevelCount(1); }},
        {"setSpeedLevel", [&] { data.setSpeedLevel(2); }},
        {"setScoreLevel", [&] { data.setScoreLevel(2); }},
        {"setUserName", [&] { data.setUserName("New"); }},
    };
    for (const auto& [name, call] : inMemoryOnly) {
        call();
        EXPECT_EQ(store().get("data"), saved) << name;
    }
    // The name goes under its own key at once, the record keeps the old one until a save.
    EXPECT_EQ(store().get("name"), "New");
    EXPECT_NE(saved.find("\"Quillon\""), std::string::npos);

    data.setDiamond(40);
    MyData stored;
    std::string error;
    ASSERT_TRUE(game::fromJson(*engine::parseJson(*store().get("data")).value, stored, error));
    EXPECT_EQ(stored, data.mData);  // everything changed so far reaches the store
    EXPECT_EQ(stored.mName, "New");

    // Choosing a skin saves at once, unlike choosing its index, which is in the list above.
    data.setSelectSkinId(7);
    ASSERT_TRUE(game::fromJson(*engine::parseJson(*store().get("data")).value, stored, error));
    EXPECT_EQ(stored.mSkinId, 7);
}

TEST_F(GameDataTest, UnreadableRecordIsCopiedAsideBeforeAFreshStart) {
    // Two ways to be unreadable: text that is not JSON, and valid JSON that is not an object. Each
    // must be logged with its own message.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"{\"mDiamond\": 500, \"mName\": ", "parse error"},
        {"not json at all", "parse error"},
        {"[1, 2, 3]", "should be a JSON object"},
        {"\"text\"", "should be a JSON object"},
    };
    // A readable object with bad members keeps its good ones (HostileRecordTest).
    for (const auto& [text, problem] : cases) {
        // A new store for each case, so that the backup count starts from zero.
        KeyValueStore::resetSharedInMemory();
        store().set("data", text);
        engine::LogCapture log;
        data.initData();
        // Nothing of the unreadable text is used: the game goes on with an initial record.
        EXPECT_EQ(data.mData, MyData()) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_TRUE(log.contains(problem)) << text << " -> " << log.lines()[0];
        EXPECT_TRUE(log.contains(GameData::kBackupPrefix)) << text;
        const auto backups = backupKeys();
        ASSERT_EQ(backups.size(), 1u) << text;
        EXPECT_EQ(store().get(backups[0]), text);

        data.initData();  // a second load before any save does not copy it again
        EXPECT_EQ(backupKeys(), backups);

        data.setDiamond(5);  // the next save replaces "data", the old text stays aside
        EXPECT_EQ(store().get(backups[0]), text);
        EXPECT_NE(store().get("data"), text);
        EXPECT_EQ(backupKeys().size(), 1u);
    }
}

TEST_F(GameDataTest, AbsentMembersKeepInitialValuesAndShortArraysArePadded) {
    store().set("data", R"({"mDiamond":50,"mMaxScores":[3],"mSkinIndex":4})");
    engine::LogCapture log;
    data.initData();
    // Named, but nothing of the text is lost: no copy is kept aside.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("mMaxScores has 1 entries, not 3"));
    EXPECT_TRUE(log.contains("mName, mMode, mLevel"));
    MyData expected;
    expected.mDiamond = 50;
    expected.mMaxScores = {3.0f, 0.0f, 0.0f};
    expected.mSkinIndex = 4;
    EXPECT_EQ(data.mData, expected);
    EXPECT_EQ(data.getMaxScore(3), 0.0f);
    EXPECT_TRUE(backupKeys().empty());

    // Here two scores do not fit and would be gone after the next save, so the whole text is kept
    // aside. A short array loses nothing and needs no copy.
    store().set("data", R"({"mMaxScores":[1,2,3,4,5]})");
    data.initData();
    EXPECT_EQ(data.mData.mMaxScores, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(backupKeys().size(), 1u) << "the dropped entries are kept aside";
}

// Each bad member goes back to its own initial value and is named in the log, while the good one,
// mDiamond, is kept.
TEST_F(GameDataTest, StoredValuesThatWouldIndexOutsideTablesStartAgain) {
    store().set("data", R"({"mDiamond":9,"mMode":0,"mLevel":99,"mSkinId":99,"mSkinIndex":-2})");
    engine::LogCapture log;
    data.initData();
    for (const char* named : {"mMode 0", "mLevel 99", "mSkinId 99", "mSkinIndex -2"})
        EXPECT_TRUE(log.contains(named)) << named;
    EXPECT_EQ(data.getDiamond(), 9);
    EXPECT_EQ(data.getSelectMode(), 1);
    EXPECT_EQ(data.getSelectLevel(), 1);
    EXPECT_EQ(data.getSelectSkinId(), 1);
    EXPECT_EQ(data.getSelectSkinIndex(), 0);
}

TEST_F(GameDataTest, FailedSaveKeepsTheRecordLogsOnceAndRetries) {
    data.initData();
    data.setDiamond(10);
    const std::string before = *store().get("data");

    store().setReadOnly(true);
    {
        // Three saves fail in this block but only the first is logged, so a store that stays
        // read-only does not fill the log.
        engine::LogCapture log;
        data.setDiamond(100);
        data.setSelectSkinId(3);
        EXPECT_FALSE(data.saveData());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("kept in memory"));
    }
    // The flag stays set after a failed save and is cleared by the next one that succeeds.
    EXPECT_TRUE(data.hasUnsavedChanges());
    EXPECT_EQ(store().get("data"), before);  // the old record whole, not half of the new one
    EXPECT_EQ(data.getDiamond(), 100);
    EXPECT_EQ(data.getSelectSkinId(), 3);

    store().setReadOnly(false);
    {
        engine::LogCapture log;
        // This setter does not save, so the write comes from saveData(), which also carries the
        // diamonds and the skin left over from the failed saves.
        data.setSignInCount(2);
        EXPECT_TRUE(data.saveData());
        EXPECT_TRUE(log.contains("saved again"));
    }
    EXPECT_FALSE(data.hasUnsavedChanges());
    data.reset();
    data.initData();
    EXPECT_EQ(data.getDiamond(), 100);
    EXPECT_EQ(data.getSelectSkinId(), 3);
    EXPECT_EQ(data.getSignInCount(), 2);
}

TEST_F(GameDataTest, UnreadableRecordIsNeverOverwrittenBeforeItIsCopiedAside) {
    store().set("data", "{broken");
    // With the store read-only the backup cannot be written, so the text under "data" is the only
    // copy there is.
    store().setReadOnly(true);
    {
        engine::LogCapture log;
        data.initData();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("could not be copied aside yet"));
    }
    data.setDiamond(70);  // the save must not replace what it could not copy
    EXPECT_EQ(store().get("data"), "{broken");
    store().setReadOnly(false);
    // Making the store writable again does nothing by itself. The copy waits for the next save.
    EXPECT_EQ(store().get("data"), "{broken");
    // This save first makes the missing copy and only then replaces "data". In the other order the
    // old text would be lost.
    ASSERT_TRUE(data.saveData());
    const auto backups = backupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(store().get(backups[0]), "{broken");
    data.reset();
    data.initData();
    EXPECT_EQ(data.getDiamond(), 70);
}

TEST_F(GameDataTest, SaveBeforeLoadLeavesTheStoredRecordAlone) {
    store().set("data", R"({"mDiamond":900})");
    engine::LogCapture log;
    data.setDiamond(1);  // a caller error: the record was never loaded
    // Writing now would replace the stored 900 with a record that was never read from it.
    EXPECT_EQ(store().get("data"), R"({"mDiamond":900})");
    EXPECT_TRUE(log.contains("before the record was loaded"));
    data.initData();
    // Loading takes the stored value, and the 1 set too early is gone.
    EXPECT_EQ(data.getDiamond(), 900);
}

TEST_F(GameDataTest, OutOfRangeArgumentsReadAsNothingAndWriteNothing) {
    // Loaded first, so that the log lines counted below come from the arguments and not from a
    // missing load.
    data.initData();
    data.mData = filledRecord();
    const MyData before = data.mData;
    engine::LogCapture log;
    EXPECT_EQ(data.getMaxScore(0), 0.0f);
    EXPECT_EQ(data.getMaxScore(4), 0.0f);
    EXPECT_EQ(data.getLevelMaxScore(0), 0.0f);
    EXPECT_EQ(data.getLevelMaxScore(-3), 0.0f);
    EXPECT_FALSE(data.getIsSkinUnlock(0));
    EXPECT_FALSE(data.getIsSkinUnlock(99));
    data.setMaxScore(0, 5.0f);
    data.setMaxScore(4, 5.0f);
    data.setLevelMaxScore(0, 5.0f);
    // Without an upper limit, growing the list to this level would ask for a billion entries.
    data.setLevelMaxScore(1000000000, 5.0f);
    data.setIsSkinUnlock(0, true);
    data.setIsSkinUnlock(99, true);
    data.setSelectMode(4);
    data.setSelectLevel(0);
    data.setSelectSkinId(99);
    data.setSelectSkinIndex(11);
    // One line for each of the sixteen calls above, six reads and ten writes.
    EXPECT_EQ(log.lines().size(), 16u);
    EXPECT_EQ(data.mData, before);
}

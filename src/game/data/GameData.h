#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "game/data/GameMode.h"
#include "game/data/MyData.h"

namespace game {

// Owns the player's record in memory and keeps it in the shared key-value store under
// "data" (the name also under "name", an uncollected gift under PendingGift::kKey). Most changes
// stay in memory until the next save.
class GameData final {
  public:
    static constexpr const char* kDataKey = "data";
    static constexpr const char* kNameKey = "name";
    // An unreadable record is copied to "data.unreadable-<UTC time>" before anything else.
    static constexpr const char* kBackupPrefix = "data.unreadable-";

    // Creating the instance does not load the record: initData does.
    static GameData& getInstance();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Tests: back to the state of a freshly built instance (nothing loaded).
    void reset();

    void initData();
    // False when the record was not kept: the store refused the write, or took it only for
    // this run (a read-only or in-memory store). The record stays in memory and the next save
    // tries again.
    bool saveData();
    // Writes again the save that failed last, as it was (not what memory holds now: closing is
    // no saving moment). Called when the store is about to close. True when nothing is left
    // unsaved.
    bool retryUnsaved();
    bool isLoaded() const { return mLoaded; }
    // True from a failed save until a save succeeds.
    bool hasUnsavedChanges() const { return mSaveFailing; }
    // Why progress is not being kept: the store cannot keep changes at all, or the last save
    // failed. None while saves go through.
    engine::StoreProblem saveProblem() const;

    // The gift won at the end of the last match and not yet collected; 0 when none. The next
    // save stores it with the record (or removes it once 0).
    int getPendingGift() const { return mPendingGift; }
    // A gift still pending from before (a run that began straight in a match) is paid into the
    // balance first, so none is lost or paid twice.
    void setPendingGift(int diamonds);

    int getDiamond() const { return mData.mDiamond; }
    void setDiamond(int diamond);  // saves
    const std::string& getUserName() const { return mData.mName; }
    // Writes the name under "name" at once; the record itself waits for the next save.
    void setUserName(const std::string& n);
    float getMaxScore(int mode) const;
    // Only a greater score replaces the stored one.
    void setMaxScore(int mode, float score);
    int getSelectMode() const { return mData.mMode; }
    void setSelectMode(int mode);
    int getSelectLevel() const { return mData.mLevel; }
    void setSelectLevel(int level);
    float getLevelMaxScore(int level) const;
    // Grows the list with zeros to level entries, then keeps the greater score.
    void setLevelMaxScore(int level, float score);
    int getSelectSkinId() const { return mData.mSkinId; }
    void setSelectSkinId(int skinId);  // saves
    int getSelectSkinIndex() const { return mData.mSkinIndex; }
    void setSelectSkinIndex(int skinIndex);
    bool getIsSkinUnlock(int skinId) const;
    // Grows the list (skin 1 unlocked, the others locked), then stores state.
    void setIsSkinUnlock(int skinId, bool state);
    int getSignInCount() const { return mData.mSignInCount; }
    void setSignInCount(int count) { mData.mSignInCount = count; }
    std::int64_t getSignInTime() const { return mData.mLastSignInTime; }
    void setSignInTime(std::int64_t time) { mData.mLastSignInTime = time; }
    int getClassicWinCount() const { return mData.mClassicWinCount; }
    void setClassicWinCount(int count) { mData.mClassicWinCount = count; }
    int getClearCount() const { return mData.mClearCount; }
    void setClearCount(int count) { mData.mClearCount = count; }
    int getLevelCount() const { return mData.mLevelCount; }
    void setLevelCount(int count) { mData.mLevelCount = count; }
    int getSpeedLevel() const { return mData.mSpeedLevel; }
    void setSpeedLevel(int level) { mData.mSpeedLevel = level; }
    int getScoreLevel() const { return mData.mScoreLevel; }
    void setScoreLevel(int level) { mData.mScoreLevel = level; }

    // The record in memory; screens read and change its members directly too.
    MyData mData;

  private:
    GameData() = default;
    bool storeBackup(std::string& key, std::string& error);
    void loadPendingGift();
    void saveFailed(engine::StoreProblem problem, const std::string& error);

    bool mLoaded = false;
    // The stored record could not be read at load: whatever is there is copied aside before
    // the first save replaces it.
    bool mReadFailed = false;
    // An unreadable stored text not yet copied aside; "data" is not overwritten until it is.
    std::optional<std::string> mPendingBackup;
    bool mSaveFailing = false;
    engine::StoreProblem mSaveProblem = engine::StoreProblem::None;
    int mPendingGift = 0;
    int mStoredGift = 0;  // the gift the store holds
    // The writes of the last save that failed, with the gift they store.
    std::optional<std::vector<engine::KeyValueStore::Write>> mUnsaved;
    int mUnsavedGift = 0;
};

}  // namespace game

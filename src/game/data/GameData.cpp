/*
 * Keeps the player's record in memory, reads it once from the key-value store and writes it back
 * as a whole. Loading has to come before saving: a save without it is refused, so that a blank
 * record cannot replace the stored one. Text that could not be read, or not kept exactly, waits in
 * mPendingBackup, and the record's key is not overwritten until that text is copied aside. An
 * uncollected gift is written in the same batch as the record. A batch the store refuses is kept
 * as it was, so it can be written again at closing time even if memory has changed since.
 */
#include "game/data/GameData.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/ui/Utf8.h"
#include "game/data/GameConfig.h"
#include "game/data/PendingGift.h"

namespace game {

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

bool validMode(int mode) {
    return isGameMode(mode);
}
bool validLevel(int level) {
    return level >= 1 && level <= GameConfig::kLevelCount;
}
bool validSkin(int skinId) {
    return skinId >= 1 && skinId <= GameConfig::kSkinCount;
}

// Returns nothing, so a void setter can log and leave in one return statement.
void callerError(const std::string& what) {
    engine::log("GameData: " + what + "; nothing changed");
}

// Every member that was not taken as stored is named on its own line.
void logReport(const RecordReport& report) {
    for (const auto& problem : report.problems)
        engine::log("GameData: stored record: " + problem);
}

}  // namespace

GameData& GameData::getInstance() {
    static GameData instance;
    return instance;
}

void GameData::reset() {
    mData = MyData();
    mLoaded = false;
    mReadFailed = false;
    mPendingBackup.reset();
    mSaveFailing = false;
    mSaveProblem = engine::StoreProblem::None;
    mPendingGift = 0;
    mStoredGift = 0;
    mUnsaved.reset();
    mUnsavedGift = 0;
}

// Sets both the pending and the stored amount, so a gift just loaded does not count as a change at
// the next save. A failed read or an absent key leaves both at 0.
void GameData::loadPendingGift() {
    std::optional<std::string> text;
    if (!store().read(PendingGift::kKey, text) || !text) return;
    std::string error;
    if (const auto amount = PendingGift::fromText(*text, error)) {
        mPendingGift = mStoredGift = *amount;
        engine::log("GameData: a gift of " + std::to_string(*amount) +
                    " diamonds was won and not yet collected");
        return;
    }
    // Left in the store for anyone to look at; the next save that clears a gift removes it.
    mStoredGift = -1;
    engine::log("GameData: the stored uncollected gift cannot be read (" + error +
                "); it is not paid");
}

// Changes memory only. With 200 pending, setting 300 adds 200 to the balance and leaves 300
// pending; setting 0 drops the 200 without paying it, so whoever collects a gift must add it to
// the balance as well.
void GameData::setPendingGift(int diamonds) {
    diamonds = std::max(0, std::min(diamonds, PendingGift::kMaxDiamonds));
    if (diamonds > 0 && mPendingGift > 0) {
        engine::log("GameData: a gift of " + std::to_string(mPendingGift) +
                    " diamonds was still uncollected; it is paid now");
        mData.mDiamond = addDiamonds(mData.mDiamond, mPendingGift);
    }
    mPendingGift = diamonds;
}

engine::StoreProblem GameData::saveProblem() const {
    const engine::StoreProblem kept = store().problem();
    if (kept != engine::StoreProblem::None) return kept;
    // mSaveProblem keeps its last value after a successful save, so it counts only while
    // mSaveFailing is set.
    return mSaveFailing ? mSaveProblem : engine::StoreProblem::None;
}

void GameData::initData() {
    reset();
    // Set before the read, so saving is allowed even if the read fails; mReadFailed then makes
    // saveData fetch the old text first.
    mLoaded = true;
    loadPendingGift();
    std::optional<std::string> text;
    if (!store().read(kDataKey, text)) {
        mReadFailed = true;
        engine::log(
            "GameData: the saved record cannot be read; starting with a fresh one and "
            "keeping the stored one until it can be copied aside");
        return;
    }
    if (!text || text->empty()) return;

    // A text that is not kept exactly as stored is copied aside before any save replaces it.
    auto keepAside = [this, &text](const std::string& what, const std::string& outcome) {
        // Holds the raw text, not the repaired one. It is set before the copy is tried, so after a
        // failed copy saveData finds it and tries again.
        mPendingBackup = *text;
        std::string key;
        std::string backupError;
        if (storeBackup(key, backupError)) {
            engine::log("GameData: the saved record " + what + "; copied it to \"" + key +
                        "\" and " + outcome);
            return;
        }
        engine::log("GameData: the saved record " + what + "; " + outcome +
                    ". It could not be copied aside yet (" + backupError +
                    "), so it stays under \"data\" until it can");
    };
    // A stray byte that is not UTF-8 (an edited file) would make the whole text unparsable:
    // it is read as U+FFFD, so the other members survive and the name rules mend the name.
    std::size_t badBytes = 0;
    const std::string readable =
        engine::utf8::isValid(*text) ? *text : engine::utf8::repaired(*text, &badBytes);
    engine::JsonParse parsed = engine::parseJson(readable);
    // Read into a separate record, so that a text rejected halfway leaves mData at its fresh
    // defaults.
    MyData loaded;
    RecordReport report;
    if (badBytes > 0) {
        report.problems.push_back(std::to_string(badBytes) +
                                  " bytes are not UTF-8; each is read as U+FFFD");
        report.altered = true;
    }
    if (parsed.ok() && readRecord(*parsed.value, loaded, report)) {
        // Each member is read on its own: the good ones are kept whatever the others hold.
        logReport(report);
        mData = std::move(loaded);
        if (report.altered)
            keepAside("had values that could not be kept as stored", "kept every other member");
        return;
    }
    // When the JSON parsed but the record was rejected, there is no parser error and the reason
    // comes from the report's problems alone, joined with semicolons.
    std::string error = parsed.ok() ? std::string() : parsed.error;
    for (const auto& problem : report.problems)
        error += (error.empty() ? "" : "; ") + problem;
    keepAside("is unreadable (" + error + ")", "started with a fresh one");
}

// Needs mPendingBackup to hold a text. On success it gives the key of the copy and clears
// mPendingBackup; on failure it leaves the text there for the next try.
bool GameData::storeBackup(std::string& key, std::string& error) {
    // The same text copied at an earlier start (before any save replaced it) is not copied
    // again: every start reads it until the first save.
    for (const auto& existing : store().keys()) {
        if (existing.rfind(kBackupPrefix, 0) == 0 && store().get(existing) == mPendingBackup) {
            key = existing;
            mPendingBackup.reset();
            return true;
        }
    }
    const std::string base = kBackupPrefix + engine::utcStamp();
    key = base;
    // A key already in use holds another text and must not be overwritten, so a number is added
    // until one is free: base, then base-2, then base-3.
    for (int n = 2; store().get(key); ++n)
        key = base + "-" + std::to_string(n);
    if (!store().trySet(key, *mPendingBackup, error)) return false;
    mPendingBackup.reset();
    return true;
}

// Logs only the first of a row of failures, so repeated saves into a failing store do not flood
// the log. A failure without a known cause is stored as CannotWrite, which keeps saveProblem from
// answering None while saving fails.
void GameData::saveFailed(engine::StoreProblem problem, const std::string& error) {
    if (!mSaveFailing)
        engine::log("GameData: cannot save the record (" + error +
                    "); it is kept in memory and saved at the next chance");
    mSaveFailing = true;
    mSaveProblem =
        problem == engine::StoreProblem::None ? engine::StoreProblem::CannotWrite : problem;
}

bool GameData::saveData() {
    if (!mLoaded) {
        // Writing the initial record now would replace the player's stored one.
        engine::log("GameData: save before the record was loaded; nothing written");
        return false;
    }
    std::string error;
    if (mReadFailed) {
        std::optional<std::string> text;
        // The load started from a fresh record without seeing the stored one, so that text has to
        // be fetched before it may be replaced. If it still cannot be read, the save stops here
        // and the stored text stays untouched.
        if (!store().read(kDataKey, text)) {
            saveFailed(engine::StoreProblem::CannotWrite, "the stored record still cannot be read");
            return false;
        }
        mReadFailed = false;
        // An absent or empty text has nothing worth copying, and the save goes straight on.
        if (text && !text->empty()) mPendingBackup = std::move(text);
    }
    if (mPendingBackup) {
        std::string key;
        if (!storeBackup(key, error)) {
            saveFailed(store().lastWriteProblem(),
                       "the old record could not be copied aside: " + error);
            return false;
        }
        engine::log("GameData: copied the stored record that was not loaded to \"" + key +
                    "\" before saving over it");
    }
    // The record and the gift change together: a gift is never both paid and still pending.
    std::vector<engine::KeyValueStore::Write> writes{{kDataKey, engine::dumpJson(toJson(mData))}};
    // The gift's key is touched only when its amount changed; a write without a value removes the
    // key.
    if (mPendingGift != mStoredGift) {
        writes.push_back(
            {PendingGift::kKey, mPendingGift > 0
                                    ? std::optional<std::string>(PendingGift::toText(mPendingGift))
                                    : std::nullopt});
    }
    if (!store().tryWriteAll(writes, error)) {
        // Keeps this exact batch for retryUnsaved, with the gift amount that belongs to it, since
        // both the record and the gift may change before the retry.
        mUnsaved = std::move(writes);
        mUnsavedGift = mPendingGift;
        saveFailed(store().lastWriteProblem(), error);
        return false;
    }
    // Memory and store now agree on the gift, and an older refused batch is dropped because
    // writing it later would bring back old data.
    mStoredGift = mPendingGift;
    mUnsaved.reset();
    if (!store().keepsChanges()) {
        // Written into a store that lives only as long as this run: not kept.
        saveFailed(store().problem(),
                   std::string("progress is not kept: ") + engine::describe(store().problem()));
        return false;
    }
    if (mSaveFailing) engine::log("GameData: the record is saved again");
    mSaveFailing = false;
    return true;
}

bool GameData::retryUnsaved() {
    // Without a kept batch there is nothing to write again, yet the answer can still be false: a
    // failed backup, a failed name write or a store that lasts only for this run sets mSaveFailing
    // without keeping a batch.
    if (!mUnsaved) return !mSaveFailing;
    std::string error;
    if (!store().tryWriteAll(*mUnsaved, error)) {
        engine::log("GameData: the last save still cannot be written (" + error +
                    "); the changes since the save before it are lost");
        return false;
    }
    // The store now holds the gift of the kept batch, which may differ from mPendingGift by now.
    mStoredGift = mUnsavedGift;
    mUnsaved.reset();
    if (store().keepsChanges()) {
        engine::log("GameData: the save that failed is written now");
        mSaveFailing = false;
    }
    return !mSaveFailing;
}

// Saves the whole record and the gift with it. A collector that clears the pending gift before
// calling this gets the payment and the removal written in one batch.
void GameData::setDiamond(int diamond) {
    mData.mDiamond = diamond;
    saveData();
}

void GameData::setUserName(const std::string& n) {
    mData.mName = n;
    std::string error;
    // Success does not clear an earlier failure, because the record itself is still unsaved.
    if (!store().trySet(kNameKey, n, error))
        saveFailed(store().lastWriteProblem(), "the name: " + error);
}

float GameData::getMaxScore(int mode) const {
    if (!validMode(mode)) {
        engine::log("GameData: no best score for mode " + std::to_string(mode) + "; reading 0");
        return 0.0f;
    }
    return mData.mMaxScores[static_cast<std::size_t>(mode - 1)];
}

void GameData::setMaxScore(int mode, float score) {
    if (!validMode(mode)) return callerError("no best score for mode " + std::to_string(mode));
    float& entry = mData.mMaxScores[static_cast<std::size_t>(mode - 1)];
    if (score > entry) entry = score;
}

void GameData::setSelectMode(int mode) {
    if (!validMode(mode)) return callerError("no mode " + std::to_string(mode));
    mData.mMode = mode;
}

void GameData::setSelectLevel(int level) {
    if (!validLevel(level)) return callerError("no level " + std::to_string(level));
    mData.mLevel = level;
}

float GameData::getLevelMaxScore(int level) const {
    if (level < 1) {
        engine::log("GameData: no level " + std::to_string(level) + "; reading 0");
        return 0.0f;
    }
    const auto i = static_cast<std::size_t>(level - 1);
    // The list reaches only as far as the highest level scored or loaded, so a level past its end
    // reads 0 and is not logged as an error.
    return i < mData.mLevelMaxScores.size() ? mData.mLevelMaxScores[i] : 0.0f;
}

void GameData::setLevelMaxScore(int level, float score) {
    if (!validLevel(level)) return callerError("no level " + std::to_string(level));
    auto& list = mData.mLevelMaxScores;
    const auto n = static_cast<std::size_t>(level);
    // With two entries stored, a score for level 5 grows the list to five and leaves levels 3 and
    // 4 at 0.
    if (list.size() < n) list.resize(n, 0.0f);
    if (score > list[n - 1]) list[n - 1] = score;
}

void GameData::setSelectSkinId(int skinId) {
    if (!validSkin(skinId)) return callerError("no skin " + std::to_string(skinId));
    mData.mSkinId = skinId;
    saveData();
}

// Stays in memory until the next save, unlike setSelectSkinId. When both change, setting the
// variant first lets the skin's save store the two together.
void GameData::setSelectSkinIndex(int skinIndex) {
    if (skinIndex < 0 || skinIndex > GameConfig::kSkinOneVariants)
        return callerError("no variant " + std::to_string(skinIndex) + " of skin 1");
    mData.mSkinIndex = skinIndex;
}

bool GameData::getIsSkinUnlock(int skinId) const {
    if (!validSkin(skinId)) {
        engine::log("GameData: no skin " + std::to_string(skinId) + "; reading it as locked");
        return false;
    }
    const auto i = static_cast<std::size_t>(skinId - 1);
    if (i < mData.mIsSkinUnlocks.size()) return mData.mIsSkinUnlocks[i];
    // A list too short for this skin gives the same answer that growing it would store: skin 1
    // unlocked, the others locked.
    return skinId < 2;
}

void GameData::setIsSkinUnlock(int skinId, bool state) {
    if (!validSkin(skinId)) return callerError("no skin " + std::to_string(skinId));
    auto& list = mData.mIsSkinUnlocks;
    // Skin 1 is owned from the start; the others wait for their task.
    while (list.size() < static_cast<std::size_t>(skinId))
        list.push_back(list.empty());
    list[static_cast<std::size_t>(skinId - 1)] = state;
}

}  // namespace game

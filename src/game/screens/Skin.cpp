/*
 * Runs the skin collection: awake builds the tiles, init brings them and the detail panel in line
 * with the record, and clicks equip, preview or unlock. awake gives the tiles only their id, place
 * and listener, so init has to run before they show real lock and selection marks. mSelectId is
 * the tile last clicked and drives the detail panel, while the record holds the skin in use; the
 * two differ while a locked skin is looked at. Coin and advert unlocks end alike: onSkinUnlock,
 * onSkinUse, then the popup.
 */
#include "game/screens/Skin.h"

#include <cmath>
#include <cstdint>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/GameMode.h"
#include "game/data/Texts.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/SkinGetTip.h"
#include "game/screens/SkinItem.h"
#include "game/screens/UIManager.h"
#include "game/screens/VideoReward.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {

// The three groups do not overlap and cover each id from 2 up. Id 1 is in none of them, so no
// unlock node is shown for it.
bool isTaskSkin(int id) {
    return id >= 2 && id <= 12;
}
bool isAdSkin(int id) {
    return id >= 13 && id <= 24;
}
bool isCoinSkin(int id) {
    return id >= 25;
}

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

Skin::Skin()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void Skin::awake() {
    applyTexts();
    if (!scrollView || !scrollView->content) return;
    const float a = scrollView->viewportSize.x / static_cast<float>(kColumns);
    for (int k = 0; k < GameConfig::kSkinCount; ++k) {
        engine::GameObject* o = scene().instantiate(itemTemplate, scrollView->content);
        SkinItem* item = o ? o->getComponent<SkinItem>() : nullptr;
        if (!item) {
            scene().destroy(o);
            // Stopping here instead of skipping one tile keeps skins[id - 1] the tile of skin id,
            // which onSkinUse and onSkinUnlock index by.
            break;
        }
        // Positions are the centres of square cells, with rows going down from the top. With a
        // viewport 500 wide, a is 100, and k = 7 falls in column 2 of row 1, at x = 50 + 200 = 250
        // and y = -50 - 100 = -150.
        o->transform().localPosition = {
            a * 0.5f + a * static_cast<float>(k % kColumns),
            -a * 0.5f - a * std::floor(static_cast<float>(k / kColumns)), 0.0f};
        item->setId(k + 1);
        item->setClickListener([this](int id) { onClickSkin(id); });
        skins.push_back(item);
    }
}

void Skin::applyTexts() {
    if (unlockTitle) unlockTitle->text = Texts::current().skin_unlockTitle;
    if (haveDesc) haveDesc->text = Texts::current().skin_haveDesc;
    if (taskAdDesc) taskAdDesc->text = Texts::current().skin_adDesc;
    if (taskAdBtnText) taskAdBtnText->text = Texts::current().skin_adGetText;
}

// Rereads the selection, so a locked skin that was only looked at on the last visit is no longer
// the chosen one.
void Skin::init() {
    mSelectId = mGameData->getSelectSkinId();
    for (SkinItem* item : skins) {
        const int id = item->getId();
        bool unlocked = mGameData->getIsSkinUnlock(id);
        // A task done since the last visit unlocks quietly; the next save stores it.
        if (!unlocked && isTaskSkin(id) &&
            getTaskProgress(id) >= mGameConfig->getSkinTaskTotal(id)) {
            mGameData->setIsSkinUnlock(id, true);
            unlocked = true;
        }
        item->setIsUnlock(unlocked);
        item->setIsSelect(id == mSelectId);
        item->resetShow();
    }
    setTaskShow(mSelectId, mGameData->getIsSkinUnlock(mSelectId));
    if (animator && animator->findState(kAppearState)) animator->play(kAppearState);
}

// Skins that share a case count the same statistic and differ only by their total. The two scores
// are cut differently: a best score of 99.6 counts as 99 for skins 7 and 8, but as 100 for skins
// 10 to 12. Ids without a task give 0.
int Skin::getTaskProgress(int skinId) const {
    switch (skinId) {
        case 2:
        case 3:
        case 4:
        case 5:
            return mGameData->getClassicWinCount();
        case 6:
            return mGameData->getClearCount();
        case 7:
        case 8:
            return static_cast<int>(std::floor(mGameData->getMaxScore(toNumber(GameMode::Clear))));
        case 9:
            return mGameData->getLevelCount();
        case 10:
        case 11:
        case 12:
            return engine::roundToInt(mGameData->getMaxScore(toNumber(GameMode::Level)));
        default:
            return 0;
    }
}

// Shows at most one of the four nodes: owned, task, advert or coin. The texts below are chosen by
// id alone, so they are also filled in for a skin that is already unlocked.
void Skin::setTaskShow(int skinId, bool isUnlock) {
    if (taskShow)
        taskShow->sprite = scene().resources().sprite(mGameConfig->getSkinFileName(skinId, 0));
    show(haveNode, isUnlock);
    show(taskNode, !isUnlock && isTaskSkin(skinId));
    show(taskAdNode, !isUnlock && isAdSkin(skinId));
    show(taskCoinNode, !isUnlock && isCoinSkin(skinId));

    const int total = mGameConfig->getSkinTaskTotal(skinId);
    const int progress = getTaskProgress(skinId);
    // Skins 7 and 8 ask for a best score, which is shown as a line of text in place of the
    // progress bar.
    if (isTaskSkin(skinId) && skinId != 7 && skinId != 8) {
        const std::string* pattern = &Texts::current().skin_taskDesc1;
        if (skinId == 6) pattern = &Texts::current().skin_taskDesc2;
        if (skinId == 9) pattern = &Texts::current().skin_taskDesc4;
        if (skinId >= 10) pattern = &Texts::current().skin_taskDesc5;
        if (taskMaxScore) taskMaxScore->gameObject().setActive(false);
        if (taskBar) taskBar->gameObject().setActive(true);
        if (taskDesc) taskDesc->text = engine::format(*pattern, total);
        if (taskProgress) taskProgress->text = engine::format("{0}/{1}", progress, total);
        // The casts keep the fraction: 3 of 10 fills 0.3 of the bar, where integer division would
        // give 0.
        if (taskBar) taskBar->setFill(static_cast<float>(progress) / static_cast<float>(total));
    } else if (skinId == 7 || skinId == 8) {
        if (taskMaxScore) taskMaxScore->gameObject().setActive(true);
        if (taskBar) taskBar->gameObject().setActive(false);
        if (taskDesc) taskDesc->text = engine::format(Texts::current().skin_taskDesc3, total);
        if (taskMaxScore)
            taskMaxScore->text = engine::format(Texts::current().skin_taskCurDesc1, progress);
    } else if (isCoinSkin(skinId)) {
        if (taskCoinDesc)
            taskCoinDesc->text = engine::format(Texts::current().skin_costDesc, total);
        if (taskCoinNum) taskCoinNum->text = engine::toDecimal(static_cast<std::int64_t>(total));
    }
}

// An unlocked skin is put on at once and a locked advert skin starts its advert straight from the
// click. Locked task and diamond skins only show their details.
void Skin::onClickSkin(int skinId) {
    mSelectId = skinId;
    const bool unlocked = mGameData->getIsSkinUnlock(skinId);
    setTaskShow(skinId, unlocked);
    if (unlocked) {
        onSkinUse(skinId);
    } else if (isAdSkin(skinId)) {
        onBtnUnlockSkinByAd();
    }
}

void Skin::onSkinUse(int skinId) {
    // Read before the record is overwritten below, because the old tile still has to lose its
    // mark.
    const int current = mGameData->getSelectSkinId();
    if (skinId == current) return;
    // The record's id may have no tile when awake built fewer than planned, so the index is
    // checked first.
    if (current >= 1 && static_cast<std::size_t>(current) <= skins.size()) {
        SkinItem* old = skins[static_cast<std::size_t>(current - 1)];
        old->setIsSelect(false);
        old->resetShow();
    }
    mGameData->mData.mSkinId = skinId;
    mGameData->saveData();
    if (skinId >= 1 && static_cast<std::size_t>(skinId) <= skins.size()) {
        SkinItem* item = skins[static_cast<std::size_t>(skinId - 1)];
        item->setIsSelect(true);
        item->resetShow();
    }
}

// Makes no saveData call itself. Both callers go on to onSkinUse, which saves when the skin in use
// changes.
void Skin::onSkinUnlock(int skinId) {
    mGameData->setIsSkinUnlock(skinId, true);
    if (skinId >= 1 && static_cast<std::size_t>(skinId) <= skins.size()) {
        SkinItem* item = skins[static_cast<std::size_t>(skinId - 1)];
        item->setIsUnlock(true);
        item->resetShow();
    }
    setTaskShow(skinId, true);
}

void Skin::onBtnUnlockSkinByCoin() {
    const int id = mSelectId;
    if (!isCoinSkin(id) || mGameData->getIsSkinUnlock(id)) return;
    // For diamond skins the task total is the price.
    const int price = mGameConfig->getSkinTaskTotal(id);
    // Too few diamonds opens the store and charges nothing; a balance equal to the price is enough
    // and leaves 0.
    if (mGameData->mData.mDiamond < price) {
        onDiamondStore();
        return;
    }
    mGameData->mData.mDiamond -= price;
    mGameData->saveData();
    if (uiMgr) uiMgr->setDiamond(mGameData->mData.mDiamond);
    onSkinUnlock(id);
    onSkinUse(id);
    onSkinGetTip(id);
}

void Skin::onBtnUnlockSkinByAd() {
    // The reward belongs to the skin the advert was asked for, whatever tile is clicked while
    // it plays; only advert skins are given for an advert.
    const int id = mSelectId;
    if (!isAdSkin(id) || mGameData->getIsSkinUnlock(id)) return;
    mAdSkinId = id;
    mSdkMgr->playRewardVideoAd([this, id](int code) {
        // Clears only its own mark: a request for another skin made in the meantime has put its id
        // here, and that one must stay.
        if (mAdSkinId == id) mAdSkinId = 0;
        // Only code 1 pays. The lock is tested again because the skin may have been unlocked
        // between the request and this call.
        if (code != 1 || mGameData->getIsSkinUnlock(id)) return;
        onSkinUnlock(id);
        onSkinUse(id);
        onSkinGetTip(id);
    });
}

// This advert pays diamonds and is not tied to a skin, so mAdSkinId is left alone.
void Skin::onBtnAd() {
    mSdkMgr->playRewardVideoAd([this](int code) {
        if (code != 1) return;
        payVideoReward(*mGameData, *mGameConfig, uiMgr, effect);
        if (audioPlayer) audioPlayer->playGold1();
    });
}

// Goes by the node setTaskShow last made active, so a locked task skin, which offers nothing to
// buy or watch, closes the collection.
void Skin::onKeyEnter() {
    if (taskCoinNode && taskCoinNode->activeSelf()) {
        onBtnUnlockSkinByCoin();
    } else if (taskAdNode && taskAdNode->activeSelf()) {
        onBtnUnlockSkinByAd();
    } else {
        onBtnClose();
    }
}

void Skin::onBtnClose() {
    onClose();
}

void Skin::onClose() {
    gameObject().setActive(false);
    if (!cover) return;
    cover->gameObject().setActive(true);
    cover->init();
}

void Skin::onSkinGetTip(int skinId) {
    if (!skinGetTip) return;
    skinGetTip->gameObject().setActive(true);
    skinGetTip->init(skinId);
}

void Skin::onDiamondStore() {
    if (diamondStore) diamondStore->gameObject().setActive(true);
}

}  // namespace game

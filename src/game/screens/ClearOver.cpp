#include "game/screens/ClearOver.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
}  // namespace

ClearOver::ClearOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void ClearOver::awake() {
    applyTexts();
}

void ClearOver::applyTexts() {
    setText(title, Texts::current().clearOver_title);
    setText(desc, Texts::current().clearOver_desc);
    setText(btnCloseText, Texts::current().result_btnClose);
}

void ClearOver::init() {
    if (scoreBarHander)
        scoreBarHander->color =
            mGameConfig->getSkinColor(mGameData->mData.mSkinId, mGameData->mData.mSkinIndex);
}

void ClearOver::setUserName(const std::string& n) {
    setText(userName, n);
}

void ClearOver::setUserSkin(int skinId, int skinIndex) {
    if (userSkin)
        userSkin->sprite =
            scene().resources().sprite(mGameConfig->getSkinFileName(skinId, skinIndex));
}

void ClearOver::setScore(float score) {
    mScore = score;
    setText(scoreText, percentText(score));
    if (scoreBar) scoreBar->setFill(score / 100.0f);
}

void ClearOver::onBtnClose() {
    mSdkMgr->playNativeAd(0);
    gameObject().setActive(false);
    if (!diamondGift) {
        engine::log("ClearOver: no diamond gift to open");
        return;
    }
    diamondGift->gameObject().setActive(true);
    diamondGift->setDiamond(giftForScore(mScore));
}

}  // namespace game

#include "game/screens/LevelOver.h"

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

LevelOver::LevelOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void LevelOver::awake() {
    applyTexts();
}

void LevelOver::applyTexts() {
    setText(title, Texts::current().levelOver_title);
    setText(rankTitle, Texts::current().levelOver_rankTitle);
    setText(desc, Texts::current().levelOver_desc);
    setText(btnCloseText, Texts::current().result_btnClose);
}

void LevelOver::setRank(int rank) {
    mRank = rank;
    setText(userRank, engine::toDecimal(static_cast<std::int64_t>(rank)));
}

void LevelOver::setUserName(const std::string& n) {
    setText(userName, n);
}

void LevelOver::setUserSkin(int skinId, int skinIndex) {
    if (userSkin)
        userSkin->sprite =
            scene().resources().sprite(mGameConfig->getSkinFileName(skinId, skinIndex));
}

void LevelOver::setScore(float score) {
    setText(scoreText, percentText(score));
    if (scoreBar) scoreBar->setFill(score / 100.0f);
}

void LevelOver::onBtnClose() {
    mSdkMgr->playNativeAd(0);
    gameObject().setActive(false);
    if (!diamondGift) {
        engine::log("LevelOver: no diamond gift to open");
        return;
    }
    diamondGift->gameObject().setActive(true);
    diamondGift->setDiamond(giftForRank(mRank));
}

}  // namespace game

#include "game/screens/ClassicOver.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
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

ClassicOver::ClassicOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()),
      mSdkMgr(&SdkManager::getInstance()) {}

void ClassicOver::awake() {
    applyTexts();
}

void ClassicOver::applyTexts() {
    setText(title, Texts::current().classicOver_title);
    setText(rankTitle, Texts::current().classicOver_rankTitle);
    setText(btnCloseText, Texts::current().result_btnClose);
}

void ClassicOver::setUserSkin(int userSkinId, int userSkinIndex) {
    if (userSkin)
        userSkin->sprite =
            scene().resources().sprite(mGameConfig->getSkinFileName(userSkinId, userSkinIndex));
}

void ClassicOver::setPlayers(const std::array<std::string, 3>& names,
                             const std::array<int, 3>& skinIds,
                             const std::array<int, 3>& skinIndexs) {
    for (std::size_t i = 0; i < 3; ++i) {
        setText(playerNames[i], names[i]);
        if (playerSkins[i])
            playerSkins[i]->sprite =
                scene().resources().sprite(mGameConfig->getSkinFileName(skinIds[i], skinIndexs[i]));
    }
}

void ClassicOver::setRank(int rank) {
    mRank = rank;
    setText(userRank, engine::toDecimal(static_cast<std::int64_t>(rank)));
}

void ClassicOver::onBtnClose() {
    mSdkMgr->playNativeAd(0);
    gameObject().setActive(false);
    if (!diamondGift) {
        engine::log("ClassicOver: no diamond gift to open");
        return;
    }
    diamondGift->gameObject().setActive(true);
    diamondGift->setDiamond(giftForRank(mRank));
}

}  // namespace game

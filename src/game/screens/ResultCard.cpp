#include "game/screens/ResultCard.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/Texts.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/ResultMath.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {
void setText(engine::Text* label, const std::string& s) {
    if (label) label->text = s;
}
}  // namespace

void ResultCard::applyTexts(const std::string& titleText) const {
    setText(title, titleText);
    setText(btnCloseText, Texts::current().result_btnClose);
}

void ResultCard::setUserName(const std::string& name) const {
    setText(userName, name);
}

void ResultCard::setUserSkin(engine::Resources& resources, int skinId, int skinIndex) const {
    if (userSkin)
        userSkin->sprite =
            resources.sprite(GameConfig::getInstance().getSkinFileName(skinId, skinIndex));
}

void ResultCard::setScore(float score) const {
    setText(scoreText, percentText(score));
    if (scoreBar) scoreBar->setFill(score / 100.0f);
}

void ResultCard::closeToGift(engine::GameObject& screen, std::string_view screenName,
                             int gift) const {
    SdkManager::getInstance().playNativeAd(0);
    screen.setActive(false);
    if (!diamondGift) {
        engine::log(std::string(screenName) + ": no diamond gift to open");
        return;
    }
    diamondGift->gameObject().setActive(true);
    diamondGift->setDiamond(gift);
}

}  // namespace game

/*
 * Shows the outcome of a clear-mode match through the shared card, plus a description and a tinted
 * bar handle. setScore() must come before onBtnClose(), because the gift is computed from the
 * score kept there and would otherwise be based on 0.
 */
#include "game/screens/ClearOver.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/screens/ResultMath.h"

namespace game {

namespace {
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
}  // namespace

ClearOver::ClearOver()
    : mGameData(&GameData::getInstance()),
      mGameConfig(&GameConfig::getInstance()) {}

void ClearOver::awake() {
    applyTexts();
}

void ClearOver::applyTexts() {
    card.applyTexts(Texts::current().clearOver_title);
    setText(desc, Texts::current().clearOver_desc);
}

void ClearOver::init() {
    // The colour comes from the skin held in GameData, not from the ids given to setUserSkin(), so
    // the two differ if the caller passes another skin.
    if (scoreBarHander)
        scoreBarHander->color =
            mGameConfig->getSkinColor(mGameData->mData.mSkinId, mGameData->mData.mSkinIndex);
}

void ClearOver::setUserName(const std::string& n) {
    card.setUserName(n);
}

void ClearOver::setUserSkin(int skinId, int skinIndex) {
    card.setUserSkin(scene().resources(), skinId, skinIndex);
}

void ClearOver::setScore(float score) {
    mScore = score;
    card.setScore(score);
}

void ClearOver::onBtnClose() {
    card.closeToGift(gameObject(), "ClearOver", resultGift(GameMode::Clear, 0, mScore));
}

}  // namespace game

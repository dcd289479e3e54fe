/*
 * Passes the result's values on to its ResultCard and fills its own labels. The rank is also kept,
 * because onBtnClose works out the gift from it, so setRank must come before closing.
 */
#include "game/screens/LevelOver.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/screens/ResultMath.h"

namespace game {

namespace {
// A label that was not set is skipped, so the panel works without it.
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}

}  // namespace

void LevelOver::awake() {
    applyTexts();
}

void LevelOver::applyTexts() {
    card.applyTexts(Texts::current().levelOver_title);
    setText(rankTitle, Texts::current().levelOver_rankTitle);
    setText(desc, Texts::current().levelOver_desc);
}

void LevelOver::setRank(int rank) {
    mRank = rank;
    setText(userRank, engine::toDecimal(static_cast<std::int64_t>(rank)));
    card.setRank(rank);
}

void LevelOver::setUserName(const std::string& n) {
    card.setUserName(n);
}

void LevelOver::setUserSkin(int skinId, int skinIndex) {
    card.setUserSkin(scene().resources(), skinId, skinIndex);
}

void LevelOver::setScore(float score) {
    card.setScore(score);
}

void LevelOver::onBtnClose() {
    // The score is not stored here, so a fixed 0 is passed and only the rank varies between calls.
    card.closeToGift(gameObject(), "LevelOver", resultGift(GameMode::Level, mRank, 0.0f));
}

}  // namespace game

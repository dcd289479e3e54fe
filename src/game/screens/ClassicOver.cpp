/*
 * Fills the result screen of a classic match and closes it into the gift. The setters write into
 * the labels and pictures and pass the hero's part on to card, while setRank() also keeps the
 * rank, so it has to run before onBtnClose() works out the gift from it. Fixed texts come from
 * applyTexts(), on awake and again on a language change.
 */
#include "game/screens/ClassicOver.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/Texts.h"
#include "game/screens/ResultMath.h"

namespace game {

namespace {
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}

}  // namespace

ClassicOver::ClassicOver()
    : mGameConfig(&GameConfig::getInstance()) {}

void ClassicOver::awake() {
    applyTexts();
}

void ClassicOver::applyTexts() {
    card.applyTexts(Texts::current().classicOver_title);
    setText(rankTitle, Texts::current().classicOver_rankTitle);
}

void ClassicOver::setUserSkin(int userSkinId, int userSkinIndex) {
    card.setUserSkin(scene().resources(), userSkinId, userSkinIndex);
}

void ClassicOver::setPlayers(const std::array<std::string, 3>& names,
                             const std::array<int, 3>& skinIds,
                             const std::array<int, 3>& skinIndexs) {
    for (std::size_t i = 0; i < 3; ++i) {
        // The three arrays run in parallel: entry i of each describes the same player.
        setText(playerNames[i], names[i]);
        if (playerSkins[i])
            playerSkins[i]->sprite =
                scene().resources().sprite(mGameConfig->getSkinFileName(skinIds[i], skinIndexs[i]));
    }
}

void ClassicOver::setRank(int rank) {
    mRank = rank;
    setText(userRank, engine::toDecimal(static_cast<std::int64_t>(rank)));
    card.setRank(rank);
}

void ClassicOver::onBtnClose() {
    card.closeToGift(gameObject(), "ClassicOver", resultGift(GameMode::Classic, mRank, 0.0f));
}

}  // namespace game

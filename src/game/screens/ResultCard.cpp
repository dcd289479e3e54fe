/*
 * Fills a result screen's widgets and keeps the derived ones consistent. applyTexts, setScore,
 * setRank and setPreviousBest each end in explain, which rebuilds the subtitle and the new-best
 * mark from the stored fields, so they can be called in any order. closeToGift ends the card's use
 * by hiding the screen and handing the amount to the gift panel.
 */
#include "game/screens/ResultCard.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/Palette.h"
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

void ResultCard::applyTexts(const std::string& titleText) {
    setText(title, titleText);
    setText(btnCloseText, Texts::current().result_btnClose);
    setText(bestText, Texts::current().result_newBest);
    explain();
}

void ResultCard::setUserName(const std::string& name) const {
    setText(userName, name);
}

void ResultCard::setUserSkin(engine::Resources& resources, int skinId, int skinIndex) const {
    if (userSkin)
        userSkin->sprite =
            resources.sprite(GameConfig::getInstance().getSkinFileName(skinId, skinIndex));
}

void ResultCard::setScore(float score) {
    mScore = score;
    setText(scoreText, percentText(score));
    // The score is in percent while the bar takes a share of one: 62.5 fills it to 0.625.
    if (scoreBar) scoreBar->setFill(score / 100.0f);
    explain();
}

void ResultCard::setRank(int rank) {
    mRank = rank;
    const bool podium = rank >= 1 && rank <= 3;
    if (trophy) {
        trophy->gameObject().setActive(podium);
        // The podium test keeps this index within 0 to 2. Rank 0, the value before any setRank, is
        // off the podium too and would show the badge.
        if (podium) trophy->color = kit::kPodiumTints[static_cast<std::size_t>(rank - 1)];
    }
    if (badge) badge->setActive(!podium);
    explain();
}

void ResultCard::setPreviousBest(std::optional<float> best) {
    mPreviousBest = best;
    explain();
}

void ResultCard::explain() const {
    setText(subtitle, resultSubtitle(Texts::current(), mode, mRank, mScore));
    // The classic mode keeps places, not a best share.
    if (bestMark)
        bestMark->setActive(mode != GameMode::Classic && isNewBest(mScore, mPreviousBest));
}

void ResultCard::closeToGift(engine::GameObject& screen, std::string_view screenName,
                             int gift) const {
    SdkManager::getInstance().playNativeAd(0);
    // Hidden before the null check, so the screen closes even when the card has no gift panel
    // wired.
    screen.setActive(false);
    if (!diamondGift) {
        engine::log(std::string(screenName) + ": no diamond gift to open");
        return;
    }
    diamondGift->gameObject().setActive(true);
    diamondGift->setDiamond(gift);
}

}  // namespace game

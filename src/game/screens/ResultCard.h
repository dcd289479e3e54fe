#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameMode.h"

namespace engine {
class Bar;
class GameObject;
class Image;
class Resources;
class Text;
}  // namespace engine

namespace game {

class DiamondGift;

// What the three result screens have in common, held by each: the hero's picture and name, the
// percentage and its bar, the title and close captions, the line that says what happened, the
// new-best mark, the trophy of the place, and the way on to the gift. A widget a screen does not
// have stays null and is skipped.
struct ResultCard {
    explicit ResultCard(GameMode m) : mode(m) {}

    GameMode mode;  // which result this card explains
    DiamondGift* diamondGift = nullptr;
    engine::Image* userSkin = nullptr;
    engine::Text* userName = nullptr;
    engine::Bar* scoreBar = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* title = nullptr;
    engine::Text* btnCloseText = nullptr;    // caption of the close button
    engine::Text* subtitle = nullptr;        // under the title: what happened
    engine::GameObject* bestMark = nullptr;  // shown for a share better than the record's
    engine::Text* bestText = nullptr;
    engine::Image* trophy = nullptr;      // white, tinted gold, silver or bronze on the podium
    engine::GameObject* badge = nullptr;  // stands in for the trophy from fourth place on

    void applyTexts(const std::string& titleText);
    void setUserName(const std::string& name) const;
    void setUserSkin(engine::Resources& resources, int skinId, int skinIndex) const;
    // The percentage cut to hundredths, and the bar filled to it.
    void setScore(float score);
    void setRank(int rank);
    // What the record held before this result; none shows no mark.
    void setPreviousBest(std::optional<float> best);
    // The close button: the screen gives way to the gift worth `gift` diamonds.
    void closeToGift(engine::GameObject& screen, std::string_view screenName, int gift) const;

  private:
    // The subtitle and the mark follow whichever of rank, score and best was set last.
    void explain() const;

    int mRank = 0;
    float mScore = 0.0f;
    std::optional<float> mPreviousBest;
};

}  // namespace game

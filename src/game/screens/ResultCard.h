#pragma once

#include <string>
#include <string_view>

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
// percentage and its bar, the title and close captions, and the way on to the gift. A widget a
// screen does not have stays null and is skipped.
struct ResultCard {
    DiamondGift* diamondGift = nullptr;
    engine::Image* userSkin = nullptr;
    engine::Text* userName = nullptr;
    engine::Bar* scoreBar = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* title = nullptr;
    engine::Text* btnCloseText = nullptr;  // caption of the close button

    void applyTexts(const std::string& titleText) const;
    void setUserName(const std::string& name) const;
    void setUserSkin(engine::Resources& resources, int skinId, int skinIndex) const;
    // The percentage cut to hundredths, and the bar filled to it.
    void setScore(float score) const;
    // The close button: the screen gives way to the gift worth `gift` diamonds.
    void closeToGift(engine::GameObject& screen, std::string_view screenName, int gift) const;
};

}  // namespace game

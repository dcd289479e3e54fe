#include "game/hud/Guide.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"

namespace game {

Guide::Guide() : mGameConfig(&GameConfig::getInstance()) {}

void Guide::setName(const std::string& name) {
    if (playerName) playerName->text = name;
}

void Guide::setSkin(int skinId, int skinIndex) {
    const engine::Color c = mGameConfig->getSkinColor(skinId, skinIndex);
    if (playerName) playerName->color = c;
    if (!image) image = gameObject().getComponent<engine::Image>();
    if (image) image->color = c;
}

}  // namespace game

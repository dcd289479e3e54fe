/*
 * Dresses one marker: setName fits the text once and shares it with the rim and the backing's
 * width, setSkin derives every colour from the skin's, and lateUpdate undoes the marker's turn on
 * the backing.
 */
#include "game/hud/Guide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/LabelSpread.h"
#include "game/data/GameConfig.h"

namespace game {

Guide::Guide() : mGameConfig(&GameConfig::getInstance()) {}

void Guide::lateUpdate() {
    if (nameBg) nameBg->transform().localEulerAngles = -transform().localEulerAngles;
}

void Guide::setName(const std::string& name) {
    if (!playerName) return;
    playerName->text = fitLabel(name, playerName->fontSize, nameWidth);
    for (engine::Text* rim : nameRim) {
        if (rim) rim->text = playerName->text;
    }
    // The backing as wide as the name needs, so that a short name covers little of the
    // markers stacked beside it.
    if (nameBg) {
        // With the default limit of 136, a label estimated at 60 gets a backing of 74, and none is
        // wider than 150.
        nameBg->size.x = std::min(nameWidth + 14.0f,
                                  labelWidth(playerName->text, playerName->fontSize) + 14.0f);
    }
}

void Guide::setSkin(int skinId, int skinIndex) {
    const engine::Color c = mGameConfig->getSkinColor(skinId, skinIndex);
    if (playerName) playerName->color = c;
    if (!image) image = gameObject().getComponent<engine::Image>();
    if (image) image->color = c;
    // Weighted brightness picks the contrast: pure red gives 0.299, below 0.55, so it gets white
    // behind it; pure green gives 0.587 and gets black.
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const bool dark = luma < 0.55f;
    if (nameBg) {
        nameBg->color = dark ? engine::Color{1.0f, 1.0f, 1.0f, 0.8f}
                             : engine::Color{0.0f, 0.0f, 0.0f, 0.55f};
    }
    for (engine::Text* rim : nameRim) {
        if (rim) rim->color = dark ? engine::Color{1.0f, 1.0f, 1.0f, 0.95f}
                                   : engine::Color{0.0f, 0.0f, 0.0f, 0.85f};
    }
}

}  // namespace game

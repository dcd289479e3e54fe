#pragma once

#include "engine/Template.h"

namespace engine {
class Resources;
}

namespace game {

// The side of the hole's square collider at scale 1. Its half-diagonal (the reach that the
// swallowing rules compare) is 0.5, the radius of the dark body, so what is drawn inside the
// hole is what it can reach: a level-1 classic hole (scale 3) reaches 1.5, a level-20 hole
// (scale 22) reaches 11 and takes the largest building (14 x 14, reach 9.9) near its centre.
constexpr float kHoleBoxSize = 0.70710678f;

// A hole as the match controller instantiates it: the Hole component on the root, the scaled
// body "Show" (collider, skin picture, rim, dark body, arrow, crown, label).
engine::ObjectTemplate holeTemplate();
// The floating "+N" over the hero hole.
engine::ObjectTemplate addScoreTemplate();
// Both under their names "Hole" and "AddScore".
void registerHoleTemplates(engine::Resources& resources);

}  // namespace game

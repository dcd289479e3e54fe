#pragma once

#include "engine/Template.h"

namespace engine {
class Resources;
}

namespace game {

// One flying diamond of the Effect layer (canvas units), carrying Fly.
engine::ObjectTemplate flyDiamondTemplate();
// A floating tip of the HUD: GameTip with its label at height 0, so it rises to 200 and fades.
engine::ObjectTemplate gameTipTemplate();
// A diamond marker in the world that rises two units (AddDiamond).
engine::ObjectTemplate addDiamondTemplate();
// All three under their names "FlyDiamond", "GameTip" and "AddDiamond".
void registerEffectTemplates(engine::Resources& resources);

}  // namespace game

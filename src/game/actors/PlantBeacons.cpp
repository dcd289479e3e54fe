#include "game/actors/PlantBeacons.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Scene.h"
#include "game/match/Logic.h"
#include "game/match/PlantGuide.h"

namespace game {

void PlantBeacons::lateUpdate() {
    mSpots.clear();
    if (!logic || !columnMesh || !pinMesh || !columnMaterial || !pinMaterial) return;
    const bool ordinaryLevel = logic->isUpdateEnable() && logic->getMode() == GameMode::Level &&
                               !logic->isRewardLevel();
    const int all = logic->getAllMass();
    if (!ordinaryLevel || all <= 0) return;
    // The guide counts the standing plants as they fall: no walk over the field while many stand.
    const int standing = logic->plantGuide().standing();
    if (standing == 0 || static_cast<float>(standing) >= kShare * static_cast<float>(all)) return;
    // The patches follow the plants as they fall, read the way the hero's arrow reads them.
    const std::vector<PlantPatches::Patch>& patches = logic->plantPatches().standing();

    if (!logic->isFrozen()) mTime = std::fmod(mTime + scene().time().deltaTime, 2.0f);
    const float bob = 0.6f * std::sin(engine::kPi * mTime);
    const engine::Mat4 toWorld = logic->transform().worldMatrix();
    engine::Graphics& g = scene().graphics();
    for (const PlantPatches::Patch& p : patches) {
        engine::Vec3 at = p.sum / static_cast<float>(p.count);
        at.y = 0.0f;
        const engine::Vec3 w = engine::Vec3(toWorld * engine::Vec4(at, 1.0f));
        mSpots.push_back(w);
        g.drawMesh(columnMesh, columnMaterial.get(),
                   engine::trs(w + engine::Vec3(0, kColumnHeight * 0.5f, 0), engine::Vec3(0),
                               engine::Vec3(0.6f, kColumnHeight, 0.6f)));
        // The pin points down at the patch.
        g.drawMesh(pinMesh, pinMaterial.get(),
                   engine::trs(w + engine::Vec3(0, kColumnHeight + 1.3f + bob, 0),
                               engine::Vec3(180.0f, 0, 0), engine::Vec3(1.8f, 2.2f, 1.8f)));
    }
}

}  // namespace game

#include "game/actors/PlantBeacons.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Scene.h"
#include "game/match/Logic.h"
#include "game/match/PlantGuide.h"

namespace game {

namespace {
const engine::Mat4& columnShape() {
    static const engine::Mat4 shape =
        engine::trs(engine::Vec3(0.0f), engine::Vec3(0.0f),
                    engine::Vec3(0.6f, PlantBeacons::kColumnHeight, 0.6f));
    return shape;
}
// The pin points down at the patch.
const engine::Mat4& pinShape() {
    static const engine::Mat4 shape =
        engine::trs(engine::Vec3(0.0f), engine::Vec3(180.0f, 0, 0), engine::Vec3(1.8f, 2.2f, 1.8f));
    return shape;
}
}  // namespace

void PlantBeacons::forget() {
    mSpots.clear();
    mColumns.clear();
    mPins.clear();
    mSpotsOf = -1;
}

void PlantBeacons::lateUpdate() {
    if (!logic || !columnMesh || !pinMesh || !columnMaterial || !pinMaterial) {
        forget();
        return;
    }
    const bool ordinaryLevel = logic->isUpdateEnable() && logic->getMode() == GameMode::Level &&
                               !logic->isRewardLevel();
    const int all = logic->getAllMass();
    if (!ordinaryLevel || all <= 0) {
        forget();
        return;
    }
    // The guide counts the standing plants as they fall: no walk over the field while many stand.
    const int standing = logic->plantGuide().standing();
    if (standing == 0 || static_cast<float>(standing) >= kShare * static_cast<float>(all)) {
        forget();
        return;
    }
    // The patches follow the plants as they fall, read the way the hero's arrow reads them; the
    // spots move only when a plant fell.
    const engine::Mat4 toWorld = logic->transform().worldMatrix();
    if (standing != mSpotsOf || toWorld != mSpotsIn) {
        mSpotsOf = standing;
        mSpotsIn = toWorld;
        mSpots.clear();
        mColumns.clear();
        for (const PlantPatches::Patch& p : logic->plantPatches().standing()) {
            engine::Vec3 at = p.sum / static_cast<float>(p.count);
            at.y = 0.0f;
            const engine::Vec3 w = engine::Vec3(toWorld * engine::Vec4(at, 1.0f));
            mSpots.push_back(w);
            mColumns.push_back(
                engine::trsMoved(columnShape(), w + engine::Vec3(0, kColumnHeight * 0.5f, 0)));
        }
    }

    if (!logic->isFrozen()) mTime = std::fmod(mTime + scene().time().deltaTime, 2.0f);
    const float bob = 0.6f * std::sin(engine::kPi * mTime);
    mPins.resize(mSpots.size());
    for (size_t i = 0; i < mSpots.size(); ++i)
        mPins[i] = engine::trsMoved(pinShape(),
                                    mSpots[i] + engine::Vec3(0, kColumnHeight + 1.3f + bob, 0));
    // The columns are see-through and the pins are not: the renderer keeps the order within
    // each, so two batches draw what a column and a pin per patch did.
    engine::Graphics& g = scene().graphics();
    g.drawInstances(columnMesh, columnMaterial.get(), mColumns);
    g.drawInstances(pinMesh, pinMaterial.get(), mPins);
}

}  // namespace game

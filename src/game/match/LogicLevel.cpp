// The level mode's plant field as the match controller sees it: planting it with its fence
// ring, drawing it each frame, and the plants a hole swallows.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Hole.h"
#include "game/actors/PlantBeacons.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/match/LogicTurn.h"
#include "game/match/PlantGuide.h"

namespace game {

using engine::Vec3;

void Logic::initLevelMap() {
    const int n = mField.plant(mLevel, mGameConfig->getLevelMap(mLevel), mGrid, levelMeshes,
                               transform().worldPosition(), *mTools);
    mAllMass += n;  // one unit of mass per plant
    mRemineMass += n;
}

void Logic::initFences() {
    if (!fenceTemplate) {
        engine::log("no fence template; the field has no fence");
        return;
    }
    constexpr float kSegment = 5.8f;
    const float w = mGrid.mapSize.x + 6.0f, d = mGrid.mapSize.z + 6.0f;
    auto place = [this](Vec3 pos, const Vec3* euler, float stretch) {
        engine::GameObject* o = scene().instantiate(fenceTemplate, &gameObject());
        if (!o) return;
        o->transform().localPosition = pos;
        if (euler) o->transform().localEulerAngles = *euler;
        o->transform().localScale = {stretch / kSegment, 1.0f, 1.0f};
        mField.fences.push_back(o);
    };
    const int a = engine::floorToInt(w / kSegment);
    if (a > 0) {
        const float e = w / static_cast<float>(a);
        const Vec3 back(0.0f, 180.0f, 0.0f);
        for (int i = 0; i < a; ++i) {
            const float x = -w / 2.0f + e * (static_cast<float>(i) + 0.5f);
            place({x, 0.0f, -d / 2.0f}, nullptr, e);
            place({x, 0.0f, d / 2.0f}, &back, e);
        }
    }
    const int b = engine::floorToInt(d / kSegment);
    if (b > 0) {
        const float f = d / static_cast<float>(b);
        const Vec3 right(0.0f, -90.0f, 0.0f), left(0.0f, 90.0f, 0.0f);
        for (int i = 0; i < b; ++i) {
            const float z = -d / 2.0f + f * (static_cast<float>(i) + 0.5f);
            place({w / 2.0f, 0.0f, z}, &right, f);
            place({-w / 2.0f, 0.0f, z}, &left, f);
        }
    }
}

void Logic::drawLevel() {
    mField.draw(scene().graphics(), levelMeshes, levelMaterials, transform().worldPosition(),
                mFrozen ? 0.0f : 360.0f * scene().time().deltaTime);  // still while paused
}

void Logic::clearLevelBuild() {
    mField.clearPlants();
}

void Logic::clearFences() {
    for (engine::GameObject* o : mField.fences)
        scene().destroy(o);
    mField.fences.clear();
}

// On the plant field every standing plant strictly inside the hole's reach falls in, whatever its size.
void Logic::swallowPlants(Hole& h, const Turn& turn) {
    if (mField.cells.empty()) return;
    const bool hero = h.getId() == 0;
    const float x = turn.pos.x, z = turn.pos.z, r = turn.r;
    const MapGrid::Span span = mGrid.around(x, z, r);
    // The score level is held to its cap here too: the record in memory can be changed directly.
    const int exp =
        hero ? (mClock.isScoreBuff ? 2 : 1) + clampUpgradeLevel(mGameData->getScoreLevel()) : 1;
    const float r2 = r * r;
    for (int i = span.i0; i <= span.i1; ++i) {
        for (int j = span.j0; j <= span.j1; ++j) {
            // The cell's points, not its plants' records: a fallen plant's NaN is out of reach.
            const PlantCells::Cell cell = mField.cells.at(i, j);
            for (size_t k = 0; k < cell.plants.size(); ++k) {
                const float dx = cell.x[k] - x, dz = cell.z[k] - z;
                if (!(dx * dx + dz * dz < r2)) continue;
                LevelBuild* plant = cell.plants[k];
                if (!plant->isExit) continue;
                h.addExp(exp);
                if (hero && gameUI) gameUI->heroSwallowed(1);
                if (mIsRewardLevel) {
                    ++mLevelReward;
                    if (gameUI) {
                        gameUI->setReward(mLevelReward);
                        gameUI->playRewardAni();
                    }
                }
                mField.fell(*plant);
                --mRemineMass;
                if (hero) {
                    ++mCurMass;
                    if (gameUI && mAllMass > 0)
                        gameUI->setScore(static_cast<float>(mCurMass) /
                                         static_cast<float>(mAllMass));
                }
            }
        }
    }
}

engine::Mat4 Logic::screenView() const {
    if (!mainCamera) return engine::Mat4(0.0f);
    const engine::Vec2 screen = scene().screenSize();
    const float f = 1.0f / std::tan(mainCamera->fieldOfView * engine::kDeg2Rad * 0.5f);
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    engine::Mat4 scale(1.0f);
    scale[0][0] = f / aspect;
    scale[1][1] = f;
    return scale * mainCamera->viewMatrix();
}

void Logic::updatePlantGuide() {
    mPlantArrow = engine::Vec3(0.0f);
    mPilotAim = engine::Vec3(0.0f);
    const bool ordinaryLevel = mUpdateEnable && mMode == GameMode::Level && !mIsRewardLevel;
    if (ordinaryLevel && mAllMass > 0 && mainCamera && !holes.empty()) {
        // The guide follows the plants as they fall: no walk over the field each frame. A plant
        // on screen needs no arrow; the player sees it.
        const engine::Vec3 at = holes.front()->transform().localPosition;
        const PlantGuide& guide = plantGuide();
        float best = 0.0f;
        const bool inView = guide.anyInView(screenView(), transform().worldPosition());
        // A player ahead who sees the beacons over the last plants heads for the nearest to end
        // the level, in sight or not; the autopilot does the same rather than wander by the edge
        // of the view. Behind, it keeps growing first.
        const bool lastPlants = static_cast<float>(guide.standing()) <
                                PlantBeacons::kShare * static_cast<float>(mAllMass);
        const int heroExp = holes.front()->getAllExp();
        const bool ahead = std::all_of(holes.begin(), holes.end(),
                                       [heroExp](const Hole* h) { return h->getAllExp() <= heroExp; });
        const LevelBuild* nearest = !inView || (mAutopilot && lastPlants && ahead)
                                        ? guide.nearest(at, best)
                                        : nullptr;
        if (nearest && best >= 1e-8f) {
            const float d = std::sqrt(best);
            const engine::Vec3 dir{(nearest->position.x - at.x) / d, 0.0f,
                                   (nearest->position.z - at.z) / d};
            mPilotAim = dir;
            if (!inView) mPlantArrow = dir;
        }
    }
    if (gameUI) gameUI->setPlantGuide(mPlantArrow, mPlantArrow != engine::Vec3(0.0f));
}

}  // namespace game

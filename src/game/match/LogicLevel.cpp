// The level mode's plant field: its sections of jittered plants, the fence ring round it, the
// per-frame drawing by direct mesh submission, and the plants a hole swallows.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Hole.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/match/LogicTurn.h"

namespace game {

using engine::Vec3;

namespace {
const std::vector<LevelBuild*> kNoPlants;

struct DrawKind {
    Vec3 scale;
    Vec3 rotation;
    Vec3 offset;
};
const DrawKind kDrawKinds[4] = {
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(57.85181f, 73.242f, 2.216772f) * 0.25f,
     {90.0f, 0.0f, 0.0f},
     Vec3(-0.05827f, 5.4f, -0.0387f) * 0.25f},
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(1.0f) * 0.5f, {0.0f, 0.0f, 0.0f}, Vec3(0.0f, 0.75f, 0.0f) * 0.5f},
};

float spacingOf(int kind) {
    return kind == 4 ? 2.0f : 0.5f;
}
}  // namespace

const std::vector<LevelBuild*>& Logic::levelCell(int i, int j) const {
    if (i < 0 || j < 0 || i >= mMapGridL || j >= mMapGridW || mLevelBuilds.empty())
        return kNoPlants;
    return mLevelBuilds[static_cast<size_t>(i) * mMapGridW + j];
}

void Logic::initLevelMap() {
    const std::vector<int> kinds = mGameConfig->getLevelMap(mLevel);
    const int n = static_cast<int>(kinds.size());
    mLevelBuilds.assign(static_cast<size_t>(std::max(mMapGridL, 0)) * std::max(mMapGridW, 0), {});
    for (auto& list : mDrawBuild)
        list.clear();
    mPlants.clear();
    if (n == 0 || mMapGridSizeL <= 0.0f || mMapGridSizeW <= 0.0f) {
        engine::log("level " + std::to_string(mLevel) +
                    " has no plant kinds or no field; the field is empty");
        return;
    }
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const int rows = (n + cols - 1) / cols;
    const float depth = mMapSize.z / static_cast<float>(rows);

    // Every list points into mPlants: size it once so that no pointer moves.
    struct Section {
        int kind, nx, nz;
        float x0, z0, s;
    };
    std::vector<Section> sections;
    size_t total = 0;
    for (int i = 0; i < rows; ++i) {
        const int inRow = i < rows - 1 ? cols : n - cols * (rows - 1);
        const float width = mMapSize.x / static_cast<float>(inRow);
        for (int j = 0; j < inRow; ++j) {
            const int kind = kinds[static_cast<size_t>(cols * i + j)];
            const float s = spacingOf(kind);
            const int nx = std::max(engine::floorToInt(width / s), 0);
            const int nz = std::max(engine::floorToInt(depth / s), 0);
            const float x0 = mMapLeft + width * static_cast<float>(j) + width / 2.0f -
                             s * static_cast<float>(nx) / 2.0f + s / 2.0f;
            const float z0 = mMapBehind + depth * static_cast<float>(i) + depth / 2.0f -
                             s * static_cast<float>(nz) / 2.0f + s / 2.0f;
            sections.push_back({kind, nx, nz, x0, z0, s});
            total += static_cast<size_t>(nx) * static_cast<size_t>(nz);
        }
    }
    mPlants.reserve(total);

    const Vec3 origin = transform().worldPosition();
    for (const Section& sec : sections) {
        if (sec.kind < 1 || sec.kind > 4) {
            engine::log("level " + std::to_string(mLevel) + ": unknown plant kind " +
                        std::to_string(sec.kind) + "; its section stays empty");
            continue;
        }
        const int jitter = engine::floorToInt(sec.s * 100.0f * 0.5f - 1.0f);
        const engine::Mesh* kindMesh = static_cast<size_t>(sec.kind - 1) < levelMeshes.size()
                                           ? levelMeshes[static_cast<size_t>(sec.kind - 1)]
                                           : nullptr;
        const Vec3 size = kindMesh ? kindMesh->localBounds.size : Vec3(0.0f);
        for (int k = 0; k < sec.nx; ++k) {
            for (int l = 0; l < sec.nz; ++l) {
                const int jx = mTools->random(-jitter, jitter);
                const int jz = mTools->random(-jitter, jitter);
                const float x =
                    sec.x0 + sec.s * static_cast<float>(k) + static_cast<float>(jx) / 100.0f;
                const float z =
                    sec.z0 + sec.s * static_cast<float>(l) + static_cast<float>(jz) / 100.0f;
                int drawKind = sec.kind - 1;
                if (sec.kind == 2) drawKind = mTools->random(0, 100) <= 95 ? 2 : 1;
                const int yaw = mTools->random(0, 360);
                const DrawKind& dk = kDrawKinds[drawKind];
                LevelBuild& plant = mPlants.emplace_back();
                plant.id = sec.kind;
                plant.isExit = true;
                plant.rotation = dk.rotation + Vec3(0.0f, static_cast<float>(yaw), 0.0f);
                plant.scale = dk.scale;
                plant.size = size;
                plant.position = Vec3(x, 0.0f, z) + dk.offset;
                plant.matrix = engine::trs(origin + plant.position, plant.rotation, plant.scale);
                int ci = engine::floorToInt((x - mMapLeft) / mMapGridSizeL);
                int cj = engine::floorToInt((z - mMapBehind) / mMapGridSizeW);
                ci = std::clamp(ci, 0, mMapGridL - 1);
                cj = std::clamp(cj, 0, mMapGridW - 1);
                levelCellAt(ci, cj).push_back(&plant);
                mDrawBuild[static_cast<size_t>(drawKind)].push_back(&plant);
                ++mAllMass;
                ++mRemineMass;
            }
        }
    }
}

void Logic::initFences() {
    if (!fenceTemplate) {
        engine::log("no fence template; the field has no fence");
        return;
    }
    constexpr float kSegment = 5.8f;
    const float w = mMapSize.x + 6.0f, d = mMapSize.z + 6.0f;
    auto place = [this](Vec3 pos, const Vec3* euler, float stretch) {
        engine::GameObject* o = scene().instantiate(fenceTemplate, &gameObject());
        if (!o) return;
        o->transform().localPosition = pos;
        if (euler) o->transform().localEulerAngles = *euler;
        o->transform().localScale = {stretch / kSegment, 1.0f, 1.0f};
        mFences.push_back(o);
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
    engine::Graphics& g = scene().graphics();
    const float spin = 360.0f * scene().time().deltaTime;
    const Vec3 origin = transform().worldPosition();
    for (size_t k = 0; k < mDrawBuild.size(); ++k) {
        const auto& list = mDrawBuild[k];
        if (list.empty()) continue;
        const engine::Mesh* mesh = k < levelMeshes.size() ? levelMeshes[k] : nullptr;
        const engine::Material* mat = k < levelMaterials.size() ? levelMaterials[k] : nullptr;
        for (LevelBuild* plant : list) {
            if (!plant->isExit) continue;
            if (plant->id == 4) {
                plant->rotation.y += spin;
                plant->matrix =
                    engine::trs(origin + plant->position, plant->rotation, plant->scale);
            }
            g.drawMesh(mesh, mat, plant->matrix);  // a missing mesh or material draws nothing
        }
    }
}

void Logic::clearLevelBuild() {
    for (auto& list : mLevelBuilds)
        list.clear();
    for (auto& list : mDrawBuild)
        list.clear();
    mPlants.clear();
}

void Logic::clearFences() {
    for (engine::GameObject* o : mFences)
        scene().destroy(o);
    mFences.clear();
}

// Step 4a: every standing plant strictly inside the hole's reach falls in, whatever its size.
void Logic::swallowPlants(Hole& h, const Turn& turn) {
    if (mLevelBuilds.empty() || mMapGridSizeL <= 0.0f || mMapGridSizeW <= 0.0f) return;
    const bool hero = h.getId() == 0;
    const float x = turn.pos.x, z = turn.pos.z, r = turn.r;
    const int i0 = std::max(engine::floorToInt((x - r - mMapLeft) / mMapGridSizeL), 0);
    const int i1 = std::min(engine::floorToInt((x + r - mMapLeft) / mMapGridSizeL), mMapGridL - 1);
    const int j0 = std::max(engine::floorToInt((z - r - mMapBehind) / mMapGridSizeW), 0);
    const int j1 =
        std::min(engine::floorToInt((z + r - mMapBehind) / mMapGridSizeW), mMapGridW - 1);
    const int exp = hero ? (mIsScoreBuff ? 2 : 1) + mGameData->getScoreLevel() : 1;
    const float r2 = r * r;
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            for (LevelBuild* plant : levelCellAt(i, j)) {
                if (!plant->isExit) continue;
                const float dx = plant->position.x - x, dz = plant->position.z - z;
                if (!(dx * dx + dz * dz < r2)) continue;
                h.addExp(exp);
                if (mIsRewardLevel) {
                    ++mLevelReward;
                    if (gameUI) {
                        gameUI->setReward(mLevelReward);
                        gameUI->playRewardAni();
                    }
                }
                plant->isExit = false;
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

}  // namespace game

#include "game/match/PlantGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
constexpr std::uint32_t kGone = std::numeric_limits<std::uint32_t>::max();
}  // namespace

void PlantGuide::reset(const std::vector<LevelBuild>& plants,
                       const std::vector<const LevelBuild*>& drawingOrder) {
    clear();
    mBase = plants.data();
    mEntryOf.assign(plants.size(), kGone);
    for (const LevelBuild* p : drawingOrder) {
        const auto index = static_cast<size_t>(p - mBase);
        if (index >= plants.size() || !p->isExit || mEntryOf[index] != kGone) continue;
        mEntryOf[index] = static_cast<std::uint32_t>(mWho.size());
        mX.push_back(p->position.x);
        mZ.push_back(p->position.z);
        mWho.push_back(p);
    }
    mStanding = static_cast<int>(mWho.size());
}

void PlantGuide::fell(const LevelBuild& plant) {
    const auto index = static_cast<size_t>(&plant - mBase);
    if (!mBase || index >= mEntryOf.size() || mEntryOf[index] == kGone) return;
    mX[mEntryOf[index]] = std::numeric_limits<float>::quiet_NaN();
    mEntryOf[index] = kGone;
    --mStanding;
    // Packed once half the entries are gone: each fall pays for about two moves.
    if (static_cast<size_t>(mStanding) * 2 < mWho.size()) pack();
}

void PlantGuide::pack() {
    size_t kept = 0;
    for (size_t e = 0; e < mWho.size(); ++e) {
        if (std::isnan(mX[e])) continue;
        mX[kept] = mX[e];
        mZ[kept] = mZ[e];
        mWho[kept] = mWho[e];
        mEntryOf[static_cast<size_t>(mWho[kept] - mBase)] = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    mX.resize(kept);
    mZ.resize(kept);
    mWho.resize(kept);
}

void PlantGuide::clear() {
    mBase = nullptr;
    mX.clear();
    mZ.clear();
    mWho.clear();
    mEntryOf.clear();
    mStanding = 0;
}

const LevelBuild* PlantGuide::nearest(engine::Vec3 at, float& distance2) const {
    // Strictly nearer wins, in drawing order, as the plain scan decides; a fallen entry's NaN
    // never compares nearer. (A plant whose squared distance overflows to infinity is never
    // chosen either, which no field comes near.)
    float best = std::numeric_limits<float>::infinity();
    size_t found = mWho.size();
    for (size_t e = 0; e < mX.size(); ++e) {
        const float dx = mX[e] - at.x, dz = mZ[e] - at.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < best) {
            best = d2;
            found = e;
        }
    }
    if (found == mWho.size()) {
        distance2 = 0.0f;
        return nullptr;
    }
    distance2 = best;
    return mWho[found];
}

}  // namespace game

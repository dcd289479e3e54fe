#include "game/match/PlantGuide.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace game {

namespace {
constexpr std::uint32_t kGone = std::numeric_limits<std::uint32_t>::max();

// Where a point lies against the view's four sides, one bit per side it is beyond.
unsigned outcode(const engine::Vec3& v) {
    unsigned code = 0;
    if (v.x < -v.z) code |= 1u;
    if (v.x > v.z) code |= 2u;
    if (v.y < -v.z) code |= 4u;
    if (v.y > v.z) code |= 8u;
    return code;
}

engine::Vec3 project(const engine::Mat4& view, engine::Vec3 p) {
    return engine::Vec3(view * engine::Vec4(p, 1.0f));
}
}  // namespace

void PlantGuide::reset(const std::vector<LevelBuild>& plants,
                       const std::vector<const LevelBuild*>& drawingOrder) {
    clear();
    mBase = plants.data();
    mEntryOf.assign(plants.size(), kGone);
    std::vector<const LevelBuild*> standing;
    std::vector<bool> seen(plants.size(), false);
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    for (const LevelBuild* p : drawingOrder) {
        const auto index = static_cast<size_t>(p - mBase);
        if (index >= plants.size() || !p->isExit || seen[index]) continue;
        seen[index] = true;
        if (standing.empty()) {
            minX = maxX = p->position.x;
            minZ = maxZ = p->position.z;
        }
        minX = std::min(minX, p->position.x);
        maxX = std::max(maxX, p->position.x);
        minZ = std::min(minZ, p->position.z);
        maxZ = std::max(maxZ, p->position.z);
        standing.push_back(p);
    }
    if (standing.empty()) return;
    const auto cols = static_cast<std::uint32_t>((maxX - minX) / kBlock) + 1;
    const auto rows = static_cast<std::uint32_t>((maxZ - minZ) / kBlock) + 1;
    auto blockOf = [&](const LevelBuild* p) {
        const auto i = std::min(cols - 1, static_cast<std::uint32_t>((p->position.x - minX) / kBlock));
        const auto j = std::min(rows - 1, static_cast<std::uint32_t>((p->position.z - minZ) / kBlock));
        return j * cols + i;
    };
    mBlocks.assign(static_cast<size_t>(cols) * rows, Block{});
    for (std::uint32_t j = 0; j < rows; ++j) {
        for (std::uint32_t i = 0; i < cols; ++i) {
            Block& b = mBlocks[j * cols + i];
            b.x0 = minX + kBlock * static_cast<float>(i);
            b.z0 = minZ + kBlock * static_cast<float>(j);
        }
    }
    for (const LevelBuild* p : standing)
        ++mBlocks[blockOf(p)].standing;
    std::uint32_t next = 0;
    for (Block& b : mBlocks) {
        b.first = b.end = next;
        next += static_cast<std::uint32_t>(b.standing);
    }
    mX.resize(standing.size());
    mZ.resize(standing.size());
    mRank.resize(standing.size());
    mBlockOf.resize(standing.size());
    mWho.resize(standing.size());
    for (size_t rank = 0; rank < standing.size(); ++rank) {
        const LevelBuild* p = standing[rank];
        const std::uint32_t block = blockOf(p);
        const std::uint32_t e = mBlocks[block].end++;
        mX[e] = p->position.x;
        mZ[e] = p->position.z;
        mRank[e] = static_cast<std::uint32_t>(rank);
        mBlockOf[e] = block;
        mWho[e] = p;
        mEntryOf[static_cast<size_t>(p - mBase)] = e;
    }
    mStanding = static_cast<int>(standing.size());
}

void PlantGuide::fell(const LevelBuild& plant) {
    const auto index = static_cast<size_t>(&plant - mBase);
    if (!mBase || index >= mEntryOf.size() || mEntryOf[index] == kGone) return;
    const std::uint32_t e = mEntryOf[index];
    mX[e] = std::numeric_limits<float>::quiet_NaN();
    --mBlocks[mBlockOf[e]].standing;
    mEntryOf[index] = kGone;
    --mStanding;
}

void PlantGuide::clear() {
    mBase = nullptr;
    mX.clear();
    mZ.clear();
    mRank.clear();
    mBlockOf.clear();
    mWho.clear();
    mEntryOf.clear();
    mBlocks.clear();
    mStanding = 0;
}

const LevelBuild* PlantGuide::nearest(engine::Vec3 at, float& distance2) const {
    // Blocks nearest first by the distance to their square; a block that lies farther than the
    // best plant found cannot hold a nearer one (nor an equal one, which the tie rule would
    // want, unless it is exactly as far, hence the <=).
    mOrder.clear();
    for (std::uint32_t b = 0; b < mBlocks.size(); ++b) {
        const Block& block = mBlocks[b];
        if (block.standing <= 0) continue;
        const float dx = std::max({block.x0 - at.x, 0.0f, at.x - (block.x0 + kBlock)});
        const float dz = std::max({block.z0 - at.z, 0.0f, at.z - (block.z0 + kBlock)});
        mOrder.emplace_back(dx * dx + dz * dz, b);
    }
    // Taken nearest first from a heap: the search stops after a few, and as every block up to the
    // best distance is read, the order of blocks equally far changes nothing.
    const auto farther = std::greater<std::pair<float, std::uint32_t>>();
    std::make_heap(mOrder.begin(), mOrder.end(), farther);
    // Strictly nearer wins, the earlier in drawing order on a tie, as the plain scan decides; a
    // fallen entry's NaN never compares nearer.
    float best = std::numeric_limits<float>::infinity();
    std::uint32_t bestRank = kGone;
    size_t found = mWho.size();
    for (auto end = mOrder.end(); end != mOrder.begin(); --end) {
        std::pop_heap(mOrder.begin(), end, farther);
        const auto [bound, b] = *(end - 1);
        if (bound > best) break;
        for (std::uint32_t e = mBlocks[b].first; e < mBlocks[b].end; ++e) {
            const float dx = mX[e] - at.x, dz = mZ[e] - at.z;
            const float d2 = dx * dx + dz * dz;
            if (d2 < best || (d2 == best && mRank[e] < bestRank)) {
                best = d2;
                bestRank = mRank[e];
                found = e;
            }
        }
    }
    if (found == mWho.size()) {
        distance2 = 0.0f;
        return nullptr;
    }
    distance2 = best;
    return mWho[found];
}

bool PlantGuide::entryInView(const engine::Mat4& view, engine::Vec3 origin, std::uint32_t e) const {
    if (std::isnan(mX[e])) return false;
    const engine::Vec3 v = project(view, origin + engine::Vec3(mX[e], 0.0f, mZ[e]));
    return v.z > 0.0f && outcode(v) == 0;
}

bool PlantGuide::blockInView(const engine::Mat4& view, engine::Vec3 origin, std::uint32_t b) const {
    const Block& block = mBlocks[b];
    if (block.standing <= 0) return false;
    // The block's square on the ground: wholly in view when its four corners are (the view is
    // convex), wholly out when they all lie beyond one side; else plant by plant.
    unsigned all = ~0u, any = 0u;
    bool ahead = true;
    for (const float cx : {0.0f, kBlock}) {
        for (const float cz : {0.0f, kBlock}) {
            const engine::Vec3 v =
                project(view, origin + engine::Vec3(block.x0 + cx, 0.0f, block.z0 + cz));
            ahead = ahead && v.z > 0.0f;
            const unsigned code = outcode(v);
            all &= code;
            any |= code;
        }
    }
    if (ahead && any == 0u) return true;
    if (ahead && all != 0u) return false;
    for (std::uint32_t e = block.first; e < block.end; ++e) {
        if (entryInView(view, origin, e)) return true;
    }
    return false;
}

bool PlantGuide::anyInView(const engine::Mat4& view, engine::Vec3 origin) const {
    // The view moves little from one frame to the next: the block that answered last time
    // most often answers again.
    if (mLastSeen < mBlocks.size() && blockInView(view, origin, mLastSeen)) return true;
    for (std::uint32_t b = 0; b < mBlocks.size(); ++b) {
        if (b == mLastSeen || !blockInView(view, origin, b)) continue;
        mLastSeen = b;
        return true;
    }
    return false;
}

}  // namespace game

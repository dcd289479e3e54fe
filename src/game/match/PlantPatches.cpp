/*
 * Sorts the field's plants into a grid of ground squares and keeps a total for each square, redone
 * lazily. A reset ranks the plants by drawing order, lays the ranks out square by square and marks
 * the occupied squares; a fall marks its square again. The next read adds the marked squares up
 * from the isExit flags, so a fallen plant's flag must be down before that read.
 */
#include "game/match/PlantPatches.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace game {

void PlantPatches::reset(const std::vector<LevelBuild>& plants,
                         const std::vector<const LevelBuild*>& drawingOrder) {
    clear();
    mBase = plants.data();
    mRankOf.assign(plants.size(), kNone);
    for (const LevelBuild* p : drawingOrder) {
        const auto index = static_cast<size_t>(p - mBase);
        // A pointer from before the field wraps to a huge index, so one test covers both ends; a
        // plant listed twice keeps its first rank.
        if (index >= plants.size() || mRankOf[index] != kNone) continue;
        mRankOf[index] = static_cast<std::uint32_t>(mByRank.size());
        mByRank.push_back(p);
    }
    if (mByRank.empty()) return;
    // The squares as whole numbers, on a grid just big enough for the field.
    std::vector<long long> px(mByRank.size()), pz(mByRank.size());
    for (size_t r = 0; r < mByRank.size(); ++r) {
        // Floor keeps the squares on either side of zero apart: x = -1 gives -1 and x = 1 gives 0,
        // where a plain cast would give 0 for both.
        px[r] = static_cast<long long>(std::floor(mByRank[r]->position.x / kSide));
        pz[r] = static_cast<long long>(std::floor(mByRank[r]->position.z / kSide));
    }
    const auto [x0, x1] = std::minmax_element(px.begin(), px.end());
    const auto [z0, z1] = std::minmax_element(pz.begin(), pz.end());
    const long long minX = *x0, minZ = *z0;
    const auto cols = static_cast<size_t>(*x1 - minX + 1);
    const auto rows = static_cast<size_t>(*z1 - minZ + 1);
    mGroups.assign(cols * rows, Group{});
    mGroupOf.resize(mByRank.size());
    for (size_t r = 0; r < mByRank.size(); ++r) {
        const auto g = static_cast<size_t>(pz[r] - minZ) * cols + static_cast<size_t>(px[r] - minX);
        mGroupOf[r] = static_cast<std::uint32_t>(g);
        ++mGroups[g].end;  // a count for now
    }
    std::uint32_t next = 0;
    // Counts become offsets: counts 2, 0, 3 give first 0, 2, 2. end restarts at first and grows
    // again as the ranks go in below.
    for (Group& g : mGroups) {
        const std::uint32_t n = g.end;
        g.first = g.end = next;
        next += n;
        g.marked = n > 0;
    }
    mMembers.resize(mByRank.size());
    for (size_t r = 0; r < mByRank.size(); ++r)
        mMembers[mGroups[mGroupOf[r]].end++] = static_cast<std::uint32_t>(r);
    mLeads.assign((mByRank.size() + 63) / 64, 0);
    for (std::uint32_t g = 0; g < mGroups.size(); ++g)
        if (mGroups[g].marked) mMarked.push_back(g);
}

void PlantPatches::fell(const LevelBuild& plant) {
    const auto index = static_cast<size_t>(&plant - mBase);
    if (!mBase || index >= mRankOf.size() || mRankOf[index] == kNone) return;
    Group& g = mGroups[mGroupOf[mRankOf[index]]];
    // One entry in mMarked is enough, however many plants of the square fall before the next read.
    if (g.marked) return;
    g.marked = true;
    mMarked.push_back(mGroupOf[mRankOf[index]]);
}

void PlantPatches::clear() {
    mBase = nullptr;
    mByRank.clear();
    mRankOf.clear();
    mGroupOf.clear();
    mMembers.clear();
    mGroups.clear();
    mMarked.clear();
    mLeads.clear();
    mStanding.clear();
}

void PlantPatches::refresh() const {
    for (const std::uint32_t gi : mMarked) {
        Group& g = mGroups[gi];
        g.marked = false;
        // The old lead's bit must go before a new lead is found; left set, it could list the
        // square twice.
        if (g.lead != kNone) mLeads[g.lead / 64] &= ~(std::uint64_t{1} << (g.lead % 64));
        g.lead = kNone;
        g.patch = Patch{};
        for (std::uint32_t m = g.first; m < g.end; ++m) {
            const std::uint32_t r = mMembers[m];
            const LevelBuild* p = mByRank[r];
            if (!p->isExit) continue;
            if (g.lead == kNone) g.lead = r;
            g.patch.sum += p->position;
            ++g.patch.count;
        }
        if (g.lead != kNone) mLeads[g.lead / 64] |= std::uint64_t{1} << (g.lead % 64);
    }
    mMarked.clear();
    mStanding.clear();
    for (size_t w = 0; w < mLeads.size(); ++w) {
        // Lowest bit first gives rising ranks, and bits & (bits - 1) drops the bit just read. Rank
        // 70 is bit 6 of word 1.
        for (std::uint64_t bits = mLeads[w]; bits != 0; bits &= bits - 1) {
            const size_t r = w * 64 + static_cast<size_t>(std::countr_zero(bits));
            mStanding.push_back(mGroups[mGroupOf[r]].patch);
        }
    }
}

// The reference is to the cached list, which a later refresh, reset or clear rewrites.
const std::vector<PlantPatches::Patch>& PlantPatches::standing() const {
    if (!mMarked.empty()) refresh();
    return mStanding;
}

}  // namespace game

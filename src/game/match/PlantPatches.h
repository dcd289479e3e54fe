#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/match/LevelBuild.h"

namespace game {

// The standing plants gathered in square patches of the ground (side kSide, squares counted
// from the controller's origin), for the beacons over the last plants: each patch's count and
// the sum of its plants' positions, added up exactly as a walk of the draw lists in order
// would, the patches in the order that walk first meets them. Kept as plants fall: a fall
// marks its patch, and only marked patches are added up again, from their own plants.
class PlantPatches final {
  public:
    static constexpr float kSide = 4.0f;

    struct Patch {
        engine::Vec3 sum{0.0f};
        int count = 0;
    };

    // Takes the field as planted: its plants, and the same plants in drawing order. The plants
    // must stay where they are until the next reset or clear.
    void reset(const std::vector<LevelBuild>& plants,
               const std::vector<const LevelBuild*>& drawingOrder);
    // A plant of the field fell (it no longer stands); each plant is reported once.
    void fell(const LevelBuild& plant);
    void clear();

    // Every patch with a plant standing, by its first standing plant in drawing order.
    const std::vector<Patch>& standing() const;

  private:
    struct Group {
        std::uint32_t first = 0, end = 0;  // its plants' ranks in mMembers, in drawing order
        std::uint32_t lead = kNone;        // rank of its first standing plant
        Patch patch;
        bool marked = false;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    void refresh() const;

    const LevelBuild* mBase = nullptr;
    std::vector<const LevelBuild*> mByRank;  // drawing order
    std::vector<std::uint32_t> mRankOf;      // by plant index: its rank, or none
    std::vector<std::uint32_t> mGroupOf;     // by rank: its patch
    std::vector<std::uint32_t> mMembers;     // ranks, patch by patch
    mutable std::vector<Group> mGroups;
    mutable std::vector<std::uint32_t> mMarked;  // patches to add up again
    mutable std::vector<std::uint64_t> mLeads;   // bit r: rank r leads its patch
    mutable std::vector<Patch> mStanding;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/match/LevelBuild.h"

namespace game {

// What the hero's arrow needs of the standing plants, kept as plants fall rather than found by
// scanning the field: their ground points gathered in square blocks with a standing count each,
// so that "is any on screen?" and "which is nearest?" read a few blocks and skip the empty ones.
// The nearest answers exactly as a scan of the draw lists in order would, a tie going to the
// plant drawn first.
class PlantGuide final {
  public:
    // Side of a block, in map units.
    static constexpr float kBlock = 4.0f;

    // Takes the field as planted: its plants, and the same plants in drawing order. The plants
    // must stay where they are until the next reset or clear.
    void reset(const std::vector<LevelBuild>& plants,
               const std::vector<const LevelBuild*>& drawingOrder);
    // A plant of the field fell; each plant is reported once.
    void fell(const LevelBuild& plant);
    void clear();

    int standing() const { return mStanding; }
    // The standing plant nearest to at on the ground (x and z), null when none stands;
    // distance2 takes its squared distance.
    const LevelBuild* nearest(engine::Vec3 at, float& distance2) const;
    // Whether the ground point of any standing plant (its x and z at the height of origin, the
    // world point the plant positions are relative to) is in view. view takes a world point to
    // (x, y, d): in view when d > 0, |x| <= d and |y| <= d, borders included.
    bool anyInView(const engine::Mat4& view, engine::Vec3 origin) const;

  private:
    struct Block {
        float x0 = 0.0f, z0 = 0.0f;        // its near corner; it reaches kBlock beyond
        std::uint32_t first = 0, end = 0;  // its entries
        int standing = 0;
    };
    bool entryInView(const engine::Mat4& view, engine::Vec3 origin, std::uint32_t e) const;
    bool blockInView(const engine::Mat4& view, engine::Vec3 origin, std::uint32_t b) const;

    const LevelBuild* mBase = nullptr;     // plants.data(): a plant's index is its offset from it
    // Entries block by block, in drawing order within a block; a fallen one's x is NaN.
    std::vector<float> mX, mZ;
    std::vector<std::uint32_t> mRank;      // an entry's place in drawing order, for ties
    std::vector<std::uint32_t> mBlockOf;   // an entry's block
    std::vector<const LevelBuild*> mWho;   // the plant of each entry
    std::vector<std::uint32_t> mEntryOf;   // by plant index: its entry, or none when fallen
    std::vector<Block> mBlocks;
    int mStanding = 0;
    // The blocks a search visits, nearest first; kept to spare an allocation per search.
    mutable std::vector<std::pair<float, std::uint32_t>> mOrder;
    // The block that last had a plant in view; asked first next time.
    mutable std::uint32_t mLastSeen = 0;
};

}  // namespace game

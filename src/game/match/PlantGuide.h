#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "game/match/LevelBuild.h"

namespace game {

// The standing plant nearest to a point, kept as plants fall rather than found by scanning the
// field: the guide holds the ground points of the plants still standing, packed in drawing order,
// and drops the fallen ones as they fall, so that a search reads a short flat list. It answers
// exactly as a scan of the draw lists in order would, a tie going to the plant drawn first.
class PlantGuide final {
  public:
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

  private:
    // Drops the entries of fallen plants, keeping the order of the others.
    void pack();

    const LevelBuild* mBase = nullptr;     // plants.data(): a plant's index is its offset from it
    std::vector<float> mX, mZ;             // entries in drawing order; a fallen one's x is NaN
    std::vector<const LevelBuild*> mWho;   // the plant of each entry
    std::vector<std::uint32_t> mEntryOf;   // by plant index: its entry, or none when fallen
    int mStanding = 0;
};

}  // namespace game

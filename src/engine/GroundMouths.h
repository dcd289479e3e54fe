#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

// The holes' mouths of one frame as circles on the ground (x, z), and which scenery reaches
// over one. Low scenery over a mouth is drawn only where the pit does not show, so a hedge too
// long to fall in does not bridge the pit; what towers over the mouth (a house by a small
// hole) stays whole, as a bite out of it would read as a glitch.
class GroundMouths final {
  public:
    // Low means a top no higher than this many times the mouth's radius above the ground.
    static constexpr float kLowFactor = 1.5f;
    // A top no higher than this lies under every pit (holes lift their pits above it): the
    // ground itself and what is painted on it need no cut.
    static constexpr float kGroundTop = 0.002f;

    void clear() { mList.clear(); }
    // A circle inside one already kept adds nothing (a pit's inner bands); no size: ignored.
    void add(Vec2 centre, float radius);
    // Whether a world box is low against a mouth and its footprint meets the mouth's circle.
    bool reachedBy(const Bounds& world) const;

    bool empty() const { return mList.empty(); }
    size_t size() const { return mList.size(); }

  private:
    struct Circle {
        Vec2 centre;
        float radius;
    };
    std::vector<Circle> mList;
};

}  // namespace engine

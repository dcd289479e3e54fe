/*
 * Keeps a list of circles and tests boxes against it. Adding drops a circle that a kept one
 * already holds, and the query stops at the first circle that is both low enough and overlapped.
 */
#include "engine/GroundMouths.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GroundMouths::add(Vec2 centre, float radius) {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y))
        return;
    for (Circle& c : mList) {
        const float d = glm::length(centre - c.centre);
        if (d + radius <= c.radius) return;
        if (d + c.radius <= radius) {  // the new one holds the kept one
            c = Circle{centre, radius};
            return;
        }
    }
    mList.push_back(Circle{centre, radius});
}

bool GroundMouths::reachedBy(const Bounds& world) const {
    const Vec3 lo = world.min(), hi = world.max();
    for (const Circle& c : mList) {
        // With a radius of 2 the limit is 3, so a box whose top is at 3.5 is skipped.
        if (hi.y > kLowFactor * c.radius || hi.y <= kGroundTop) continue;
        // The footprint's point nearest the centre.
        const float x = std::clamp(c.centre.x, lo.x, hi.x);
        const float z = std::clamp(c.centre.y, lo.z, hi.z);
        const float dx = x - c.centre.x, dz = z - c.centre.y;
        if (dx * dx + dz * dz < c.radius * c.radius) return true;
    }
    return false;
}

}  // namespace engine

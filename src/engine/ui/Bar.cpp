/*
 * Clamps a bar's fill; NaN fails the comparison and becomes 0.
 */
#include "engine/ui/Bar.h"

#include <algorithm>

namespace engine {

void Bar::setFill(float fraction) {
    mFill = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
}

}  // namespace engine

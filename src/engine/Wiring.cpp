#include "engine/Wiring.h"

namespace engine {

void Wiring::link() {
    // A step may add parts and steps; those wait for the next call.
    std::vector<Step> steps;
    steps.swap(mSteps);
    for (const Step& step : steps)
        step(*this);
}

void* Wiring::find(const char* type) const {
    for (const Part& p : mParts) {
        if (p.type == type) return p.object;
    }
    return nullptr;
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/Component.h"

namespace game {

class Hole;

// Keeps the names of the holes on screen from overlapping: after every hole has placed its name
// over its rim, the names that meet are pushed apart up and down the screen, as little as
// possible (spreadLabels), each with its crown. Only a look: nothing of the match reads it.
// It must run after the holes' own late hooks, so it is made after them.
class HoleLabels final : public engine::Component {
  public:
    HoleLabels() : engine::Component(engine::FrameHooks::Late) {}

    const std::vector<Hole*>* holes = nullptr;

    void lateUpdate() override;

  private:
    std::vector<Hole*> mShown;  // this frame's labelled holes, beside their boxes
};

}  // namespace game

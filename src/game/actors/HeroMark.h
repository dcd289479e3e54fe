#pragma once

#include "engine/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Hole;

// The hero's own mark: a bright ring round its hole with a soft glow that breathes, so that the
// player finds the hero at a glance even when a bot wears the same skin. Only a look: no
// collider, and nothing of the hole's size or reach depends on it. The hole shows it for id 0.
class HeroMark final : public engine::Component {
  public:
    HeroMark() : engine::Component(engine::FrameHooks::Late) {}

    Hole* hole = nullptr;
    engine::MeshRenderer* ring = nullptr;
    engine::MeshRenderer* glow = nullptr;

    // Seconds per breath of the glow, and its alpha at the faintest and the brightest.
    static constexpr float kPeriod = 1.2f;
    static constexpr float kGlowLow = 0.4f;
    static constexpr float kGlowHigh = 0.8f;

    void lateUpdate() override;

  private:
    float mTime = 0.0f;
};

}  // namespace game

#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The land round the maps, so that the edge of the world shows ground, water, trees and low
// houses rather than flat sky. Plain drawings only: no collider, nothing to swallow, never in a
// map file, and outside the maps' volumes. Each is baked into one coloured mesh per side of
// the map (ground included) so that what is off screen costs nothing, and its ground is a
// ring round the map, never under it, so it adds no fragment to the play area.
void buildOutskirts(engine::Scene& scene, engine::GameObject& cityMap,
                    engine::GameObject& levelMap);

// Shows the farmland laid out for the plant field's size while the field is shown.
class FieldOutskirts final : public engine::Component {
  public:
    FieldOutskirts() : engine::Component(engine::FrameHooks::Late) {}

    engine::GameObject* levelMap = nullptr;
    engine::GameObject* ordinary = nullptr;  // round the 50-unit field
    engine::GameObject* reward = nullptr;    // round the 100-unit field

    void lateUpdate() override;
};

}  // namespace game

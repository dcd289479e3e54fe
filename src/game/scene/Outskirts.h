#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The land round the maps, so that the edge of the world shows ground, water, trees and low
// houses rather than flat sky. Plain drawings only: no collider, nothing to swallow, never in a
// map file, and outside the maps' volumes. The land itself is the camera's clear colour (a
// flat-lit ground would show that one colour anyway, at the cost of shading every pixel of
// it); what stands on it is baked into one coloured mesh per side of the map, so that what is
// off screen costs nothing, and none of it lies over the play area.
void buildOutskirts(engine::Scene& scene, engine::GameObject& cityMap,
                    engine::GameObject& levelMap, engine::Camera& camera);

// Shows the farmland laid out for the plant field's size while the field is shown, and gives
// the camera the colour of the land round the map in view.
class OutskirtsLook final : public engine::Component {
  public:
    OutskirtsLook() : engine::Component(engine::FrameHooks::Late) {}

    engine::GameObject* levelMap = nullptr;
    engine::GameObject* ordinary = nullptr;  // round the 50-unit field
    engine::GameObject* reward = nullptr;    // round the 100-unit field
    engine::Camera* camera = nullptr;
    engine::Color cityLand;
    engine::Color fieldLand;

    void lateUpdate() override;
};

}  // namespace game

#pragma once

#include <string_view>

namespace engine {
class Camera;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace app {

// A small scene that exercises every part of the renderer before the game's scenes exist:
// ground, coloured boxes, a see-through box in front of the red one, one direct-drawn instanced
// group, an English and a Chinese world label, and a canvas with a panel, captions in both
// languages, a sprite, a number, a clipped scroll view and a button.
struct RenderCheckRefs {
    engine::Camera* camera = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* redBox = nullptr;
    engine::GameObject* blueBox = nullptr;
    engine::GameObject* glassBox = nullptr;  // see-through, in front of the red box
    engine::GameObject* englishLabel = nullptr;
    engine::GameObject* chineseLabel = nullptr;
    engine::GameObject* topPanel = nullptr;
    engine::GameObject* sprite = nullptr;
    engine::GameObject* button = nullptr;
    engine::Text* buttonText = nullptr;  // reads "Clicked" after a click
    engine::GameObject* scrollView = nullptr;
};

constexpr int kRenderCheckInstances = 100;
constexpr int kRenderCheckBenchInstances = 10000;

RenderCheckRefs buildRenderCheckScene(engine::Scene& scene, int instances = kRenderCheckInstances);

// "render-check" (100 direct-drawn instances) or "render-check-10k" (10,000, for measuring).
// False, and nothing built, for any other name.
bool buildRenderCheckSceneByName(engine::Scene& scene, std::string_view name);

}  // namespace app

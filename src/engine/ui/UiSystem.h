#pragma once

namespace engine {

class Scene;

// Routes the pointer to the canvas: hit test, clicks, scroll drags, input-field focus and text.
class UiSystem final {
  public:
    explicit UiSystem(Scene& scene) : mScene(scene) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Called by the scene each frame after the input is read, before update().
    void processInput();

  private:
    Scene& mScene;
};

}  // namespace engine

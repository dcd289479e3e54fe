#pragma once

#include <functional>

namespace engine {
class InputField;
class Scene;
}  // namespace engine
namespace platform {
class InputMapper;
class Window;
struct GameViewport;
}  // namespace platform

namespace app {

// What the window's events asked for besides the game's own input.
struct WindowEvents {
    bool quit = false;
    bool redraw = false;  // the window was uncovered: draw now, even in the background
};

// Reads every waiting event into the scene's input; a fullscreen switch or a new size fits the
// game to the window again through refit.
WindowEvents pumpEvents(platform::InputMapper& input, platform::Window& window,
                        const std::function<void()>& refit);

// The system's text input follows the focused name field: on while one has the focus, its
// candidate box over the field. typingIn is the field it last followed.
void followTextField(engine::Scene& scene, platform::Window& window, platform::InputMapper& input,
                     const platform::GameViewport& viewport, const engine::InputField*& typingIn);

}  // namespace app

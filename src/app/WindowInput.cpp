/*
 * Connects the window's events and text input to the game once per frame. pumpEvents() drains
 * SDL's queue through the input mapper, acts on size changes itself and returns quit and redraw
 * requests to the caller. After the scene has run, followTextField() matches the system's text
 * input to whichever field then has the focus.
 */
#include "app/WindowInput.h"

#include <SDL.h>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "platform/GameViewport.h"
#include "platform/InputMapper.h"
#include "platform/WebPage.h"
#include "platform/Window.h"

namespace app {

WindowEvents pumpEvents(platform::InputMapper& input, platform::Window& window,
                        const std::function<void()>& refit) {
    WindowEvents seen;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (input.handle(e)) {
            case platform::InputMapper::Action::Quit:
                seen.quit = true;
                break;
            case platform::InputMapper::Action::ToggleFullscreen:
                window.toggleFullscreen();
                // Refit inside the loop, so events still in the queue meet the new viewport.
                refit();
                break;
            case platform::InputMapper::Action::Resized:
                refit();
                break;
            case platform::InputMapper::Action::Redraw:
                seen.redraw = true;
                break;
            default:
                break;
        }
        // SDL allocates this event's text and leaves it to the receiver to free, which must wait
        // until handle() has read it.
        if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
    }
    return seen;
}

void followTextField(engine::Scene& scene, platform::Window& window, platform::InputMapper& input,
                     const platform::GameViewport& viewport, const engine::InputField*& typingIn) {
    engine::InputField* field = scene.ui().focusedInputField();
    // The candidate box is placed only when the focus reaches another field, not on every frame.
    if (field && field != typingIn) {
        if (const engine::Canvas* canvas = engine::Canvas::of(field->gameObject())) {
            // The field's local origin goes to canvas, then screen, then drawable coordinates,
            // while its size needs only the canvas scale.
            const engine::Vec4 c =
                canvas->localToCanvas(field->gameObject()) * engine::Vec4(0, 0, 0, 1);
            window.setTextInputArea(viewport.toDrawable(canvas->canvasToScreen(engine::Vec2(c))),
                                    field->hitSize() * canvas->scale());
        }
    }
    // Null is stored too, so focusing the same field again places the box afresh.
    typingIn = field;
    window.setTextInput(field != nullptr);
    input.setTextInputActive(field != nullptr);
#ifdef __EMSCRIPTEN__
    platform::WebPage::showText(field ? &field->text : nullptr);
#endif
}

}  // namespace app

#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/Input.h"
#include "engine/Math.h"
#include "platform/GameViewport.h"

namespace platform {

// Turns SDL events into the engine's input. Only finger events are read: SDL is told to send the
// mouse as touch events (finger 0) and not to send touches as mouse events, so a tap never
// arrives twice. Positions become pixels of the game's rectangle in the window (see
// GameViewport), origin at its bottom-left: a press on the bars is ignored, a drag that leaves
// the game is held to its edge.
class InputMapper final {
  public:
    // What an event asks of the frame loop beyond the input itself.
    enum class Action { None, Quit, ToggleFullscreen, Resized, Redraw };

    explicit InputMapper(engine::Input& input) : mInput(input) {}

    // Sets the hints above; call before SDL_Init.
    static void setHints();

    void setViewport(const GameViewport& viewport) { mViewport = viewport; }
    // The game fitted into a framebuffer of this size.
    void setDrawableSize(engine::Vec2 size) { setViewport(GameViewport::fit(size)); }
    const GameViewport& viewport() const { return mViewport; }
    // While a field has the focus, letters are text, not steering.
    void setTextInputActive(bool active) { mTextInput = active; }
    bool textInputActive() const { return mTextInput; }

    // The caller frees SDL_TEXTEDITING_EXT's text after this returns.
    Action handle(const SDL_Event& event);

    // Losing the focus or being minimised also tells the game (Input::focusLost), which
    // pauses a match; the frame loop slows down meanwhile and stops drawing while minimised.
    bool minimised() const { return mMinimised; }
    bool focused() const { return !mFocusLost; }

    // Keys (arrows, WASD) win over the left stick while any is held. Length at most 1.
    engine::Vec2 steer() const;

  private:
    void onFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void onKey(const SDL_KeyboardEvent& k, bool down);
    void onWheel(const SDL_MouseWheelEvent& w);
    void cancelAllFingers();
    void updateSteer() { mInput.setSteer(steer()); }

    engine::Input& mInput;
    GameViewport mViewport = GameViewport::fit({540.0f, 960.0f});
    bool mTextInput = false;
    bool mMinimised = false;
    bool mFocusLost = false;
    // SDL (touch device, finger) -> engine finger id; the mouse is always 0, touches from 1.
    std::map<std::pair<std::int64_t, std::int64_t>, int> mFingers;
    bool mLeft = false, mRight = false, mUp = false, mDown = false;
    engine::Vec2 mStick{0.0f};
};

}  // namespace platform

#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>

#include "engine/Input.h"
#include "engine/Math.h"

namespace platform {

// Turns SDL events into the engine's input. Only finger events are read: SDL is told to send the
// mouse as touch events (finger 0) and not to send touches as mouse events, so a tap never
// arrives twice. Positions become drawable pixels with the origin at the bottom-left.
class InputMapper final {
  public:
    // What an event asks of the frame loop beyond the input itself.
    enum class Action { None, Quit, ToggleFullscreen, Resized };

    explicit InputMapper(engine::Input& input) : mInput(input) {}

    // Sets the hints above; call before SDL_Init.
    static void setHints();

    void setDrawableSize(engine::Vec2 size) { mDrawable = size; }
    // While a field has the focus, letters are text, not steering.
    void setTextInputActive(bool active) { mTextInput = active; }
    bool textInputActive() const { return mTextInput; }

    // The caller frees SDL_TEXTEDITING_EXT's text after this returns.
    Action handle(const SDL_Event& event);

    // The game clock stops while the window is minimised or has lost the focus.
    bool paused() const { return mMinimised || mFocusLost; }

    // Keys (arrows, WASD) win over the left stick while any is held. Length at most 1.
    engine::Vec2 steer() const;

  private:
    void onFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void onKey(const SDL_KeyboardEvent& k, bool down);
    void onWheel(const SDL_MouseWheelEvent& w);
    void cancelAllFingers();
    void updateSteer() { mInput.setSteer(steer()); }

    engine::Input& mInput;
    engine::Vec2 mDrawable{540.0f, 960.0f};
    bool mTextInput = false;
    bool mMinimised = false;
    bool mFocusLost = false;
    // SDL (touch device, finger) -> engine finger id; the mouse is always 0, touches from 1.
    std::map<std::pair<std::int64_t, std::int64_t>, int> mFingers;
    bool mLeft = false, mRight = false, mUp = false, mDown = false;
    engine::Vec2 mStick{0.0f};
};

}  // namespace platform

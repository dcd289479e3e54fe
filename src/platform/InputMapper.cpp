/*
 * Turns SDL events into calls on the engine's input object, and hands back an action where the
 * caller has to quit, resize, redraw or toggle fullscreen. Contacts and wheel positions are
 * converted through the viewport to game coordinates, and those that start on the bars are
 * dropped. Keys and the left stick only update held state, which is reduced to one steering vector
 * no longer than 1. The hints are needed for mouse presses to arrive as finger events, since mouse
 * buttons have no case of their own here.
 */
#include "platform/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {
// A fraction of full deflection, compared with the stick vector's length and not with each axis.
constexpr float kStickDeadZone = 0.2f;

// Shortens only what is longer than 1, so a diagonal is no faster than a straight direction: (1,
// 1) becomes about (0.71, 0.71). A zero vector never reaches the division.
engine::Vec2 clampLength(engine::Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1.0f ? v / len : v;
}
}  // namespace

void InputMapper::setHints() {
    // The mouse comes in as a finger whose touch id is SDL_MOUSE_TOUCHID, so one path serves both.
    // The second hint keeps a real touch from also producing mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The IME draws its own candidate list; long compositions arrive whole.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
}

InputMapper::Action InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            onFinger(e.tfinger, e.type);
            return Action::None;
        case SDL_KEYDOWN:
            // Repeats are filtered out, or holding the key would toggle over and over.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return Action::ToggleFullscreen;
            if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) mInput.fpsTogglePressed();
            onKey(e.key, true);
            return Action::None;
        case SDL_KEYUP:
            onKey(e.key, false);
            return Action::None;
        case SDL_MOUSEWHEEL:
            onWheel(e.wheel);
            return Action::None;
        case SDL_TEXTINPUT:
            // Committed text replaces the composition that led to it, so the composition is
            // emptied after the text is passed on.
            if (mTextInput) {
                mInput.textTyped(e.text.text);
                mInput.setComposition({});
            }
            return Action::None;
        case SDL_TEXTEDITING:
            if (mTextInput) mInput.setComposition(e.edit.text);
            return Action::None;
        case SDL_TEXTEDITING_EXT:
            if (mTextInput) mInput.setComposition(e.editExt.text ? e.editExt.text : "");
            return Action::None;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends axis and button events only for controllers that have been opened.
            SDL_GameControllerOpen(e.cdevice.which);
            return Action::None;
        case SDL_CONTROLLERAXISMOTION: {
            // The axis runs from -32768 to 32767, so the lowest value divides to slightly under -1
            // and needs the clamp.
            const float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) mStick.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) mStick.y = -v;  // SDL's y points down
            updateSteer();
            return Action::None;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                mInput.backPressed();
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) mInput.submitPressed();
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
                mInput.navigatePressed(1);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP)
                mInput.navigatePressed(-1);
            return Action::None;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    mFocusLost = true;
                    mInput.focusLost();
                    cancelAllFingers();
                    // Held keys are dropped here instead of waiting for their releases, so
                    // steering does not carry on without focus.
                    mLeft = mRight = mUp = mDown = false;
                    updateSteer();
                    return Action::None;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    mFocusLost = false;
                    return Action::None;
                case SDL_WINDOWEVENT_MINIMIZED:
                    mMinimised = true;
                    mInput.focusLost();
                    cancelAllFingers();
                    return Action::None;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    mMinimised = false;
                    return Action::Resized;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    return Action::Resized;
                case SDL_WINDOWEVENT_EXPOSED:
                    return Action::Redraw;
                default:
                    return Action::None;
            }
        default:
            return Action::None;
    }
}

// Follows a contact from down to up under a small id that the engine sees. The raw position
// decides whether a press counts; the clamped one is reported, so a drag may leave the picture and
// still be followed.
void InputMapper::onFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Finger ids are unique only within one touch device, so the device is part of the key.
    const std::pair<std::int64_t, std::int64_t> key{f.touchId, f.fingerId};
    // Normalised to the window and possibly outside 0..1 while dragging out of it.
    const engine::Vec2 drawable = mViewport.drawableSize();
    // SDL measures y from the top, the viewport from the bottom: f.y = 0.25 in a drawable 800 high
    // gives 600.
    const engine::Vec2 at{f.x * drawable.x, (1.0f - f.y) * drawable.y};
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
    const engine::Vec2 pos = mViewport.toGameClamped(at);
    auto it = mFingers.find(key);
    if (type == SDL_FINGERDOWN) {
        if (it != mFingers.end()) {  // a lost up: end the old contact first
            mInput.fingerUp(it->second, pos);
            mFingers.erase(it);
        }
        if (!mViewport.contains(at)) return;  // on the bars: nothing there to press
        // The mouse is always 0. Touches take the smallest free id from 1 up: with 1 and 3 in use,
        // the next is 2.
        int id = 0;
        if (f.touchId != SDL_MOUSE_TOUCHID) {
            std::set<int> used;
            for (const auto& [k, v] : mFingers)
                used.insert(v);
            id = 1;
            while (used.count(id))
                ++id;
        }
        mFingers[key] = id;
        mInput.fingerDown(id, pos);
        return;
    }
    if (it == mFingers.end()) return;  // a move or up without its down (e.g. began elsewhere)
    if (type == SDL_FINGERMOTION) {
        mInput.fingerMove(it->second, pos);
    } else {
        mInput.fingerUp(it->second, pos);
        mFingers.erase(it);
    }
}

void InputMapper::onWheel(const SDL_MouseWheelEvent& w) {
    engine::Vec2 notches{w.preciseX, w.preciseY};
    // Flipped events carry negated amounts; this brings both directions to one sign convention.
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    if (notches.x == 0.0f && notches.y == 0.0f) return;
    // The pointer is in window coordinates, y down; the engine wants game pixels, y up.
    const engine::Vec2 drawable = mViewport.drawableSize();
    // Without a usable window size the drawable stands in for it, which makes the scale 1.
    engine::Vec2 window = drawable;
    if (SDL_Window* win = SDL_GetWindowFromID(w.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        if (ww > 0 && wh > 0) window = {static_cast<float>(ww), static_cast<float>(wh)};
    }
    if (window.x <= 0.0f || window.y <= 0.0f) return;
    // On a high-density display the two sizes differ: with a drawable of 1600x1200 and a window of
    // 800x600, the mouse at (100, 50) lands at (200, 1100).
    const engine::Vec2 scale = drawable / window;
    const engine::Vec2 at{static_cast<float>(w.mouseX) * scale.x,
                          drawable.y - static_cast<float>(w.mouseY) * scale.y};
    if (!mViewport.contains(at)) return;  // over the bars
    mInput.wheelScrolled(mViewport.toGame(at), notches);
}

// With the map emptied, later moves and ups of these contacts are ignored by onFinger until a new
// down.
void InputMapper::cancelAllFingers() {
    for (const auto& [k, id] : mFingers)
        mInput.fingerCancel(id);
    mFingers.clear();
}

void InputMapper::onKey(const SDL_KeyboardEvent& k, bool down) {
    const SDL_Keycode sym = k.keysym.sym;
    if (down) {
        if ((sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) && !k.repeat) mInput.backPressed();
        // Repeats count here, so holding the key goes on deleting.
        if (mTextInput && sym == SDLK_BACKSPACE) mInput.backspacePressed();
        // Enter ends the typing in a field, or presses the screen's main button.
        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !k.repeat) mInput.submitPressed();
        // The arrows also walk a screen's buttons (they steer only in a match).
        if (!mTextInput && (sym == SDLK_RIGHT || sym == SDLK_DOWN)) mInput.navigatePressed(1);
        if (!mTextInput && (sym == SDLK_LEFT || sym == SDLK_UP)) mInput.navigatePressed(-1);
    }
    const bool letters = !mTextInput || !down;  // releases always count, so no key sticks
    switch (sym) {
        case SDLK_LEFT:
            mLeft = down;
            break;
        case SDLK_RIGHT:
            mRight = down;
            break;
        case SDLK_UP:
            mUp = down;
            break;
        case SDLK_DOWN:
            mDown = down;
            break;
        case SDLK_a:
            if (letters) mLeft = down;
            break;
        case SDLK_d:
            if (letters) mRight = down;
            break;
        case SDLK_w:
            if (letters) mUp = down;
            break;
        case SDLK_s:
            if (letters) mDown = down;
            break;
        default:
            // Keys that do not steer leave before the update below.
            return;
    }
    updateSteer();
}

// Keys win over the stick. Opposite keys cancel out, and if nothing is left of them the stick
// decides.
engine::Vec2 InputMapper::steer() const {
    const engine::Vec2 keys{(mRight ? 1.0f : 0.0f) - (mLeft ? 1.0f : 0.0f),
                            (mUp ? 1.0f : 0.0f) - (mDown ? 1.0f : 0.0f)};
    if (keys.x != 0.0f || keys.y != 0.0f) return clampLength(keys);
    const float len = std::sqrt(mStick.x * mStick.x + mStick.y * mStick.y);
    // This also keeps a centred stick, of length 0, from the division at the end.
    if (len < kStickDeadZone) return engine::Vec2{0.0f};
    // Rescale past the dead zone so the stick still reaches full speed.
    const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    // Direction times rescaled length: a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. A corner
    // such as (1, 1) is longer than 1 and is held to length 1 by the min.
    return mStick / len * scaled;
}

}  // namespace platform

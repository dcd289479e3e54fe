/*
 * Feeds hand-built SDL events to InputMapper::handle and checks what engine::Input then reports:
 * touches, steering, typed text, wheel turns and one-frame flags. Touches, text, wheel and flags
 * are read after beginFrame, which brings in the events handled since the last frame, while
 * steering can be read straight after handle. Requests that concern the window, such as quitting
 * or fullscreen, come back as the Action that handle returns. The fixture gives a test one Input
 * and one mapper, and tables of cases build a fresh pair per row. The last tests run the same path
 * through a scene's text field and SDL's own event queue.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "platform/InputMapper.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using platform::InputMapper;

// Must differ from SDL_MOUSE_TOUCHID, the device under which SDL reports the mouse as a finger.
constexpr SDL_TouchID kScreen = 7;  // a touch screen's device id

// x and y are fractions of the window from its top-left corner, as SDL sends them, and are not
// checked, so tests can pass values outside 0..1 or NaN.
SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The scancode, modifiers and pressed state stay zero, so these tests describe a key by its event
// type, symbol and repeat flag alone.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The event starts zeroed and the copy leaves the last byte alone, so the text stays terminated.
// SDL's buffer holds 32 bytes: longer text would be cut at 31, perhaps inside a UTF-8 character.
SDL_Event textInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// The mapper is built from input, so input has to be declared first. 540 by 960 is the game's own
// shape: there are no bars, and a window fraction times the size gives the game pixel directly.
struct MapperTest : ::testing::Test {
    engine::Input input;
    InputMapper mapper{input};
    void SetUp() override { mapper.setDrawableSize(Vec2(540.0f, 960.0f)); }
    // Starts the next engine frame. Events handled before this call show up in it, and flags from
    // the frame before are cleared.
    void frame() { input.beginFrame(); }
};

// Follows one press from down to gone. SDL counts y downwards and the engine upwards, so 0.25 of
// the height becomes 960 - 240 = 720 and 0.9 becomes 960 - 864 = 96.
TEST_F(MapperTest, MouseIsFingerZeroThroughItsPhasesWithYFlipped) {
    mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f));
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches()[0].position.x, 135.0f);
    EXPECT_FLOAT_EQ(input.touches()[0].position.y, 720.0f);  // top quarter: high y
    EXPECT_TRUE(input.pointerPressedThisFrame());

    mapper.handle(finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.9f));
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touches()[0].position.y, 96.0f);

    // A frame without events keeps the finger but turns Moved into Stationary.
    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);

    mapper.handle(finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.9f));
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    // An ended touch is listed for one frame, so that the game can see the release, and is gone in
    // the next.
    frame();
    EXPECT_TRUE(input.touches().empty());
}

// Window positions (0..1 from the top-left) become pixels of the game's rectangle.
TEST_F(MapperTest, PositionsAreGamePixelsInsideTheLetterbox) {
    struct Case {
        Vec2 drawable;
        float x, y;
        Vec2 expected;
    };
    // The expected values subtract the bars from the drawable pixel. For 1280x720, x = 440 gives
    // 440 - 437 = 3, and y = 0 at the top gives 720. For 600x1400, a point 200 above the bottom
    // gives 200 - 166 = 34.
    const Case cases[] = {
        {{540, 960}, 0.0f, 0.0f, {0, 960}},        // top-left corner
        {{540, 960}, 0.999f, 1.0f, {539.46f, 0}},  // bottom-right corner
        {{1080, 1920}, 0.5f, 0.5f, {540, 960}},    // high-DPI: pixels, not window points
        // Landscape: the game is 405 wide from x = 437.
        {{1280, 720}, 0.5f, 0.5f, {203, 360}},
        {{1280, 720}, 440.0f / 1280.0f, 0.0f, {3, 720}},
        // Tall: the game is 1067 high from y = 166 (counted from the bottom).
        {{600, 1400}, 0.25f, 1.0f - 200.0f / 1400.0f, {150, 34}},
    };
    for (const auto& c : cases) {
        // No row sends a finger up, so a shared Input would carry the held touch into the next
        // row.
        engine::Input in;
        InputMapper m(in);
        m.setDrawableSize(c.drawable);
        m.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, c.x, c.y));
        in.beginFrame();
        ASSERT_EQ(in.touches().size(), 1u) << c.x << "," << c.y;
        EXPECT_NEAR(in.touches()[0].position.x, c.expected.x, 1e-2) << c.x << "," << c.y;
        EXPECT_NEAR(in.touches()[0].position.y, c.expected.y, 1e-2) << c.x << "," << c.y;
    }
}

// A press on the bars reaches nothing; a drag from the game onto them, or out of the window,
// stays on the game's edge until it ends there.
TEST_F(MapperTest, PressesOnTheBarsAreIgnoredAndDragsOutAreHeldToTheEdge) {
    // The game now covers x from 437 to 842, edges included, with bars on both sides.
    mapper.setDrawableSize({1280, 720});
    // 436 and 843 are the nearest whole pixels outside the game; the other two lie well inside the
    // bars.
    for (float x : {0.1f, 436.0f / 1280.0f, 843.0f / 1280.0f, 0.99f}) {
        mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, x, 0.5f));
        mapper.handle(finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, x, 0.5f));
        frame();
        EXPECT_TRUE(input.touches().empty()) << x;
    }
    mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    // This lands at x = 64, over the left bar, and above the window. The touch began inside the
    // game, so it is clamped to the top-left corner, (0, 720), instead of being dropped.
    mapper.handle(finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.05f, -0.2f));
    frame();
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->position, Vec2(0.0f, 720.0f));
    // The release is clamped too, here to the bottom-right corner. If it were ignored for being
    // outside, the finger would stay held.
    mapper.handle(finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 1.3f, 1.1f));
    frame();
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0)->position, Vec2(405.0f, 0.0f));
    // A broken event (NaN from a driver) is dropped rather than placed anywhere.
    mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, std::nanf(""), 0.5f));
    // No finger up follows, so a touch that had been accepted would still be listed after both
    // frames.
    frame();
    frame();
    EXPECT_TRUE(input.touches().empty());
}

// The mouse keeps id 0 even when it goes down last; SDL's large finger ids are mapped to 1 and 2
// in order of arrival.
TEST_F(MapperTest, TouchFingersGetSmallIdsAfterTheMouseAndReuseFreedOnes) {
    mapper.handle(finger(SDL_FINGERDOWN, kScreen, 9001, 0.1f, 0.1f));
    mapper.handle(finger(SDL_FINGERDOWN, kScreen, 9002, 0.2f, 0.2f));
    mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.3f, 0.3f));
    frame();
    ASSERT_EQ(input.touches().size(), 3u);
    EXPECT_NE(input.touch(0), nullptr);
    EXPECT_NE(input.touch(1), nullptr);
    EXPECT_NE(input.touch(2), nullptr);
    mapper.handle(finger(SDL_FINGERUP, kScreen, 9001, 0.1f, 0.1f));
    // The first frame reports finger 1 as Ended and the second removes it, which frees its id.
    // Finger 9002 still holds id 2, so 9003 has to get 1.
    frame();
    frame();
    mapper.handle(finger(SDL_FINGERDOWN, kScreen, 9003, 0.4f, 0.4f));
    frame();
    const engine::Touch* reused = input.touch(1);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->phase, TouchPhase::Began);
    // 0.4 * 540 = 216 shows that id 1 now carries the new finger's position, not the old one's 54.
    EXPECT_NEAR(reused->position.x, 216.0f, 1e-3);
}

// Covers the mouse and a touch screen, since a drag or release can reach the window when the press
// went elsewhere.
TEST_F(MapperTest, MovesAndUpsWithoutADownAreIgnored) {
    mapper.handle(finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    mapper.handle(finger(SDL_FINGERUP, kScreen, 3, 0.5f, 0.5f));
    frame();
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(MapperTest, LosingTheFocusCancelsHeldFingersAndTellsTheGameOnce) {
    mapper.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    mapper.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    frame();
    EXPECT_TRUE(mapper.focused());
    EXPECT_FALSE(input.focusLostThisFrame());
    // No finger up or key up is sent after this, so the mapper itself has to let go of both.
    mapper.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.steer(), Vec2(0.0f));  // no key stays held while the window is away
    EXPECT_TRUE(input.focusLostThisFrame());
    EXPECT_FALSE(mapper.focused());
    // The loss is reported for one frame, although the window is still without the focus.
    frame();
    EXPECT_FALSE(input.focusLostThisFrame());
    mapper.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(mapper.focused());

    // The focus was regained just before, so the focus loss seen next comes from minimising alone.
    mapper.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    frame();
    EXPECT_TRUE(mapper.minimised());
    EXPECT_TRUE(input.focusLostThisFrame());
    EXPECT_EQ(mapper.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)), InputMapper::Action::Resized);
    EXPECT_FALSE(mapper.minimised());
    EXPECT_EQ(mapper.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED)), InputMapper::Action::Redraw);
}

TEST_F(MapperTest, KeysSteerWithUnitLengthAndReleaseToZero) {
    struct Case {
        std::vector<SDL_Keycode> held;
        Vec2 expected;
    };
    // Two perpendicular keys sum to (1, 1), of length 1.414; scaled to unit length, each part is
    // about 0.707, so diagonals are no faster.
    const float d = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{SDLK_UP}, {0, 1}},        {{SDLK_s}, {0, -1}},
        {{SDLK_a}, {-1, 0}},        {{SDLK_RIGHT}, {1, 0}},
        {{SDLK_w, SDLK_d}, {d, d}}, {{SDLK_LEFT, SDLK_RIGHT}, {0, 0}},  // opposite keys cancel
    };
    for (const auto& c : cases) {
        engine::Input in;
        InputMapper m(in);
        for (SDL_Keycode k : c.held)
            m.handle(key(SDL_KEYDOWN, k));
        EXPECT_NEAR(in.steer().x, c.expected.x, 1e-5);
        EXPECT_NEAR(in.steer().y, c.expected.y, 1e-5);
        for (SDL_Keycode k : c.held)
            m.handle(key(SDL_KEYUP, k));
        // Exact equality holds because releasing the keys must give a true zero, not a small
        // remainder.
        EXPECT_EQ(in.steer(), Vec2(0.0f));
    }
}

TEST_F(MapperTest, LettersTypeInsteadOfSteeringWhileAFieldHasTheFocus) {
    mapper.setTextInputActive(true);
    mapper.handle(key(SDL_KEYDOWN, SDLK_w));
    EXPECT_EQ(input.steer(), Vec2(0.0f));
    mapper.handle(key(SDL_KEYDOWN, SDLK_UP));  // arrows still steer
    EXPECT_EQ(input.steer(), Vec2(0.0f, 1.0f));
    mapper.handle(key(SDL_KEYUP, SDLK_UP));
    // A letter held when the field took the focus is released without sticking.
    mapper.setTextInputActive(false);
    mapper.handle(key(SDL_KEYDOWN, SDLK_d));
    mapper.setTextInputActive(true);
    // The release arrives while typing is active and must still be handled. If key ups were
    // skipped for letters as key downs are, steering would stay at (1, 0).
    mapper.handle(key(SDL_KEYUP, SDLK_d));
    EXPECT_EQ(input.steer(), Vec2(0.0f));
}

// SDL's stick axes run from -32768 to 32767 with up negative, so the mapper has to flip y. 3000 is
// about 9 percent of the range.
TEST_F(MapperTest, LeftStickSteersPastItsDeadZoneWithYUp) {
    auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        mapper.handle(e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    EXPECT_EQ(input.steer(), Vec2(0.0f));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    EXPECT_NEAR(input.steer().x, 0.0f, 1e-5);
    EXPECT_NEAR(input.steer().y, 1.0f, 1e-5);
    // The stick is still pushed fully up here, yet the result has no y part: a held key replaces
    // the stick instead of being added to it.
    mapper.handle(key(SDL_KEYDOWN, SDLK_LEFT));  // keys win while held
    EXPECT_EQ(input.steer(), Vec2(-1.0f, 0.0f));
}

// Back and the frame-rate toggle travel through Input and last one frame, while fullscreen and
// quit are returned to the caller of handle at once.
TEST_F(MapperTest, EscapeIsBackAndF11AsksForFullscreen) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // auto-repeat is not a second back
    frame();
    EXPECT_TRUE(input.backThisFrame());
    frame();
    EXPECT_FALSE(input.backThisFrame());
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_F11)), InputMapper::Action::ToggleFullscreen);
    // F3 shows or hides the frame rate, once per press.
    mapper.handle(key(SDL_KEYDOWN, SDLK_F3));
    mapper.handle(key(SDL_KEYDOWN, SDLK_F3, true));
    frame();
    EXPECT_TRUE(input.fpsToggleThisFrame());
    frame();
    EXPECT_FALSE(input.fpsToggleThisFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.handle(quit), InputMapper::Action::Quit);
}

TEST_F(MapperTest, TextAndCompositionReachTheInputOnlyWhileTyping) {
    // Typing is off at this point, so both the text and the backspace must be dropped, not kept
    // for a later field.
    mapper.handle(textInput("x"));
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    frame();
    EXPECT_EQ(input.typedThisFrame(), "");
    EXPECT_EQ(input.backspacesThisFrame(), 0);

    mapper.setTextInputActive(true);
    // A long composition arrives whole through the extended event.
    std::string longComposition;
    // Twenty characters of three bytes make 60 bytes, more than the 32-byte buffer of an ordinary
    // SDL_TEXTEDITING event can hold.
    for (int i = 0; i < 20; ++i)
        longComposition += "汉";
    SDL_Event ext{};
    ext.type = SDL_TEXTEDITING_EXT;
    // The event points into the string's own buffer, so the string must outlive the call and
    // handle must not free the pointer.
    ext.editExt.text = longComposition.data();
    mapper.handle(ext);
    frame();
    EXPECT_EQ(input.composition(), longComposition);

    mapper.handle(textInput("汉字"));
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    frame();
    // The backspace does not shorten the typed text: Input reports text and backspaces separately
    // and leaves it to the reader to apply them.
    EXPECT_EQ(input.typedThisFrame(), "汉字");
    EXPECT_EQ(input.composition(), "");  // committed
    EXPECT_EQ(input.backspacesThisFrame(), 1);
    EXPECT_TRUE(input.submitThisFrame());
}

// Sets both the precise and the whole turns, as SDL does. The casts cut 0.5 down to 0, so a
// fraction of a notch survives only in preciseY.
SDL_Event wheel(float x, float y, int mouseX, int mouseY, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = 0;  // no such window: window and drawable coordinates are the same
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

TEST_F(MapperTest, WheelTurnsArriveInNotchesAtThePointerWithYFlipped) {
    mapper.handle(wheel(0.0f, 1.0f, 100, 200));
    mapper.handle(wheel(0.0f, 0.5f, 110, 210));  // a smooth wheel's fraction adds up
    frame();
    // Turns within a frame are summed, 1 + 0.5, while the position is that of the latest event.
    EXPECT_EQ(input.wheelThisFrame(), Vec2(0.0f, 1.5f));
    EXPECT_EQ(input.wheelPosition(), Vec2(110.0f, 960.0f - 210.0f));
    frame();
    EXPECT_EQ(input.wheelThisFrame(), Vec2(0.0f));

    // "Natural" scrolling reports flipped turns: the engine always gets y > 0 away from the user.
    mapper.handle(wheel(0.0f, -2.0f, 5, 5, true));
    frame();
    EXPECT_EQ(input.wheelThisFrame(), Vec2(0.0f, 2.0f));

    // Letterboxed: the pointer is placed in the game; over the bars the wheel turns nothing.
    mapper.setDrawableSize({1280, 720});
    // Pixel 640 lies in the game: x becomes 640 - 437 = 203 and y becomes 720 - 100 = 620. Pixel
    // 100, used next, is over the left bar.
    mapper.handle(wheel(0.0f, 1.0f, 640, 100));
    frame();
    EXPECT_EQ(input.wheelPosition(), Vec2(640.0f - 437.0f, 620.0f));
    mapper.handle(wheel(0.0f, 1.0f, 100, 100));
    frame();
    EXPECT_EQ(input.wheelThisFrame(), Vec2(0.0f));
}

// Typing is never switched on here, so submit must not depend on it.
TEST_F(MapperTest, EnterSubmitsWithOrWithoutAFieldBeingEdited) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    frame();
    EXPECT_TRUE(input.submitThisFrame());
    mapper.handle(key(SDL_KEYDOWN, SDLK_KP_ENTER, true));  // a held key repeats nothing
    frame();
    EXPECT_FALSE(input.submitThisFrame());
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    frame();
    EXPECT_TRUE(input.backThisFrame());
    EXPECT_FALSE(input.submitThisFrame());
}

// Runs text the whole way: from the SDL event through the mapper to the scene's input, and from
// there to the focused field during runFrame.
TEST(MapperScene, TypedTextReachesTheFocusedField) {
    engine::Scene scene;
    engine::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto& field = canvas->createChild("Name")->addComponent<engine::InputField>();
    field.size = Vec2(300.0f, 60.0f);
    field.characterLimit = 4;
    scene.runFrame(1.0f / 60.0f);
    scene.ui().focus(&field);
    ASSERT_TRUE(field.isFocused());

    InputMapper mapper(scene.input());
    // The mapper knows nothing of the scene's focus and has to be told; without this call the text
    // events below would be dropped.
    mapper.setTextInputActive(scene.ui().focusedInputField() != nullptr);
    mapper.handle(textInput("ab"));
    scene.runFrame(1.0f / 60.0f);
    // "ab" plus three characters makes five code points, so the last one is cut off. Counting
    // bytes would stop earlier, as these characters take three bytes each.
    mapper.handle(textInput("中文字"));  // past the limit of four code points
    scene.runFrame(1.0f / 60.0f);
    EXPECT_EQ(field.text, "ab中文");
    // One backspace removes a whole character, all three of its bytes.
    mapper.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    scene.runFrame(1.0f / 60.0f);
    EXPECT_EQ(field.text, "ab中");
}

// With these hints SDL reports the mouse as a finger but does not report fingers as a mouse, so a
// press arrives once. The third hint enables the extended composition event.
TEST(MapperHints, OneInputPathForMouseAndTouch) {
    InputMapper::setHints();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "1");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT), "1");
}

// With SDL's dummy video driver, an event pushed through SDL's own queue comes out mapped.
TEST(MapperSdlQueue, PushedFingerEventsArriveMapped) {
    // SDL reads this hint when the video subsystem starts, so it has to be set before the init
    // call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::Input input;
    InputMapper mapper(input);
    mapper.setDrawableSize(Vec2(90.0f, 160.0f));
    SDL_Event down = finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event e;
    // Drains the queue, since starting the video subsystem may have added events of its own. The
    // press lands at (45, 160 - 40).
    while (SDL_PollEvent(&e))
        mapper.handle(e);
    input.beginFrame();
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->position, Vec2(45.0f, 120.0f));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

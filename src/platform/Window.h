#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Window;

namespace platform {

// The game window with its OpenGL 3.3 core context. SDL's video and events (and game
// controllers, once opened) live as long as the window.
class Window final {
  public:
    struct Config {
        int width = 540;
        int height = 960;
        std::string title = "Devour";
        bool vsync = true;
        bool fullscreen = false;  // desktop fullscreen from the start
    };

    // Null with error naming the cause when SDL, the window or a 3.3 core context fails.
    static std::unique_ptr<Window> open(const Config& config, std::string& error);
    ~Window();
    // Starts SDL's game controllers (their device scan is left until after the first frame);
    // once is enough.
    void openControllers();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the framebuffer (differs from the window size on high-DPI screens).
    engine::Vec2 drawableSize() const;
    engine::Vec2 windowSize() const;
    void setSize(int width, int height);
    // Desktop fullscreen and back to the windowed size and place. The window is first made
    // borderless and the size of its display, so that without a window manager (which would
    // otherwise ignore the request while SDL reports the display's size) it still covers it.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!mFullscreen); }
    bool fullscreen() const { return mFullscreen; }
    void swap();
    // True when the driver accepted a swap interval; Xvfb accepts it and still never waits.
    bool vsync() const { return mVsync; }
    // Starts or stops SDL text input (the IME) to follow the focused field.
    void setTextInput(bool active);
    // Where the IME shows its candidates: the focused field, in drawable pixels, origin
    // bottom-left.
    void setTextInputArea(engine::Vec2 centre, engine::Vec2 size);
    SDL_Window* handle() const { return mWindow; }
    std::string glDescription() const;

  private:
    Window() = default;

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mVsync = false;
    bool mFullscreen = false;
    bool mControllers = false;
    int mWindowedX = 0, mWindowedY = 0, mWindowedWidth = 0, mWindowedHeight = 0;
};

}  // namespace platform

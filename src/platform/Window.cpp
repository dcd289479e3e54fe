/*
 * Opens one SDL window with its OpenGL context and ties SDL's video and event subsystems to its
 * lifetime. Opening runs in a fixed order: hints, subsystems, attributes, window, context, version
 * check, swap interval. A step that fails fills the error text and returns null, and the
 * destructor undoes what the half-built object already holds. Later calls act on that window and
 * context; only the fullscreen state, the windowed rectangle and the controller flag change after
 * opening.
 */
#include "platform/Window.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/Gl.h"
#include "platform/InputMapper.h"
#include "platform/WebPage.h"

namespace platform {

std::unique_ptr<Window> Window::open(const Config& config, std::string& error) {
    InputMapper::setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video (is there a display? try xvfb-run -a): ") +
                SDL_GetError();
        return nullptr;
    }
    // From here the object answers for the subsystems just started: an early return below runs the
    // destructor, which skips a null window or context and quits them.
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads the attributes when it creates the window and the context, so they must all be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // marks where the holes' pits show
    // No sRGB framebuffer: Mesa under Xvfb refuses one.
    auto create = [&] {
        return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, config.width, config.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    w->mWindow = create();
    if (!w->mWindow) {
        // A display without stencil bits still plays; the renderer then skips what needs them.
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        w->mWindow = create();
    }
    if (!w->mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->mContext = SDL_GL_CreateContext(w->mWindow);
    if (!w->mContext) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // In the browser the toolchain asks for WebGL 2 only: any context there is one.
    if (epoxy_gl_version() < 33) {
        // The version comes as ten times the major plus the minor, so 3.2 gives 32 and stops here.
        // Both this check and glDescription() need the context that SDL_GL_CreateContext has just
        // made current.
        error = "no OpenGL 3.3 core context: the driver offers only " + w->glDescription();
        return nullptr;
    }
#endif
    // The interval belongs to the current context, so this follows its creation. The flag is true
    // only when vsync was asked for and accepted.
    w->mVsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    // Text input starts only while a field has the focus.
    SDL_StopTextInput();
    // Done last, when the window has its configured size: setFullscreen records that as the size
    // to come back to.
    if (config.fullscreen) w->setFullscreen(true);
    return w;
}

Window::~Window() {
    // The context goes before its window, and the subsystems last, since both were made through
    // them. SDL counts subsystem starts, so each quit here matches one that succeeded.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::openControllers() {
    if (mControllers) return;
    // No controller support is not an error.
    mControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

engine::Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(mWindow, width, height);
}

void Window::setFullscreen(bool on) {
    // A second request for fullscreen must not get further, or the display's rectangle would
    // replace the windowed one saved below.
    if (on == mFullscreen) return;
    if (on) {
        SDL_GetWindowPosition(mWindow, &mWindowedX, &mWindowedY);
        SDL_GetWindowSize(mWindow, &mWindowedWidth, &mWindowedHeight);
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(mWindow);
        // Nothing has been changed on the window yet, so giving up here leaves it windowed and the
        // flag false.
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 ||
            display.h <= 0) {
            engine::log(std::string("window: no display to fill: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, display.x, display.y);
        SDL_SetWindowSize(mWindow, display.w, display.h);
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            engine::log(std::string("window: no fullscreen: ") + SDL_GetError());
        // Set even when SDL refused: the window is already borderless and display-sized, and the
        // next toggle has to undo that.
        mFullscreen = true;
        return;
    }
    SDL_SetWindowFullscreen(mWindow, 0);
    SDL_SetWindowBordered(mWindow, SDL_TRUE);
    // SDL may still report the display's size: say the windowed one again.
    if (mWindowedWidth > 0 && mWindowedHeight > 0) {
        SDL_SetWindowSize(mWindow, mWindowedWidth, mWindowedHeight);
        SDL_SetWindowPosition(mWindow, mWindowedX, mWindowedY);
    }
    mFullscreen = false;
}

void Window::swap() {
    SDL_GL_SwapWindow(mWindow);
}

void Window::setTextInput(bool active) {
    // Asks SDL itself rather than a stored flag, so a start or stop made elsewhere is taken into
    // account.
    if (active == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::setTextInputArea(engine::Vec2 centre, engine::Vec2 size) {
    const engine::Vec2 pixels = drawableSize();
    const engine::Vec2 points = windowSize();
    // A framebuffer without area would make the division below infinite.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const engine::Vec2 k = points / pixels;  // SDL wants window points from the top-left
    SDL_Rect r;
    r.x = static_cast<int>((centre.x - size.x * 0.5f) * k.x);
    // Flips y and takes the top edge. With 1080x1920 pixels over 540x960 points k is 0.5, so a
    // field 100 high centred at y = 1700 starts at (1920 - 1700 - 50) * 0.5 = 85 points from the
    // top.
    r.y = static_cast<int>((pixels.y - centre.y - size.y * 0.5f) * k.y);
    r.w = static_cast<int>(size.x * k.x);
    r.h = static_cast<int>(size.y * k.y);
    SDL_SetTextInputRect(&r);
#ifdef __EMSCRIPTEN__
    // Window points are the canvas's CSS pixels: the page puts its text box there.
    WebPage::placeText(r.x, r.y, r.w, r.h);
#endif
}

std::string Window::glDescription() const {
    // GL returns null when it has no answer, as without a current context, and a string cannot be
    // built from null, hence the "?" below.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "?") + " on " +
           (renderer ? renderer : "?");
}

}  // namespace platform

#include "app/WindowedRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/FramePacer.h"
#include "app/QuitSignal.h"
#include "app/RunFigures.h"
#include "app/WindowInput.h"
#include "app/WindowParts.h"
#include "engine/Scene.h"
#include "platform/GameViewport.h"
#include "platform/GlRenderer.h"
#include "platform/InputMapper.h"
#include "platform/Screenshot.h"
#include "platform/SdlAudio.h"
#include "platform/WebPage.h"
#include "platform/Window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// A windowed game from its start to its end, one frame per call. It owns everything the frames
// use, off the stack: in the browser the page calls the frames after the start has returned.
class WindowedRun final {
  public:
    // What the caller does before the next frame.
    enum class Next { Frame, WaitForEvents, Sleep, End };

    WindowedRun(const Options& o, std::unique_ptr<WindowParts> parts);
    ~WindowedRun() { tearDown(); }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    Next frame();
    // For WaitForEvents: how long to wait at most (ms); for Sleep: until when.
    int waitMs() const { return mWaitMs; }
    Clock::time_point deadline() const { return mPacer.deadline(); }
    // Prints the run's figures when frames were counted; the process exit code.
    int finish();

  private:
    platform::GameViewport fitToWindow();
    // The frame read back and written as the screenshot's picture.
    void writeScreenshot();
    void tearDown();

    const Options mOptions;
    std::unique_ptr<WindowParts> mParts;
    std::unique_ptr<platform::InputMapper> mInput;
    // A minimised window may report no area: the game keeps the last size it had.
    platform::GameViewport mLastViewport = platform::GameViewport::fit({540.0f, 960.0f});
    const bool mScreenshot;
    // A screenshot is of a known frame: fixed frame time, no pacing.
    const long mFrameLimit;
    RunFigures mFigures;
    FramePacer mPacer{mFigures.start()};
    Clock::time_point mLast = mFigures.start();
    int mStatus = 0;
    int mWaitMs = 0;
    const engine::InputField* mTypingIn = nullptr;
    bool mRedraw = false;
};

WindowedRun::WindowedRun(const Options& o, std::unique_ptr<WindowParts> parts)
    : mOptions(o),
      mParts(std::move(parts)),
      mInput(std::make_unique<platform::InputMapper>(mParts->scene().input())),
      mScreenshot(!o.screenshot.empty()),
      mFrameLimit(mScreenshot ? std::max(1, o.frames) : o.frames) {
    // A measured run reports how many fragments its world really shaded.
    if (mFrameLimit >= 0) mParts->renderer().countFragments();
#ifdef __EMSCRIPTEN__
    platform::WebPage::attachInput(&mParts->scene().input());
#endif
}

platform::GameViewport WindowedRun::fitToWindow() {
    auto viewport = platform::GameViewport::fit(mParts->window().drawableSize());
    if (viewport.width <= 0 || viewport.height <= 0)
        viewport = mLastViewport;
    else
        mLastViewport = viewport;
    mInput->setViewport(viewport);
    mParts->renderer().setViewport(viewport);
    mParts->scene().setScreenSize(viewport.gameSize());
    return viewport;
}

void WindowedRun::writeScreenshot() {
    int w = 0, h = 0;
    // Read before the swap: after it the back buffer is undefined.
    const auto rgb = mParts->renderer().readFrame(w, h);
    std::string error;
    if (!platform::writePng(mOptions.screenshot, w, h, rgb, error)) mStatus = failRun(error);
}

WindowedRun::Next WindowedRun::frame() {
    engine::Scene& scene = mParts->scene();
    platform::Window& window = mParts->window();
    platform::SdlAudio& audio = mParts->audio();
    if (mFigures.frames() == 1) {
        // The first frame is up: now the work it did not need.
        window.openControllers();
        audio.startOpening();
    }
    audio.update();
    fitToWindow();
    const WindowEvents events = pumpEvents(*mInput, window, [this] { fitToWindow(); });
    mRedraw = mRedraw || events.redraw;
    if (events.quit || quitSignalled()) return Next::End;
    const bool minimised = mInput->minimised() && !mScreenshot;
    const bool background = (minimised || !mInput->focused()) && !mScreenshot;
    // The sound holds while the player is elsewhere.
    audio.pause(background);
    if (background) {
        // Events keep being read (and wake the loop at once); frames come at a slow pace, or at
        // once when the window is uncovered.
        mWaitMs = mPacer.backgroundWaitMs(Clock::now(), mRedraw);
        if (mWaitMs > 0) return Next::WaitForEvents;
    }
    const auto frameStart = Clock::now();
    const float dt =
        mScreenshot ? mOptions.dt : std::chrono::duration<float>(frameStart - mLast).count();
    mLast = frameStart;
    const platform::GameViewport viewport = fitToWindow();

    // Minimised: the frame runs (the game sees its events) but nothing is drawn.
    scene.setRenderer(minimised ? nullptr : &mParts->renderer());
    scene.runFrame(dt);
    scene.setRenderer(&mParts->renderer());
    mFigures.countFrame();
    mRedraw = false;
    if (scene.quitRequested()) return Next::End;
    followTextField(scene, window, *mInput, viewport, mTypingIn);

    if (mScreenshot && mFigures.frames() >= mFrameLimit) {
        writeScreenshot();
        mFigures.frameDone(frameStart);
        return Next::End;
    }
    if (!minimised) window.swap();
    mFigures.frameDone(frameStart);
    if (mFrameLimit >= 0 && mFigures.frames() >= mFrameLimit) return Next::End;
    if (background) {
        mPacer.afterBackgroundFrame(frameStart, minimised, Clock::now());
        return Next::Frame;
    }
    if (mScreenshot) return Next::Frame;
    mPacer.afterFrame(scene.time().targetFrameRate, Clock::now());
    return Next::Sleep;
}

int WindowedRun::finish() {
    if (mFrameLimit >= 0 && mFigures.frames() > 0) {
        const platform::GlRenderer::Stats& stats = mParts->renderer().stats();
        const std::string line =
            mFigures.line(stats.drawCalls, stats.instances, stats.triangles,
                          mParts->renderer().worldFragmentsPerPixel(),
                          mParts->window().glDescription());
        std::printf("%s\n", line.c_str());
    }
    const bool anotherCopy = mParts->anotherCopy();
    tearDown();
    return anotherCopy ? 1 : mStatus;
}

void WindowedRun::tearDown() {
    if (!mParts) return;
    mInput.reset();
#ifdef __EMSCRIPTEN__
    platform::WebPage::attachInput(nullptr);
#endif
    mParts.reset();
}

#ifdef __EMSCRIPTEN__
// The browser calls this once per animation frame; the browser paces the frames.
void browserFrame(void* arg) {
    auto* run = static_cast<WindowedRun*>(arg);
    const WindowedRun::Next next = run->frame();
    if (next == WindowedRun::Next::Frame || next == WindowedRun::Next::Sleep)
        platform::WebPage::framed();
    if (next != WindowedRun::Next::End) return;
    emscripten_cancel_main_loop();
    const int status = run->finish();
    delete run;
    platform::WebPage::ended(status);
}
#endif

}  // namespace

int runWindowed(const Options& o) {
    if (o.scene != "game" && o.scene != "render-check" && o.scene != "render-check-10k")
        return failRun("unknown scene '" + o.scene + "' (game, render-check or render-check-10k)");
    int status = 0;
    std::unique_ptr<WindowParts> parts = WindowParts::open(o, status);
    if (!parts) return status;
    auto run = std::make_unique<WindowedRun>(o, std::move(parts));
#ifdef __EMSCRIPTEN__
    // Never returns: the page's animation frames run the game from here on.
    emscripten_set_main_loop_arg(browserFrame, run.release(), 0, 1);
    return 0;
#else
    for (;;) {
        const WindowedRun::Next next = run->frame();
        if (next == WindowedRun::Next::End) break;
        if (next == WindowedRun::Next::WaitForEvents)
            SDL_WaitEventTimeout(nullptr, run->waitMs());
        else if (next == WindowedRun::Next::Sleep)
            std::this_thread::sleep_until(run->deadline());
    }
    return run->finish();
#endif
}

}  // namespace app

#include "app/WindowedRun.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/GameSetup.h"
#include "app/QuitSignal.h"
#include "app/StartClock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/scene/AnotherCopyScene.h"
#include "platform/Font.h"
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

constexpr int kDefaultFrameRate = 60;
// In the background the game is paused by the game itself; a few frames a second keep its
// overlay drawn and the events flowing. Minimised, nothing is drawn but events still arrive.
constexpr int kBackgroundFrameRate = 15;
constexpr int kMinimisedWakeMs = 100;

int fail(const std::string& message) {
    std::fprintf(stderr, "devour: %s\n", message.c_str());
    return 1;
}

double cpuSeconds(clockid_t which) {
    timespec ts{};
    clock_gettime(which, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct TtfSession {
    bool ok = TTF_Init() == 0;
    ~TtfSession() {
        if (ok) TTF_Quit();
    }
};

// A windowed game from its start to its end, one frame per call. It owns everything the frames
// use, off the stack: in the browser the page calls the frames after the start has returned.
class WindowedRun final {
  public:
    // What the caller does before the next frame.
    enum class Next { Frame, WaitForEvents, Sleep, End };

    // Null with status set (and a message on stderr) when the font, window or renderer fails.
    static std::unique_ptr<WindowedRun> start(const Options& o, int& status);
    ~WindowedRun() { tearDown(); }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    Next frame();
    // For WaitForEvents: how long to wait at most (ms); for Sleep: until when.
    int waitMs() const { return mWaitMs; }
    Clock::time_point deadline() const { return mDeadline; }
    // Prints the run's figures when frames were counted; the process exit code.
    int finish();

  private:
    explicit WindowedRun(const Options& o) : mOptions(o) {}
    bool open(int& status);
    platform::GameViewport fitToWindow();
    void tearDown();

    const Options mOptions;
    TtfSession mTtf;
    std::unique_ptr<platform::Font> mFont;
    std::unique_ptr<platform::Window> mWindow;
    std::unique_ptr<platform::GlRenderer> mRenderer;
    std::unique_ptr<platform::SdlAudio> mAudio;
    // The scene goes before the window, renderer and mixer that it points to.
    std::unique_ptr<engine::Scene> mScene;
    std::unique_ptr<platform::InputMapper> mInput;
    bool mTornDown = false;
    bool mSetUp = false;        // the store and settings are open: close them at the end
    bool mAnotherCopy = false;  // another copy owns the save folder

    // A minimised window may report no area: the game keeps the last size it had.
    platform::GameViewport mLastViewport = platform::GameViewport::fit({540.0f, 960.0f});
    bool mScreenshot = false;
    long mFrameLimit = -1;
    long mFrames = 0;
    double mWorkSeconds = 0;
    double mCpu0 = 0;
    double mThread0 = 0;
    Clock::time_point mStart, mLast, mDeadline, mNextBackgroundFrame;
    int mStatus = 0;
    int mWaitMs = 0;
    const engine::InputField* mTypingIn = nullptr;
    bool mRedraw = false;
    double mFirstFrameMs = -1;
};

std::unique_ptr<WindowedRun> WindowedRun::start(const Options& o, int& status) {
    std::unique_ptr<WindowedRun> run(new WindowedRun(o));
    if (!run->open(status)) return nullptr;
    return run;
}

bool WindowedRun::open(int& status) {
    const Options& o = mOptions;
    if (!mTtf.ok) {
        status = fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    std::vector<std::string> searched;
    const auto fontFile = platform::Font::find(&searched);
    if (!fontFile) {
        status = fail(platform::Font::missingMessage(searched));
        return false;
    }
    std::string error;
    mFont = platform::Font::open(*fontFile, error);
    if (!mFont) {
        status = fail(error);
        return false;
    }

    platform::Window::Config config;
    config.width = o.windowWidth;
    config.height = o.windowHeight;
    config.fullscreen = o.fullscreen;

    mScene = std::make_unique<engine::Scene>();
    // The device opens after the first frame; what the scene plays before that is queued.
    mAudio = platform::SdlAudio::deferred(o.mute);
    // The portrait game keeps its shape in any window: the scene sees only its rectangle.
    // Until the window is open its size is the one asked for; the loop fits it to the real one.
    mScene->setScreenSize(platform::GameViewport::fit(
                              {static_cast<float>(config.width), static_cast<float>(config.height)})
                              .gameSize());
    mScene->setAudio(mAudio.get());
    // The store, the settings and the scene need neither the window nor the driver, which take
    // most of the start: they are built beside them. The builder touches no SDL or GL.
    std::exception_ptr buildFailure;
    engine::Scene& scene = *mScene;
    const auto build = [&] {
        try {
            // Another copy owns the save folder: this one says so and writes nothing.
            mAnotherCopy = !setupProcess(o);
            if (mAnotherCopy)
                game::buildAnotherCopyScene(scene);
            else
                buildSceneFor(scene, o);
            mSetUp = true;
        } catch (...) {
            buildFailure = std::current_exception();
        }
    };
#ifdef __EMSCRIPTEN__
    // No threads in the browser build (they would need special server headers).
    build();
    std::thread builder;
#else
    std::thread builder(build);
#endif
    struct Joiner {
        std::thread& t;
        ~Joiner() {
            if (t.joinable()) t.join();
        }
    } joiner{builder};

    mWindow = platform::Window::open(config, error);
    if (!mWindow) {
        if (builder.joinable()) builder.join();
        mScene.reset();
        SDL_Quit();
        status = fail(error);
        return false;
    }
    mRenderer = platform::GlRenderer::create(mFont.get(), error);
    if (builder.joinable()) builder.join();
    if (buildFailure) std::rethrow_exception(buildFailure);
    if (!mRenderer) {
        status = fail(error);
        return false;
    }
    mScene->setRenderer(mRenderer.get());

    mInput = std::make_unique<platform::InputMapper>(mScene->input());
#ifdef __EMSCRIPTEN__
    platform::WebPage::attachInput(&mScene->input());
#endif
    mScreenshot = !o.screenshot.empty();
    // A screenshot is of a known frame: fixed frame time, no pacing.
    mFrameLimit = mScreenshot ? std::max(1, o.frames) : o.frames;
    mCpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    mThread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    mStart = Clock::now();
    mLast = mStart;
    mDeadline = mStart;
    mNextBackgroundFrame = mStart;
    return true;
}

platform::GameViewport WindowedRun::fitToWindow() {
    auto viewport = platform::GameViewport::fit(mWindow->drawableSize());
    if (viewport.width <= 0 || viewport.height <= 0)
        viewport = mLastViewport;
    else
        mLastViewport = viewport;
    mInput->setViewport(viewport);
    mRenderer->setViewport(viewport);
    mScene->setScreenSize(viewport.gameSize());
    return viewport;
}

WindowedRun::Next WindowedRun::frame() {
    const Options& o = mOptions;
    if (mFrames == 1) {
        // The first frame is up: now the work it did not need.
        mWindow->openControllers();
        mAudio->startOpening();
    }
    mAudio->update();
    fitToWindow();
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
        switch (mInput->handle(e)) {
            case platform::InputMapper::Action::Quit:
                quit = true;
                break;
            case platform::InputMapper::Action::ToggleFullscreen:
                mWindow->toggleFullscreen();
                fitToWindow();
                break;
            case platform::InputMapper::Action::Resized:
                fitToWindow();
                break;
            case platform::InputMapper::Action::Redraw:
                mRedraw = true;
                break;
            default:
                break;
        }
        if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
    }
    if (quit || quitSignalled()) return Next::End;
    const bool minimised = mInput->minimised() && !mScreenshot;
    const bool background = (minimised || !mInput->focused()) && !mScreenshot;
    // The sound holds while the player is elsewhere.
    mAudio->pause(background);
    if (background && !mRedraw && Clock::now() < mNextBackgroundFrame) {
        // Events keep being read (and wake the loop at once); frames come at a slow pace,
        // or at once when the window is uncovered.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(mNextBackgroundFrame - Clock::now());
        mWaitMs = std::max(1, static_cast<int>(wait.count()));
        return Next::WaitForEvents;
    }
    const auto frameStart = Clock::now();
    const float dt = mScreenshot ? o.dt : std::chrono::duration<float>(frameStart - mLast).count();
    mLast = frameStart;
    const platform::GameViewport viewport = fitToWindow();

    // Minimised: the frame runs (the game sees its events) but nothing is drawn.
    mScene->setRenderer(minimised ? nullptr : mRenderer.get());
    mScene->runFrame(dt);
    mScene->setRenderer(mRenderer.get());
    ++mFrames;
    mRedraw = false;
    if (mScene->quitRequested()) return Next::End;

    engine::InputField* field = mScene->ui().focusedInputField();
    if (field && field != mTypingIn) {
        if (const engine::Canvas* canvas = engine::Canvas::of(field->gameObject())) {
            const engine::Vec4 c =
                canvas->localToCanvas(field->gameObject()) * engine::Vec4(0, 0, 0, 1);
            mWindow->setTextInputArea(viewport.toDrawable(canvas->canvasToScreen(engine::Vec2(c))),
                                      field->hitSize() * canvas->scale());
        }
    }
    mTypingIn = field;
    mWindow->setTextInput(field != nullptr);
    mInput->setTextInputActive(field != nullptr);
#ifdef __EMSCRIPTEN__
    platform::WebPage::showText(field ? &field->text : nullptr);
#endif

    if (mScreenshot && mFrames >= mFrameLimit) {
        int w = 0, h = 0;
        // Read before the swap: after it the back buffer is undefined.
        const auto rgb = mRenderer->readFrame(w, h);
        std::string error;
        if (!platform::writePng(o.screenshot, w, h, rgb, error)) mStatus = fail(error);
        if (mFirstFrameMs < 0) mFirstFrameMs = msSinceProcessStart();
        mWorkSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
        return Next::End;
    }
    if (!minimised) mWindow->swap();
    if (mFirstFrameMs < 0) mFirstFrameMs = msSinceProcessStart();
    mWorkSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
    if (mFrameLimit >= 0 && mFrames >= mFrameLimit) return Next::End;
    if (background) {
        const int ms = minimised ? kMinimisedWakeMs : 1000 / kBackgroundFrameRate;
        mNextBackgroundFrame = frameStart + std::chrono::milliseconds(ms);
        mDeadline = Clock::now();
        return Next::Frame;
    }
    if (mScreenshot) return Next::Frame;
    // Vsync may be absent or ignored (Xvfb): pace against a steady deadline as well, so that
    // sleeping late one frame is made up the next.
    const int fps = mScene->time().targetFrameRate > 0 ? mScene->time().targetFrameRate
                                                       : kDefaultFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    mDeadline += period;
    const auto now = Clock::now();
    if (now > mDeadline + period) mDeadline = now;  // far behind: do not race to catch up
    return Next::Sleep;
}

int WindowedRun::finish() {
    const double wall = std::chrono::duration<double>(Clock::now() - mStart).count();
    if (mFrameLimit >= 0 && mFrames > 0) {
        engine::Json line;
        line["frames"] = mFrames;
        line["wallSeconds"] = wall;
        // From the top of main() to the first frame swapped (or read for a screenshot).
        line["firstFrameMs"] = mFirstFrameMs;
        line["fps"] = mFrames / wall;
        line["workMsPerFrame"] = mWorkSeconds * 1000.0 / mFrames;
        line["mainThreadCpuMsPerFrame"] =
            (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mThread0) * 1000.0 / mFrames;
        line["processCpuMsPerFrame"] =
            (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - mCpu0) * 1000.0 / mFrames;
        line["drawCalls"] = mRenderer->stats().drawCalls;
        line["instances"] = mRenderer->stats().instances;
        line["gl"] = mWindow->glDescription();
        std::printf("%s\n", engine::dumpJson(line).c_str());
    }
    tearDown();
    return mAnotherCopy ? 1 : mStatus;
}

void WindowedRun::tearDown() {
    if (mTornDown) return;
    mTornDown = true;
    mInput.reset();
#ifdef __EMSCRIPTEN__
    platform::WebPage::attachInput(nullptr);
#endif
    mScene.reset();
    if (mSetUp) finishProcess();
    mAudio.reset();
    mRenderer.reset();
    mFont.reset();
    const bool opened = mWindow != nullptr;
    mWindow.reset();
    if (opened) SDL_Quit();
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
        return fail("unknown scene '" + o.scene + "' (game, render-check or render-check-10k)");
    int status = 0;
    auto run = WindowedRun::start(o, status);
    if (!run) return status;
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

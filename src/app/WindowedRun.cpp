#include "app/WindowedRun.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <thread>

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

}  // namespace

int runWindowed(const Options& o) {
    if (o.scene != "game" && o.scene != "render-check" && o.scene != "render-check-10k")
        return fail("unknown scene '" + o.scene + "' (game, render-check or render-check-10k)");
    TtfSession ttf;
    if (!ttf.ok) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::vector<std::string> searched;
    const auto fontFile = platform::Font::find(&searched);
    if (!fontFile) return fail(platform::Font::missingMessage(searched));
    std::string error;
    auto font = platform::Font::open(*fontFile, error);
    if (!font) return fail(error);

    platform::Window::Config config;
    config.width = o.windowWidth;
    config.height = o.windowHeight;
    config.fullscreen = o.fullscreen;

    // The scene goes before the window, renderer and mixer that it points to.
    auto scene = std::make_unique<engine::Scene>();
    // The device opens after the first frame; what the scene plays before that is queued.
    auto audio = platform::SdlAudio::deferred(o.mute);
    // The portrait game keeps its shape in any window: the scene sees only its rectangle.
    // Until the window is open its size is the one asked for; the loop fits it to the real one.
    scene->setScreenSize(platform::GameViewport::fit(
                             {static_cast<float>(config.width), static_cast<float>(config.height)})
                             .gameSize());
    scene->setAudio(audio.get());
    // The store, the settings and the scene need neither the window nor the driver, which take
    // most of the start: they are built beside them. The builder touches no SDL or GL.
    std::exception_ptr buildFailure;
    bool anotherCopy = false;
    std::thread builder([&] {
        try {
            // Another copy owns the save folder: this one says so and writes nothing.
            anotherCopy = !setupProcess(o);
            if (anotherCopy)
                game::buildAnotherCopyScene(*scene);
            else
                buildSceneFor(*scene, o);
        } catch (...) {
            buildFailure = std::current_exception();
        }
    });
    struct Joiner {
        std::thread& t;
        ~Joiner() {
            if (t.joinable()) t.join();
        }
    } joiner{builder};

    auto window = platform::Window::open(config, error);
    if (!window) {
        builder.join();
        scene.reset();
        SDL_Quit();
        return fail(error);
    }
    auto renderer = platform::GlRenderer::create(font.get(), error);
    builder.join();
    if (buildFailure) std::rethrow_exception(buildFailure);
    if (!renderer) return fail(error);

    // A minimised window may report no area: the game keeps the last size it had.
    platform::GameViewport lastViewport = platform::GameViewport::fit({540.0f, 960.0f});
    const auto fitToWindow = [&](platform::InputMapper& input) {
        auto viewport = platform::GameViewport::fit(window->drawableSize());
        if (viewport.width <= 0 || viewport.height <= 0)
            viewport = lastViewport;
        else
            lastViewport = viewport;
        input.setViewport(viewport);
        renderer->setViewport(viewport);
        scene->setScreenSize(viewport.gameSize());
        return viewport;
    };
    scene->setRenderer(renderer.get());

    platform::InputMapper input(scene->input());
    const bool screenshot = !o.screenshot.empty();
    // A screenshot is of a known frame: fixed frame time, no pacing.
    const long frameLimit = screenshot ? std::max(1, o.frames) : o.frames;
    long frames = 0;
    double workSeconds = 0;
    const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto start = Clock::now();
    auto last = start;
    auto deadline = start;
    bool quit = false;
    int status = 0;
    const engine::InputField* typingIn = nullptr;
    bool redraw = false;
    auto nextBackgroundFrame = start;
    double firstFrameMs = -1;
    while (!quit) {
        if (frames == 1) {
            // The first frame is up: now the work it did not need.
            window->openControllers();
            audio->startOpening();
        }
        audio->update();
        fitToWindow(input);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (input.handle(e)) {
                case platform::InputMapper::Action::Quit:
                    quit = true;
                    break;
                case platform::InputMapper::Action::ToggleFullscreen:
                    window->toggleFullscreen();
                    fitToWindow(input);
                    break;
                case platform::InputMapper::Action::Resized:
                    fitToWindow(input);
                    break;
                case platform::InputMapper::Action::Redraw:
                    redraw = true;
                    break;
                default:
                    break;
            }
            if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
        }
        if (quit || quitSignalled()) break;
        const bool minimised = input.minimised() && !screenshot;
        const bool background = (minimised || !input.focused()) && !screenshot;
        // The sound holds while the player is elsewhere.
        audio->pause(background);
        if (background && !redraw && Clock::now() < nextBackgroundFrame) {
            // Events keep being read (and wake the loop at once); frames come at a slow pace,
            // or at once when the window is uncovered.
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(nextBackgroundFrame - Clock::now());
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(wait.count())));
            continue;
        }
        const auto frameStart = Clock::now();
        const float dt =
            screenshot ? o.dt : std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        const platform::GameViewport viewport = fitToWindow(input);

        // Minimised: the frame runs (the game sees its events) but nothing is drawn.
        scene->setRenderer(minimised ? nullptr : renderer.get());
        scene->runFrame(dt);
        scene->setRenderer(renderer.get());
        ++frames;
        redraw = false;
        if (scene->quitRequested()) break;

        engine::InputField* field = scene->ui().focusedInputField();
        if (field && field != typingIn) {
            if (const engine::Canvas* canvas = engine::Canvas::of(field->gameObject())) {
                const engine::Vec4 c =
                    canvas->localToCanvas(field->gameObject()) * engine::Vec4(0, 0, 0, 1);
                window->setTextInputArea(
                    viewport.toDrawable(canvas->canvasToScreen(engine::Vec2(c))),
                    field->hitSize() * canvas->scale());
            }
        }
        typingIn = field;
        window->setTextInput(field != nullptr);
        input.setTextInputActive(field != nullptr);

        if (screenshot && frames >= frameLimit) {
            int w = 0, h = 0;
            // Read before the swap: after it the back buffer is undefined.
            const auto rgb = renderer->readFrame(w, h);
            if (!platform::writePng(o.screenshot, w, h, rgb, error)) status = fail(error);
            if (firstFrameMs < 0) firstFrameMs = msSinceProcessStart();
            workSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
            break;
        }
        if (!minimised) window->swap();
        if (firstFrameMs < 0) firstFrameMs = msSinceProcessStart();
        workSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (frameLimit >= 0 && frames >= frameLimit) break;
        if (background) {
            const int ms = minimised ? kMinimisedWakeMs : 1000 / kBackgroundFrameRate;
            nextBackgroundFrame = frameStart + std::chrono::milliseconds(ms);
            deadline = Clock::now();
        } else if (!screenshot) {
            // Vsync may be absent or ignored (Xvfb): pace against a steady deadline as well, so
            // that sleeping late one frame is made up the next.
            const int fps = scene->time().targetFrameRate > 0 ? scene->time().targetFrameRate
                                                              : kDefaultFrameRate;
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            deadline += period;
            const auto now = Clock::now();
            if (now > deadline + period) deadline = now;  // far behind: do not race to catch up
            std::this_thread::sleep_until(deadline);
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (frameLimit >= 0 && frames > 0) {
        engine::Json line;
        line["frames"] = frames;
        line["wallSeconds"] = wall;
        // From the top of main() to the first frame swapped (or read for a screenshot).
        line["firstFrameMs"] = firstFrameMs;
        line["fps"] = frames / wall;
        line["workMsPerFrame"] = workSeconds * 1000.0 / frames;
        line["mainThreadCpuMsPerFrame"] =
            (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0) * 1000.0 / frames;
        line["processCpuMsPerFrame"] =
            (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000.0 / frames;
        line["drawCalls"] = renderer->stats().drawCalls;
        line["instances"] = renderer->stats().instances;
        line["gl"] = window->glDescription();
        std::printf("%s\n", engine::dumpJson(line).c_str());
    }
    scene.reset();
    finishProcess();
    audio.reset();
    renderer.reset();
    font.reset();
    window.reset();
    SDL_Quit();
    return anotherCopy ? 1 : status;
}

}  // namespace app

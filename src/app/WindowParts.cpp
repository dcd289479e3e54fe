#include "app/WindowParts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "engine/Scene.h"
#include "game/scene/AnotherCopyScene.h"
#include "platform/Font.h"
#include "platform/GameViewport.h"
#include "platform/GlRenderer.h"
#include "platform/SdlAudio.h"
#include "platform/Window.h"

namespace app {

int failRun(const std::string& message) {
    std::fprintf(stderr, "devour: %s\n", message.c_str());
    return 1;
}

WindowParts::TtfSession::TtfSession() : ok(TTF_Init() == 0) {}

WindowParts::TtfSession::~TtfSession() {
    if (ok) TTF_Quit();
}

std::unique_ptr<WindowParts> WindowParts::open(const Options& o, int& status) {
    std::unique_ptr<WindowParts> parts(new WindowParts());
    if (!parts->openAll(o, status)) return nullptr;
    return parts;
}

bool WindowParts::openAll(const Options& o, int& status) {
    if (!mTtf.ok) {
        status = failRun(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    std::vector<std::string> searched;
    const auto fontFile = platform::Font::find(&searched);
    if (!fontFile) {
        status = failRun(platform::Font::missingMessage(searched));
        return false;
    }
    std::string error;
    mFont = platform::Font::open(*fontFile, error);
    if (!mFont) {
        status = failRun(error);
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
        status = failRun(error);
        return false;
    }
    mRenderer = platform::GlRenderer::create(mFont.get(), error);
    if (builder.joinable()) builder.join();
    if (buildFailure) std::rethrow_exception(buildFailure);
    if (!mRenderer) {
        status = failRun(error);
        return false;
    }
    mScene->setRenderer(mRenderer.get());
    return true;
}

WindowParts::~WindowParts() {
    mScene.reset();
    if (mSetUp) finishProcess();
    mAudio.reset();
    mRenderer.reset();
    mFont.reset();
    const bool opened = mWindow != nullptr;
    mWindow.reset();
    if (opened) SDL_Quit();
}

}  // namespace app

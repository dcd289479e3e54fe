#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/GlRenderer.h"
#include "platform/Window.h"

namespace windowtest {

// One window and renderer (no font) for a whole test suite; SDL goes with them at its end.
struct GlSuite : ::testing::Test {
    static inline std::unique_ptr<platform::Window> window;
    static inline std::unique_ptr<platform::GlRenderer> renderer;
    static inline std::string openError;

    static void SetUpTestSuite() {
        platform::Window::Config config;
        config.vsync = false;
        window = platform::Window::open(config, openError);
        if (window) renderer = platform::GlRenderer::create(nullptr, openError);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    // The window at the game's own size, its resize events drained.
    static void settleAtGameSize() {
        window->setSize(540, 960);
        for (int i = 0; i < 20; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Delay(5);
        }
    }
};

}  // namespace windowtest

#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}
namespace platform {
class Font;
class GlRenderer;
class SdlAudio;
class Window;
}  // namespace platform

namespace app {

// What a windowed run draws with and plays: the font, the window with its GL context, the
// renderer, the mixer and the game's scene, opened by open() and closed in the reverse order.
class WindowParts final {
  public:
    // Opens them all, the scene built on a thread beside the window. Null with status set (and
    // a message on stderr) when the font, window or renderer fails.
    static std::unique_ptr<WindowParts> open(const Options& options, int& status);
    ~WindowParts();
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;

    engine::Scene& scene() { return *mScene; }
    platform::Window& window() { return *mWindow; }
    platform::GlRenderer& renderer() { return *mRenderer; }
    platform::SdlAudio& audio() { return *mAudio; }
    // Another copy of the game owns the save folder: this one only says so.
    bool anotherCopy() const { return mAnotherCopy; }

  private:
    WindowParts() = default;
    bool openAll(const Options& options, int& status);

    struct TtfSession {
        bool ok;
        TtfSession();
        ~TtfSession();
    };

    TtfSession mTtf;
    std::unique_ptr<platform::Font> mFont;
    std::unique_ptr<platform::Window> mWindow;
    std::unique_ptr<platform::GlRenderer> mRenderer;
    std::unique_ptr<platform::SdlAudio> mAudio;
    // The scene goes before the window, renderer and mixer that it points to.
    std::unique_ptr<engine::Scene> mScene;
    bool mSetUp = false;  // the store and settings are open: close them at the end
    bool mAnotherCopy = false;
};

// One message on stderr; the exit status of a failed run.
int failRun(const std::string& message);

}  // namespace app

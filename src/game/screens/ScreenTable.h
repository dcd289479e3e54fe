#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Wiring.h"

namespace engine {
class GameObject;
}

namespace game {

class ScreenPilot;

enum class ScreenKey { Back, Enter };

// One screen of the game as the front end sees it. Everything but the root is optional.
struct ScreenEntry {
    // The name --screen opens it by; empty for screens that are not opened by name.
    std::string name;
    engine::GameObject* root = nullptr;
    // Whether it is up; without one, while its root is active in the hierarchy.
    std::function<bool()> isOpen;
    // Escape or Enter while it is open; true when the key was taken, which ends the walk.
    std::function<bool(ScreenKey)> onKey;
    // The arrows and the d-pad walk its buttons with a mark; false for what is not a screen of
    // buttons (the loading, the match itself).
    bool focusable = true;
    // What the pilot presses while it is open; true when it pressed or must wait, which ends the
    // walk. Menu steps are pressed only in attract mode, once the menu pause has run out.
    std::function<bool(ScreenPilot&)> pilot;
    bool menuStep = false;
    // Put away as soon as a match is being set up or played.
    bool putAwayOnMatch = false;
    // Shown when a match ends (a result or the gift); the next match waits until it is gone.
    bool afterMatch = false;
    // Shows it over the record in memory for --screen. A screen not marked `overMenu` is shown
    // in the menu's place (the menu and the HUD give way first).
    std::function<void()> open;
    bool overMenu = false;
};

// What the program asks of the screens without knowing them, by name, with a number.
struct ScreenAction {
    std::string name;
    std::function<void(int)> run;
};
inline constexpr std::string_view kActionPendingGift = "pending-gift";  // the amount kept
inline constexpr std::string_view kActionAdvertCover = "advert-cover";  // 1 while covered
inline constexpr std::string_view kActionFpsLabel = "fps-label";        // 1 shows it

// Every screen, the top-most first: the key handler, the pilot, the front-end stage and the
// opener walk it from the top-most open screen down. It also holds the screens themselves,
// found by type: each builder adds its screen with the step that sets the screen's references
// to the others, and the scene's builder links them once every builder has run.
class ScreenTable final : public engine::Component {
  public:
    ScreenTable() : Component(engine::FrameHooks::None) {}

    std::vector<ScreenEntry> entries;
    std::vector<ScreenAction> actions;

    static bool isOpen(const ScreenEntry& e);
    const ScreenEntry* find(std::string_view name) const;

    template <class T>
    void add(T& screen, engine::Wiring::Step link = {}) {
        mScreens.add(screen, std::move(link));
    }
    // The screen of exactly this type, or null.
    template <class T>
    T* get() const {
        return mScreens.get<T>();
    }
    void link() { mScreens.link(); }

    // The named action, empty when no screen offers it.
    std::function<void(int)> action(std::string_view name) const;
    // Runs the named action; false when there is none.
    bool act(std::string_view name, int value) const;

  private:
    engine::Wiring mScreens;
};

}  // namespace game

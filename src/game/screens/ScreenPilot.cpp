/*
 * Drives the screens by calling the pilot functions of open table entries. lateUpdate first walks
 * the entries that are not menu steps; if none acts and attractMode names a mode, it lets
 * menuPause pass and then walks the menu steps. The entries are handed this object, whose press
 * and waitedOutPause keep the timers that pace the next action.
 */
#include "game/screens/ScreenPilot.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPress.h"
#include "game/data/GameMode.h"
#include "game/screens/ScreenTable.h"

namespace game {

namespace {

bool namedClose(const engine::GameObject& o) {
    std::string n = o.name();
    // std::tolower needs a value in the range of unsigned char, so a negative char is converted
    // first.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return n.find("close") != std::string::npos;
}

engine::Button* findNamedClose(const engine::GameObject& o) {
    if (!o.activeSelf()) return nullptr;
    if (namedClose(o)) {
        if (auto* b = o.getComponent<engine::Button>(); b && b->enabled()) return b;
    }
    for (const auto& child : o.children()) {
        if (engine::Button* b = findNamedClose(*child)) return b;
    }
    return nullptr;
}

}  // namespace

bool isAnimating(const engine::GameObject& screen, const engine::Animator* own) {
    if (!own) own = screen.getComponent<engine::Animator>();
    return own && own->isPlaying();
}

engine::Button* closeButtonOf(const engine::GameObject& screen) {
    if (engine::Button* b = findNamedClose(screen)) return b;
    return engine::buttonIn(screen);
}

bool ScreenPilot::press(engine::Button* button) {
    if (!button || !engine::pressButton(scene(), *button)) return false;
    ++mPresses;
    // Restarts the menu wait, so that the next menu step gets a full menuPause of its own.
    mWaited = 0.0f;
    return true;
}

bool ScreenPilot::waitedOutPause() {
    mPauseSeen = true;
    mPaused += scene().time().deltaTime;
    if (mPaused < pauseWait) return false;
    mPaused = 0.0f;
    return true;
}

bool ScreenPilot::walk(bool menuSteps) {
    for (const ScreenEntry& e : screens->entries) {
        if (!e.pilot || e.menuStep != menuSteps || !ScreenTable::isOpen(e)) continue;
        // An entry that returns false passes the turn to the next open one.
        if (e.pilot(*this)) return true;
    }
    return false;
}

void ScreenPilot::lateUpdate() {
    if (!screens) return;
    mPauseSeen = false;
    const bool acted = walk(false);
    // No entry called waitedOutPause during this walk, so the next pause counts from zero.
    if (!mPauseSeen) mPaused = 0.0f;
    if (acted || !isGameMode(attractMode)) return;
    mWaited += scene().time().deltaTime;
    if (mWaited < menuPause) return;
    walk(true);
}

}  // namespace game

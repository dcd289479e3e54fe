#include "game/screens/ScreenPilot.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPress.h"
#include "game/data/GameMode.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"

namespace game {

namespace {

bool shown(const engine::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

bool namedClose(const engine::GameObject& o) {
    std::string n = o.name();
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

// A screen whose own animation is playing is on its way in or out: pressing waits for it.
bool animating(const engine::Component* screen, const engine::Animator* own = nullptr) {
    if (!own && screen) own = screen->gameObject().getComponent<engine::Animator>();
    return own && own->isPlaying();
}

}  // namespace

engine::Button* closeButtonOf(const engine::GameObject& screen) {
    if (engine::Button* b = findNamedClose(screen)) return b;
    return engine::buttonIn(screen);
}

bool ScreenPilot::press(engine::Button* button) {
    if (!button || !engine::pressButton(scene(), *button)) return false;
    ++mPresses;
    mWaited = 0.0f;
    return true;
}

void ScreenPilot::lateUpdate() {
    if (pause && pause->isOpen()) {
        mPaused += scene().time().deltaTime;
        if (mPaused < pauseWait) return;
        mPaused = 0.0f;
        if (settings && settings->isOpen()) {
            press(closeButtonOf(settings->gameObject()));
        } else if (pause->resumeText) {
            press(engine::buttonAround(pause->resumeText->gameObject()));
        }
        return;
    }
    mPaused = 0.0f;
    // The gift first: it opens over a result screen's place and is the one to press then.
    if (shown(diamondGift)) {
        if (!diamondGift->isUpdate() && diamondGift->btnGet) {
            press(engine::buttonAround(*diamondGift->btnGet));
        }
        return;
    }
    for (const engine::Component* screen : {static_cast<const engine::Component*>(classicOver),
                                            static_cast<const engine::Component*>(clearOver),
                                            static_cast<const engine::Component*>(levelOver)}) {
        if (shown(screen) && !animating(screen)) {
            press(closeButtonOf(screen->gameObject()));
            return;
        }
    }
    if (isGameMode(attractMode)) pressOnMenus();
}

bool ScreenPilot::pressOnMenus() {
    mWaited += scene().time().deltaTime;
    if (mWaited < menuPause) return false;
    // The menu opens the day's sign-in over itself; a player signs in and goes on.
    if (shown(signIn)) {
        return signIn->btnGetText && press(engine::buttonAround(signIn->btnGetText->gameObject()));
    }
    if (shown(mode) && !animating(mode, mode->animator)) {
        const GameMode m = toGameMode(attractMode);
        const engine::Text* caption = m == GameMode::Classic ? mode->classicText
                                      : m == GameMode::Clear ? mode->survivalText
                                                             : mode->levelText;
        return caption && press(engine::buttonAround(caption->gameObject()));
    }
    if (shown(levelSelect)) {
        for (LevelItem* item : levelSelect->items()) {
            if (item && (item->getState() == 1 || item->getState() == 3))
                return press(engine::buttonIn(item->gameObject()));
        }
        return false;
    }
    if (shown(cover) && !animating(cover, cover->animator) && cover->btnPlayText) {
        return press(engine::buttonAround(cover->btnPlayText->gameObject()));
    }
    return false;
}

}  // namespace game

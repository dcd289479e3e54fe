#include "game/screens/ScreenKeys.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameMode.h"
#include "game/match/Logic.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"
#include "game/screens/SkinGetTip.h"

namespace game {

namespace {
bool open(const engine::Component* screen) {
    return screen && screen->gameObject().activeInHierarchy();
}
}  // namespace

void ScreenKeys::update() {
    const engine::Input& in = scene().input();
    const bool back = in.backThisFrame();
    const bool enter = in.submitThisFrame();
    if (!back && !enter) return;
    engine::UiSystem& ui = scene().ui();
    if (ui.focusedInputField()) {
        // Escape while typing only ends the typing.
        if (back) ui.endEdit();
        return;
    }
    if (back) {
        handle(Key::Back);
    } else if (!mFieldFocused) {
        handle(Key::Enter);
    }
}

void ScreenKeys::lateUpdate() {
    mFieldFocused = scene().ui().focusedInputField() != nullptr;
}

void ScreenKeys::handle(Key key) {
    const bool back = key == Key::Back;
    if (logic && logic->isUpdateEnable()) {
        if (open(settings)) {
            if (back) settings->onBtnClose();
        } else if (pause && pause->isOpen()) {
            pause->onBtnResume();
        } else if (pause && back) {
            pause->open();
        }
        return;
    }
    if (logic && logic->isInit()) return;

    if (open(settings)) {
        if (back) settings->onBtnClose();
        return;
    }

    // Top-most first: the panels that open over other screens, then the screens.
    if (open(quitAsk)) {
        if (back) {
            quitAsk->onBtnNo();
        } else {
            quitAsk->onBtnYes();
        }
        return;
    }
    if (open(skinGetTip)) return;  // it closes by its timer only
    if (open(diamondStore)) {
        if (back) {
            diamondStore->onBtnClose();
        } else {
            diamondStore->onBtnAd();
        }
        return;
    }
    if (open(signIn)) {
        if (back) {
            signIn->onBtnClose();
        } else {
            signIn->onBtnGet();
        }
        return;
    }
    if (open(diamondGift)) {
        // Collecting is the only way on, once the countdown has let the button out.
        const bool ready = !diamondGift->isUpdate() &&
                           (!diamondGift->btnGet || diamondGift->btnGet->activeInHierarchy());
        if (ready) diamondGift->onBtnGet();
        return;
    }
    if (open(classicOver)) {
        classicOver->onBtnClose();
        return;
    }
    if (open(clearOver)) {
        clearOver->onBtnClose();
        return;
    }
    if (open(levelOver)) {
        levelOver->onBtnClose();
        return;
    }
    if (open(skin)) {
        if (back) {
            skin->onBtnClose();
        } else if (skin->taskCoinNode && skin->taskCoinNode->activeSelf()) {
            skin->onBtnUnlockSkinByCoin();
        } else if (skin->taskAdNode && skin->taskAdNode->activeSelf()) {
            skin->onBtnUnlockSkinByAd();
        } else {
            skin->onBtnClose();
        }
        return;
    }
    if (open(levelSelect)) {
        if (back) {
            levelSelect->onBtnClose();
        } else if (LevelItem* next = levelSelect->nextItem()) {
            next->onBtnClick();
        }
        return;
    }
    if (open(mode)) {
        if (back) {
            mode->onBtnClose();
        } else {
            const int m = mode->getMode();
            mode->onBtnMode(isGameMode(m) ? m : toNumber(GameMode::Classic));
        }
        return;
    }
    if (open(cover)) {
        if (back) {
            if (quitAsk) quitAsk->open();
        } else {
            cover->onBtnPlay();
        }
    }
}

}  // namespace game

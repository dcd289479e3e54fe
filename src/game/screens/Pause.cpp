/*
 * Freezes the match for two independent reasons, mUserPaused and mCovered. Changing either does
 * not touch Logic at once: scheduleSync queues a single sync for the end of the frame, and sync
 * works out the freeze from the values at that moment. lateUpdate compares the wanted state with
 * the actual one, so it also catches a match that starts updating or ends without a call here.
 */
#include "game/screens/Pause.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/match/Logic.h"
#include "game/screens/Cover.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/SettingsPanel.h"

namespace game {

namespace {
void setText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void Pause::awake() {
    applyTexts();
}

void Pause::applyTexts() {
    const TextCfg& text = Texts::current();
    setText(title, text.pause_title);
    setText(resumeText, text.pause_btnResume);
    setText(settingsText, text.pause_btnSettings);
    setText(leaveText, text.pause_btnLeave);
}

bool Pause::inMatch() const {
    // Wider than the freeze condition, which needs isUpdateEnable: a pause accepted while only
    // isInit holds stays in mUserPaused until lateUpdate finds the match updating.
    return logic && (logic->isInit() || logic->isUpdateEnable());
}

bool Pause::isOpen() const {
    return overlay && overlay->activeInHierarchy();
}

void Pause::update() {
    if (scene().input().focusLostThisFrame() && inMatch() && !isOpen()) open();
}

void Pause::lateUpdate() {
    if (mUserPaused && !inMatch()) {
        // The match ended or was given up some other way.
        mUserPaused = false;
        hideOverlay();
    }
    const bool want = (mUserPaused || mCovered) && logic && logic->isUpdateEnable();
    if (logic && want != logic->isFrozen()) scheduleSync();
}

void Pause::open() {
    if (!inMatch()) return;
    mUserPaused = true;
    if (overlay && !overlay->activeSelf()) {
        overlay->setActive(true);
        if (animator && animator->findState("appear")) animator->play("appear");
    }
    scheduleSync();
}

void Pause::hideOverlay() {
    if (settings && settings->isOpen()) settings->onBtnClose();
    if (overlay) overlay->setActive(false);
}

void Pause::onBtnResume() {
    mUserPaused = false;
    hideOverlay();
    scheduleSync();
}

void Pause::onBtnSettings() {
    if (settings) settings->open();
}

void Pause::onBtnLeave() {
    mUserPaused = false;
    hideOverlay();
    if (!logic) return;
    // Read before abandon, so that the choice of the next screen does not depend on what abandon
    // leaves in logic.
    const bool level = logic->getMode() == GameMode::Level;
    logic->abandon();
    engine::log("match left from the pause menu; nothing recorded");
    if (classicLight) classicLight->setActive(true);
    if (levelLight) levelLight->setActive(false);
    if (level && levelSelect) {
        levelSelect->gameObject().setActive(true);
        levelSelect->init();
    } else if (cover) {
        cover->gameObject().setActive(true);
        cover->init();
    }
}

void Pause::setCovered(bool covered) {
    if (mCovered == covered) return;
    mCovered = covered;
    scheduleSync();
}

void Pause::scheduleSync() {
    if (mSyncQueued) return;
    mSyncQueued = true;
    scene().atEndOfFrame([this] {
        // Cleared before sync runs, so that a request made from then on queues a new callback
        // instead of being dropped.
        mSyncQueued = false;
        sync();
    });
}

void Pause::sync() {
    if (!logic) return;
    // Resuming alone does not lift the freeze under an advert: with mUserPaused false and mCovered
    // true the match stays frozen.
    logic->setFrozen((mUserPaused || mCovered) && logic->isUpdateEnable());
}

}  // namespace game

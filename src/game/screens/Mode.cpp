/*
 * Runs the mode panel from its opening to the screen that follows it. A button records its outcome
 * in mCloseType, and a mode card also in mMode; startClose then plays the disappear animation.
 * onClose reads both values to start a match, open the level list or return to the cover, so they
 * must stay unchanged until it runs.
 */
#include "game/screens/Mode.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/match/Logic.h"
#include "game/screens/Cover.h"
#include "game/screens/LevelSelect.h"

namespace game {

Mode::Mode() : mGameData(&GameData::getInstance()) {}

void Mode::awake() {
    applyTexts();
}

void Mode::applyTexts() {
    if (classicText) classicText->text = Texts::current().mode_classic;
    if (survivalText) survivalText->text = Texts::current().mode_survival;
    if (levelText) levelText->text = Texts::current().mode_level;
}

void Mode::init() {
    mMode = mGameData->getSelectMode();
    mClosing = false;
    // Modes count from 1 and slots from 0, so a saved mode of 2 lights slot 1; a value outside 1
    // to 3 lights none.
    for (int m = 1; m <= 3; ++m) {
        if (engine::GameObject* mark = modeMarks[static_cast<std::size_t>(m - 1)])
            mark->setActive(m == mMode);
    }
    if (animator && animator->findState(kAppearState)) animator->play(kAppearState);
}

void Mode::onBtnMode(int mode) {
    if (mClosing) return;
    mMode = mode;
    mCloseType = 1;
    mGameData->setSelectMode(mode);
    startClose();
}

void Mode::onBtnClose() {
    if (mClosing) return;
    mCloseType = 0;
    startClose();
}

void Mode::startClose() {
    // Set before play, because the fallback below calls onClose directly and that clears the flag
    // again.
    mClosing = true;
    // Without the animation the panel closes at once.
    if (!animator || !animator->play(kDisappearState)) onClose();
}

void Mode::onClose() {
    mClosing = false;
    gameObject().setActive(false);
    if (mCloseType == 1 && toGameMode(mMode) != GameMode::Level) {
        if (logic) logic->init();
    } else if (mCloseType == 1) {
        if (levelSelect) {
            levelSelect->gameObject().setActive(true);
            levelSelect->init();
        }
    } else if (cover) {
        cover->gameObject().setActive(true);
    }
}

}  // namespace game

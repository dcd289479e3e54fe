/*
 * Shows a yes/no panel by switching its own object on and hides it again on either answer; only
 * yes goes on to ask the scene to quit.
 */
#include "game/screens/QuitAsk.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"

namespace game {

QuitAsk::QuitAsk() {}

void QuitAsk::awake() {
    applyTexts();
}

void QuitAsk::applyTexts() {
    if (question) question->text = Texts::current().cover_quitAsk;
    if (yesText) yesText->text = Texts::current().common_yes;
    if (noText) noText->text = Texts::current().common_no;
}

void QuitAsk::open() {
    gameObject().setActive(true);
    // The panel is already visible here, so without an animator or this state it simply appears at
    // once.
    if (animator && animator->findState("appear")) animator->play("appear");
}

void QuitAsk::onBtnYes() {
    gameObject().setActive(false);
    scene().requestQuit();
}

void QuitAsk::onBtnNo() {
    gameObject().setActive(false);
}

}  // namespace game

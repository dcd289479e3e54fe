#include "game/screens/QuitAsk.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/data/TextCfg.h"

namespace game {

QuitAsk::QuitAsk() : mTextCfg(&TextCfg::getInstance()) {}

void QuitAsk::awake() {
    if (question) question->text = mTextCfg->cover_quitAsk;
    if (yesText) yesText->text = mTextCfg->common_yes;
    if (noText) noText->text = mTextCfg->common_no;
}

void QuitAsk::open() {
    gameObject().setActive(true);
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

#include "game/screens/SignIn.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"
#include "game/data/Tools.h"
#include "game/screens/Cover.h"

namespace game {

namespace {
constexpr int kDays = 7;

void setActive(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
void setText(engine::Text* label, std::string s) {
    if (label) label->text = std::move(s);
}
}  // namespace

SignIn::SignIn() : mGameData(&GameData::getInstance()), mTools(&Tools::getInstance()) {}

void SignIn::awake() {
    applyTexts();
    refreshDays();
}

void SignIn::applyTexts() {
    const TextCfg& text = Texts::current();
    setText(title, text.signIn_title);
    setText(btnGetText, text.signIn_btnGet);
    for (int i = 0; i < kDays; ++i)
        setText(dayLabels[static_cast<std::size_t>(i)], engine::format(text.signIn_day, i + 1));
}

void SignIn::update() {
    refreshDays();
}

void SignIn::onBtnGet() {
    // A count read from an edited record may lie outside 0..6; it still lands in the week.
    const int next = (mGameData->mData.mSignInCount + 1) % kDays;
    mGameData->mData.mSignInCount = next < 0 ? next + kDays : next;
    mGameData->mData.mLastSignInTime = mTools->getTimestampForDate();
    gameObject().setActive(false);
    if (cover) cover->gameObject().setActive(true);
}

void SignIn::onBtnClose() {
    gameObject().setActive(false);
    if (cover) cover->gameObject().setActive(true);
}

void SignIn::refreshDays() {
    // The count is how many days of the current week are collected; the next cell is today's.
    int count = mGameData->mData.mSignInCount % kDays;
    if (count < 0) count += kDays;
    for (int i = 0; i < kDays; ++i) {
        setActive(dayMarks[static_cast<std::size_t>(i)], i < count);
        setActive(dayToday[static_cast<std::size_t>(i)], i == count);
    }
}

}  // namespace game

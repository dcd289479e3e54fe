/*
 * Turns a count of remaining steps into a bar fill and a whole percentage, and picks the title and
 * description for the mode selected in GameData. The total is the divisor, so setProgress shows 0%
 * until setTotal has been given a value.
 */
#include "game/screens/Loading.h"

#include <cmath>

#include "engine/Format.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Texts.h"

namespace game {

Loading::Loading() : mGameData(&GameData::getInstance()) {}

void Loading::init() {
    const GameMode mode = toGameMode(mGameData->getSelectMode());
    const std::string* title = nullptr;
    const std::string* desc = nullptr;
    if (mode == GameMode::Classic) {
        title = &Texts::current().mode_classic;
        desc = &Texts::current().loading_classicDesc;
    } else if (mode == GameMode::Clear) {
        title = &Texts::current().mode_survival;
        desc = &Texts::current().loading_survivalDesc;
    } else if (mode == GameMode::Level) {
        title = &Texts::current().mode_level;
        desc = &Texts::current().loading_levelDesc;
    }
    if (title) {
        if (modeText) modeText->text = *title;
        if (modeDesc) modeDesc->text = *desc;
    }
    setProgress(0);
}

void Loading::setProgress(int remain) {
    // With a total of 200 and 1 remaining, x is 0.995 and the floor below shows 99%; a zero total
    // gives 0 instead of dividing by it.
    const float x =
        mTotal != 0 ? static_cast<float>(mTotal - remain) / static_cast<float>(mTotal) : 0.0f;
    if (bar) bar->setFill(x);
    if (text)
        text->text = engine::toDecimal(static_cast<std::int64_t>(std::floor(x * 100.0f))) + "%";
}

}  // namespace game

/*
 * Counts frames and sums their times while the label is shown; once half a second has gathered,
 * update stores the rounded average and applyTexts writes it.
 */
#include "game/screens/FpsLabel.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

namespace game {

void FpsLabel::awake() {
    applyTexts();
}

void FpsLabel::applyTexts() {
    if (label) label->text = engine::format(Texts::current().fps_label, mShown);
}

bool FpsLabel::visible() const {
    return panel && panel->activeSelf();
}

void FpsLabel::setVisible(bool on) {
    if (!panel || panel->activeSelf() == on) return;
    panel->setActive(on);
    // A fresh average each time it comes back.
    mSeconds = 0.0f;
    mFrames = 0;
}

void FpsLabel::update() {
    // The key is read before the visibility test, so it also works while the label is hidden.
    if (scene().input().fpsToggleThisFrame()) setVisible(!visible());
    if (!visible()) return;
    mSeconds += scene().time().deltaTime;
    ++mFrames;
    if (mSeconds < kWindow) return;
    // Divides by the time really summed, not by kWindow: 31 frames in 0.517 s give 60.
    mShown = engine::roundToInt(static_cast<float>(mFrames) / mSeconds);
    mSeconds = 0.0f;
    mFrames = 0;
    applyTexts();
}

}  // namespace game

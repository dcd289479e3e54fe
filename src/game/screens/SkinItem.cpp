/*
 * Draws one tile of the skin collection from its id and two flags. The flag setters only store
 * their value, so resetShow has to follow before a change is seen. A click passes the id to the
 * listener and changes nothing here.
 */
#include "game/screens/SkinItem.h"

#include <cstdint>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"

namespace game {

namespace {
const engine::Sprite* spriteAt(const std::vector<const engine::Sprite*>& sprites, int i) {
    // An index outside the list gives null, so a short sprite list is never read past its end.
    return i >= 0 && static_cast<std::size_t>(i) < sprites.size()
               ? sprites[static_cast<std::size_t>(i)]
               : nullptr;
}

// The tile background of a locked skin by its group: 0 the default skin, 2 task, 3 advert,
// 4 diamonds.
int lockedBackground(int id) {
    if (id >= 25) return 4;
    if (id >= 13) return 3;
    if (id >= 2) return 2;
    return 0;
}
}  // namespace

SkinItem::SkinItem() : mGameConfig(&GameConfig::getInstance()) {}

void SkinItem::setId(int id) {
    mId = id;
    if (show) show->sprite = scene().resources().sprite(mGameConfig->getSkinFileName(id, 0));
    if (price && id >= 25)
        price->text =
            engine::toDecimal(static_cast<std::int64_t>(mGameConfig->getSkinTaskTotal(id)));
}

// Background 0 is a plain tile, 1 the skin in use, and 2 to 4 the locked groups. Locked skin 13
// gets background 3, so its badge is icon 3 - 2 = 1 and its price stays hidden.
void SkinItem::resetShow() {
    if (selectTip) selectTip->setActive(mIsUnlocked && mIsSelected);
    int background = 0;
    if (mIsUnlocked) {
        background = mIsSelected ? 1 : 0;
    } else {
        background = lockedBackground(mId);
    }
    if (bg) bg->sprite = spriteAt(bgTexture, background);
    if (show) {
        const float shade = mIsUnlocked ? 1.0f : kLockedShade;
        show->color = {shade, shade, shade, 1.0f};
    }
    // A locked skin 1 has background 0 and gets no badge, which also keeps the icon index from
    // going negative.
    const bool badged = !mIsUnlocked && background >= 2;
    if (badge) {
        badge->gameObject().setActive(badged);
        if (badged) badge->sprite = spriteAt(badgeIcons, background - 2);
    }
    if (price) price->gameObject().setActive(!mIsUnlocked && background == 4);
}

void SkinItem::onBtnClick() {
    if (mClickListener) mClickListener(mId);
}

}  // namespace game

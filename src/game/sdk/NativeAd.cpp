/*
 * Enters itself in SdkManager on awake(), so that playNativeAd() there reaches setVisible() here,
 * which switches the picture's object on or off and picks a random frame on each showing.
 */
#include "game/sdk/NativeAd.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/data/Tools.h"
#include "game/sdk/SdkManager.h"

namespace game {

NativeAd::NativeAd()
    : engine::Component(false), mTools(&Tools::getInstance()), mSdk(&SdkManager::getInstance()) {}

NativeAd::~NativeAd() {
    // A newer placeholder may have taken the slot since; it must stay registered.
    if (mSdk->nativeAd() == this) mSdk->setNativeAd(nullptr);
}

void NativeAd::awake() {
    mSdk->setNativeAd(this);
}

void NativeAd::setVisible(bool visible) {
    engine::log(std::string("NativeAd.setVisible(): visible = ") + (visible ? "true" : "false"));
    if (!show) {
        engine::log("NativeAd: no picture to show or hide");
        return;
    }
    show->gameObject().setActive(visible);
    // With no frames the picture keeps what it has rather than reading past an empty list.
    if (visible && !frames.empty()) {
        // Chosen only when showing, so hiding leaves the sprite alone.
        const int i = mTools->random(0, static_cast<int>(frames.size()));
        show->sprite = frames[static_cast<size_t>(i)];
    }
}

}  // namespace game

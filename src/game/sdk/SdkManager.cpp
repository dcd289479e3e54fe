/*
 * Passes advert requests on to the component registered at that moment, the placeholder for native
 * adverts and the bridge for interstitial and rewarded ones.
 */
#include "game/sdk/SdkManager.h"

#include <utility>

#include "engine/Log.h"
#include "game/sdk/JaveInterface.h"
#include "game/sdk/NativeAd.h"

namespace game {

SdkManager& SdkManager::getInstance() {
    static SdkManager instance;
    return instance;
}

void SdkManager::playBannerAd(int) {}

void SdkManager::playNativeAd(int state) {
    // Every state other than 1 hides the placeholder, not just 0.
    if (mNativeAd) mNativeAd->setVisible(state == 1);
}

void SdkManager::playInterstitialAd() {
    if (!mJaveInterface) {
        engine::log("SdkManager: no advert bridge in the scene; interstitial advert skipped");
        return;
    }
    mJaveInterface->playInterstitialAd();
}

void SdkManager::playRewardVideoAd(AdsListener listener) {
    // Without a bridge nobody could ever answer; say so rather than grant or hang silently.
    if (!mJaveInterface) {
        // The listener is destroyed uncalled, so the caller must not depend on an answer.
        engine::log("SdkManager: no advert bridge in the scene; rewarded advert request dropped");
        return;
    }
    mJaveInterface->playRewardVideoAd(std::move(listener));
}

}  // namespace game

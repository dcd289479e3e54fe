#pragma once

#include "game/sdk/AdType.h"

namespace game {

class JaveInterface;
class NativeAd;

// The one place screens make advert requests through. The bridge and the placeholder register
// themselves when the scene creates them and drop out when they are destroyed.
class SdkManager final {
  public:
    static SdkManager& getInstance();

    SdkManager(const SdkManager&) = delete;
    SdkManager& operator=(const SdkManager&) = delete;

    void setJaveInterface(JaveInterface* obj) { mJaveInterface = obj; }
    void setNativeAd(NativeAd* obj) { mNativeAd = obj; }
    JaveInterface* javeInterface() const { return mJaveInterface; }
    NativeAd* nativeAd() const { return mNativeAd; }

    // Nobody shows a banner; the request is accepted and ignored.
    void playBannerAd(int state);
    // 1 shows the in-game placeholder, 0 hides it; nothing when there is none.
    void playNativeAd(int state);
    void playInterstitialAd();
    // The listener gets the result code (1: reward due).
    void playRewardVideoAd(AdsListener listener);

  private:
    SdkManager() = default;

    JaveInterface* mJaveInterface = nullptr;
    NativeAd* mNativeAd = nullptr;
};

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/sdk/AdType.h"

namespace engine {
class HostBridge;
}

namespace game {

class SdkManager;

// The scene's link to the host that shows adverts: calls the host's advert methods by name and
// takes the host's "adsCallBack" message, addressed to this component's object by its name.
class JaveInterface final : public engine::Component {
  public:
    JaveInterface();
    ~JaveInterface() override;

    void awake() override;

    // The host's methods and their integer arguments, in order.
    static constexpr const char* kBannerMethod = "playAds_banner";
    static constexpr const char* kNativeMethod = "playAds_native";
    static constexpr const char* kRewardMethod = "playAds_reward";
    static constexpr const char* kCallbackMethod = "adsCallBack";

    void playBannerAd(int state);
    void playNativeAd(int state);
    void playInterstitialAd();
    // Replaces any unanswered request; without a host the advert counts as watched at once.
    void playRewardVideoAd(AdsListener listener);
    // The host's answer to the pending rewarded advert: a decimal result code, empty meaning 0.
    void adsCallBack(std::string_view data);

    bool hasHost() const;
    bool waiting() const { return static_cast<bool>(mAdsListener); }

  private:
    engine::HostBridge* mActivity = nullptr;  // the scene's host bridge, taken on creation
    AdsListener mAdsListener;
    SdkManager* mSdkMgr;
    std::string mReceiverName;  // under which the bridge delivers the host's messages
};

}  // namespace game

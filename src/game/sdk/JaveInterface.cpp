#include "game/sdk/JaveInterface.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/sdk/SdkManager.h"

namespace game {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A 32-bit decimal integer with optional surrounding white space and one leading sign; an
// empty text is 0. Anything else, or a number out of range, is no result code.
std::optional<int> parseResultCode(std::string_view s) {
    if (s.empty()) return 0;
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

JaveInterface::JaveInterface() : mSdkMgr(&SdkManager::getInstance()) {}

JaveInterface::~JaveInterface() {
    if (mSdkMgr->javeInterface() == this) mSdkMgr->setJaveInterface(nullptr);
    if (mActivity && !mReceiverName.empty()) mActivity->removeReceiver(mReceiverName);
}

void JaveInterface::awake() {
    mSdkMgr->setJaveInterface(this);
    mActivity = &scene().host();
    mReceiverName = gameObject().name();
    mActivity->addReceiver(
        mReceiverName, [this](const std::string& method, const std::string& text) {
            if (method == kCallbackMethod) {
                adsCallBack(text);
            } else {
                engine::log("JaveInterface: unknown host message '" + method + "' ignored");
            }
        });
}

// Looked up on each request, so a host attached after the scene was built is still reached.
bool JaveInterface::hasHost() const {
    return mActivity && mActivity->hasHost();
}

void JaveInterface::playBannerAd(int state) {
    if (hasHost()) mActivity->call(kBannerMethod, {state});
}

void JaveInterface::playNativeAd(int state) {
    if (hasHost()) mActivity->call(kNativeMethod, {state});
}

void JaveInterface::playInterstitialAd() {
    if (hasHost()) mActivity->call(kRewardMethod, {Type_InterstitialAd, 0});
}

void JaveInterface::playRewardVideoAd(AdsListener listener) {
    mAdsListener = std::move(listener);
    if (!hasHost()) {
        adsCallBack("1");
        return;
    }
    mActivity->call(kRewardMethod, {Type_RewardVideoAd, 0});
}

void JaveInterface::adsCallBack(std::string_view data) {
    if (!mAdsListener) return;
    // Taken before anything else, so each request is answered at most once, and a listener
    // that asks for another advert is not cleared afterwards.
    AdsListener listener = std::move(mAdsListener);
    mAdsListener = nullptr;
    const std::optional<int> ret = parseResultCode(data);
    if (!ret) {
        engine::log("adsCallBack(): data = " + std::string(data) +
                    " is not a result code; nothing granted");
        return;
    }
    engine::log("adsCallBack(): data = " + std::string(data) + "    ret = " + std::to_string(*ret));
    listener(*ret);
}

}  // namespace game

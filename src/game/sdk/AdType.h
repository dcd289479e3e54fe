#pragma once

#include <functional>

namespace game {

// The advert kinds; the numbers are what the host receives as the kind argument.
enum AdType {
    Type_BannerAd = 0,
    Type_InterstitialAd = 1,
    Type_RewardVideoAd = 2,
};

// Receives the result code of a rewarded advert: 1 means watched to the end, reward due.
using AdsListener = std::function<void(int)>;

}  // namespace game

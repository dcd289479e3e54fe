#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/HostBridge.h"
#include "engine/Math.h"
#include "game/data/Texts.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace app {

// The desktop's stand-in for the phone's advert host: interstitial and rewarded requests show a
// full-screen placeholder advert on a canvas of its own, with a countdown and a close button.
// A rewarded advert that runs to the end answers "1" to the bridge, one closed early "0".
// Banner and native requests are only logged (the game draws its own native placeholder). Its
// texts come from the game's table in use.
class DemoAdHost final : public engine::Component,
                         public engine::HostObject,
                         public game::TextUser {
  public:
    static constexpr float kSeconds = 5.0f;
    static constexpr int kSortOrder = 1000;                        // above every canvas of the game
    static constexpr engine::Vec2 kClosePosition{300.0f, 580.0f};  // canvas units, top right
    static constexpr engine::Vec2 kCloseSize{88.0f, 88.0f};

    ~DemoAdHost() override;

    // The scene object that receives the host's "adsCallBack".
    std::string receiver;
    engine::GameObject* overlay = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* picture = nullptr;
    engine::Text* note = nullptr;
    // Called with true when an advert comes up over the game and false when it goes.
    std::function<void(bool covered)> onCover;
    engine::Button* close = nullptr;

    void call(std::string_view method, const std::vector<int>& args) override;
    void update() override;
    void applyTexts() override;

    bool showing() const;
    bool rewarded() const { return mRewarded; }
    float remaining() const { return mRemaining; }
    // Hides the advert; a rewarded one answers with the result code.
    void finish(bool watched);

  private:
    friend DemoAdHost& attachDemoAdHost(engine::Scene& scene, std::string receiver);

    void showAdvert(bool rewarded);
    void refreshCountdown();

    bool mAttached = false;
    bool mRewarded = false;
    float mRemaining = 0.0f;
    long mShownFrame = -1;
};

// Builds the host's overlay in the scene and makes it the scene's host. The scene owns it.
DemoAdHost& attachDemoAdHost(engine::Scene& scene, std::string receiver);

}  // namespace app

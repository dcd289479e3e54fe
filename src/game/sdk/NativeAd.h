#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class SdkManager;
class Tools;

// The in-game advert placeholder: a picture shown and hidden on request, a different one of
// frames each time it is shown.
class NativeAd final : public engine::Component {
  public:
    NativeAd();
    ~NativeAd() override;

    engine::Image* show = nullptr;              // its object is what is shown and hidden
    std::vector<const engine::Sprite*> frames;  // the pictures to choose from

    void awake() override;
    void setVisible(bool visible);

  private:
    Tools* mTools;
    SdkManager* mSdk;
};

}  // namespace game

#pragma once

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Holds the game's sound sources and plays them on request.
class AudioPlayer final : public engine::Component {
  public:
    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* button = nullptr;
    engine::AudioSource* plane = nullptr;
    engine::AudioSource* gold1 = nullptr;
    engine::AudioSource* gold2 = nullptr;

    void playPlane();
    void playButton();
    void playGold1();
    void playGold2();
};

}  // namespace game

#pragma once

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

// Holds the game's sound sources and plays them on request, as the settings allow: music off
// stops the music at once, sounds off silences the effects.
class AudioPlayer final : public engine::Component {
  public:
    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* button = nullptr;
    engine::AudioSource* plane = nullptr;
    engine::AudioSource* gold1 = nullptr;
    engine::AudioSource* gold2 = nullptr;

    void awake() override;
    // Follows the settings in effect now.
    void applySettings();
    bool musicPlaying() const { return mMusicPlaying; }

    void playPlane();
    void playButton();
    void playGold1();
    void playGold2();

  private:
    void playEffect(engine::AudioSource* source);

    bool mMusicPlaying = false;
    bool mSounds = true;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class AudioSource;

// Implemented by the platform's mixer; without one, plays are only counted.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
};

// Names a clip ("Sound/button") and plays it from the start on request.
class AudioSource final : public Component {
  public:
    AudioSource() : Component(false) {}
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    void awake() override;
    void play();
    void stop();
    int playCount() const { return mPlayCount; }

  private:
    int mPlayCount = 0;
};

}  // namespace engine

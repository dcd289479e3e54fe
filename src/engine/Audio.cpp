/*
 * Passes a source's plays and stops to the scene's audio backend, counting each play even when
 * there is none.
 */
#include "engine/Audio.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    ++mPlayCount;
    if (AudioBackend* backend = scene().audio()) backend->play(*this);
}

void AudioSource::stop() {
    if (AudioBackend* backend = scene().audio()) backend->stop(*this);
}

}  // namespace engine

#include "game/screens/AudioPlayer.h"

#include "engine/Audio.h"

namespace game {

namespace {
void playFromStart(engine::AudioSource* source) {
    if (source) source->play();
}
}  // namespace

void AudioPlayer::playPlane() {
    playFromStart(plane);
}
void AudioPlayer::playButton() {
    playFromStart(button);
}
void AudioPlayer::playGold1() {
    playFromStart(gold1);
}
void AudioPlayer::playGold2() {
    playFromStart(gold2);
}

}  // namespace game

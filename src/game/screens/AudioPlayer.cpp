#include "game/screens/AudioPlayer.h"

#include "engine/Audio.h"
#include "game/data/Settings.h"

namespace game {

void AudioPlayer::awake() {
    applySettings();
}

void AudioPlayer::applySettings() {
    const Settings& s = Settings::getInstance();
    mSounds = s.sounds();
    if (s.music() == mMusicPlaying || !bgm) return;
    mMusicPlaying = s.music();
    if (mMusicPlaying) {
        bgm->play();
    } else {
        bgm->stop();
    }
}

void AudioPlayer::playEffect(engine::AudioSource* source) {
    if (source && mSounds) source->play();
}

void AudioPlayer::playPlane() {
    playEffect(plane);
}
void AudioPlayer::playButton() {
    playEffect(button);
}
void AudioPlayer::playGold1() {
    playEffect(gold1);
}
void AudioPlayer::playGold2() {
    playEffect(gold2);
}

}  // namespace game

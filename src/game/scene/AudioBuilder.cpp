#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/scene/GameScene.h"
#include "game/screens/AudioPlayer.h"

namespace game {

namespace {
// Voices of the swallow sounds: enough that a plop or a crash rings out before its voice is
// taken again at the quickest pace.
constexpr int kSmallVoices = 3;
constexpr int kBigVoices = 3;

// The hero's swallow and level-up sounds are softer than the buttons: they come often.
constexpr float kSmallVolume = 0.45f;
constexpr float kBigVolume = 0.8f;
constexpr float kHoleVolume = 0.9f;
constexpr float kLevelUpVolume = 0.7f;
}  // namespace

void buildAudio(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = scene.createObject("Audio");
    auto& player = root->addComponent<AudioPlayer>();
    auto source = [&](const std::string& name, const std::string& clip, bool loop,
                      float volume = 1.0f) {
        auto& s = scene.createObject(name, root)->addComponent<engine::AudioSource>();
        s.clip = "Sound/" + clip;
        s.loop = loop;
        s.volume = volume;
        return &s;
    };
    player.bgm = source("bgm", "bgm", true);
    // The player starts the music on awake if the settings let it.
    player.button = source("button", "button", false);
    player.plane = source("plane", "plane", false);
    player.gold1 = source("gold1", "gold1", false);
    player.gold2 = source("gold2", "gold2", false);
    // The pitched sets: the player names the variant of the hero's level before each play.
    for (int i = 0; i < kSmallVoices; ++i) {
        player.swallowSmall.push_back(
            source("swallowSmall" + std::to_string(i), "swallow_small_0", false, kSmallVolume));
    }
    for (int i = 0; i < kBigVoices; ++i) {
        player.swallowBig.push_back(
            source("swallowBig" + std::to_string(i), "swallow_big_0", false, kBigVolume));
    }
    player.swallowHole = source("swallowHole", "swallow_hole_0", false, kHoleVolume);
    player.levelUp = source("levelUp", "level_up_0", false, kLevelUpVolume);
    refs.audioPlayer = &player;
}

}  // namespace game

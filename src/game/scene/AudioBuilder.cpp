#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/scene/GameScene.h"
#include "game/screens/AudioPlayer.h"

namespace game {

void buildAudio(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = scene.createObject("Audio");
    auto& player = root->addComponent<AudioPlayer>();
    auto source = [&](const char* name, bool loop) {
        auto& s = scene.createObject(name, root)->addComponent<engine::AudioSource>();
        s.clip = std::string("Sound/") + name;
        s.loop = loop;
        return &s;
    };
    player.bgm = source("bgm", true);
    // The player starts the music on awake if the settings let it.
    player.button = source("button", false);
    player.plane = source("plane", false);
    player.gold1 = source("gold1", false);
    player.gold2 = source("gold2", false);
    refs.audioPlayer = &player;
}

}  // namespace game

#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AudioPlayer;
class GameUI;
class Loading;
class Logic;
class UIManager;

// The pieces of the built scene that the program and the tests drive.
struct GameSceneRefs {
    Logic* logic = nullptr;
    GameUI* gameUI = nullptr;
    Loading* loading = nullptr;
    AudioPlayer* audioPlayer = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    UIManager* uiMgr = nullptr;
};

// Builds the game's scene: the world (ground, plant field volume, camera, lights), the match
// controller, the HUD and the loading screen, with every reference between them wired.
GameSceneRefs buildGameScene(engine::Scene& scene);

// Parts of buildGameScene, each in its own file.
void buildWorld(engine::Scene& scene, GameSceneRefs& refs);
void buildHud(engine::Scene& scene, GameSceneRefs& refs);
void buildLoading(engine::Scene& scene, GameSceneRefs& refs);
void buildAudio(engine::Scene& scene, GameSceneRefs& refs);

}  // namespace game

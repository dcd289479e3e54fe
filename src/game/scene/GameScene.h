#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AudioPlayer;
class GameUI;
class JaveInterface;
class Loading;
class Logic;
class NativeAd;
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
    JaveInterface* jave = nullptr;
    NativeAd* nativeAd = nullptr;
};

// The scene object that carries the advert bridge; the host addresses its callback to it.
inline constexpr const char* kAdBridgeObjectName = "JaveInterface";

// Builds the game's scene: the world (ground, plant field volume, camera, lights), the match
// controller, the HUD and the loading screen, with every reference between them wired.
GameSceneRefs buildGameScene(engine::Scene& scene);

// Parts of buildGameScene, each in its own file.
void buildWorld(engine::Scene& scene, GameSceneRefs& refs);
void buildHud(engine::Scene& scene, GameSceneRefs& refs);
void buildLoading(engine::Scene& scene, GameSceneRefs& refs);
void buildAudio(engine::Scene& scene, GameSceneRefs& refs);
// The advert bridge and the native advert placeholder (on refs.canvas, hidden).
void buildSdk(engine::Scene& scene, GameSceneRefs& refs);

}  // namespace game

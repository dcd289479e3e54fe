#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AudioPlayer;
class Effect;
class GameUI;
class JaveInterface;
class Logic;
class NativeAd;
class ScreenTable;
class UIManager;

// The pieces of the built scene that are not screens. The screens are reached through the
// table (`screens->get<T>()`), where each builder adds its own.
struct GameSceneRefs {
    Logic* logic = nullptr;
    GameUI* gameUI = nullptr;
    AudioPlayer* audioPlayer = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    UIManager* uiMgr = nullptr;
    JaveInterface* jave = nullptr;
    NativeAd* nativeAd = nullptr;
    // The flying diamonds of the front end, over every screen.
    Effect* effect = nullptr;
    engine::GameObject* classicLight = nullptr;
    engine::GameObject* levelLight = nullptr;
    // The still city behind the menu.
    engine::GameObject* cityPreview = nullptr;
    // Every screen, for the keys, the pilot, the stage and --screen; made before the builders run.
    ScreenTable* screens = nullptr;
};

// The frame-rate label's canvas draws over every other one.
inline constexpr int kFpsSortOrder = 2000;

// The scene object that carries the advert bridge; the host addresses its callback to it.
inline constexpr const char* kAdBridgeObjectName = "JaveInterface";

// Builds the game's scene: the world (ground, plant field volume, camera, lights), the match
// controller, the HUD and the loading screen, with every reference between them wired.
// The native advert placeholder is built only when an advert host will be attached.
GameSceneRefs buildGameScene(engine::Scene& scene, bool advertHost = false);

// Parts of buildGameScene, each in its own file.
void buildWorld(engine::Scene& scene, GameSceneRefs& refs);
void buildHud(engine::Scene& scene, GameSceneRefs& refs);
void buildLoading(engine::Scene& scene, GameSceneRefs& refs);
void buildAudio(engine::Scene& scene, GameSceneRefs& refs);
// The advert bridge and, if asked for, the native advert placeholder (on refs.canvas, hidden).
void buildSdk(engine::Scene& scene, GameSceneRefs& refs, bool nativeAdPlaceholder);
// The main menu, the mode chooser, the level list, the skin collection and its popup.
void buildFrontEnd(engine::Scene& scene, GameSceneRefs& refs);
// The sign-in, gift and free-diamonds panels and the three result screens.
void buildResultScreens(engine::Scene& scene, GameSceneRefs& refs);
// The pause overlay and the settings panel (over every screen of the game), and the frame-rate
// label on a canvas of its own.
void buildPauseAndSettings(engine::Scene& scene, GameSceneRefs& refs);
// The table's entries (ScreenRegistry.cpp), once every screen exists and is linked.
void registerScreens(GameSceneRefs& refs);

}  // namespace game

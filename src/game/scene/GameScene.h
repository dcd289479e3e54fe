#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class AudioPlayer;
class ClassicOver;
class ClearOver;
class Cover;
class DiamondGift;
class DiamondStore;
class Effect;
class FpsLabel;
class GameUI;
class JaveInterface;
class Loading;
class LevelOver;
class LevelSelect;
class Logic;
class Mode;
class NativeAd;
class Pause;
class QuitAsk;
class ScreenTable;
class SettingsPanel;
class SignIn;
class Skin;
class SkinGetTip;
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
    // The flying diamonds of the front end, over every screen.
    Effect* effect = nullptr;
    engine::GameObject* classicLight = nullptr;
    engine::GameObject* levelLight = nullptr;

    // The front end.
    Cover* cover = nullptr;
    Mode* mode = nullptr;
    LevelSelect* levelSelect = nullptr;
    Skin* skin = nullptr;
    SkinGetTip* skinGetTip = nullptr;
    // The panels that move diamonds and the result screens.
    SignIn* signIn = nullptr;
    DiamondGift* diamondGift = nullptr;
    DiamondStore* diamondStore = nullptr;
    ClassicOver* classicOver = nullptr;
    ClearOver* clearOver = nullptr;
    LevelOver* levelOver = nullptr;
    // The pause overlay, the settings panel and the frame-rate label.
    Pause* pause = nullptr;
    SettingsPanel* settings = nullptr;
    FpsLabel* fpsLabel = nullptr;
    QuitAsk* quitAsk = nullptr;
    // Every screen, for the keys, the pilot, the stage and --screen.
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
// References between screens built by different builders, once all of them exist.
void wireScreens(GameSceneRefs& refs);
// The table of every screen (ScreenRegistry.cpp), once all of them exist.
void registerScreens(GameSceneRefs& refs);

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/KeyValueStore.h"
#include "engine/Math.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AudioPlayer;
class DiamondStore;
class SettingsPanel;
class Effect;
class GameConfig;
class GameData;
class Mode;
class SdkManager;
class SignIn;
class Skin;
class Tools;
class UIManager;

// The main menu: the player's name, the hero's skin over the city, play, skins, the daily
// sign-in, the two upgrades and free diamonds.
class Cover final : public engine::Component, public TextUser {
  public:
    // Names are cut to this many characters (not bytes).
    static constexpr int kNameLimit = 12;
    // The menu's view of the city.
    static constexpr engine::Vec3 kCameraPosition{0.0f, 30.0f, -30.0f};
    static constexpr engine::Vec3 kCameraEuler{40.0f, 0.0f, 0.0f};
    static constexpr float kCameraFieldOfView = 20.0f;

    Cover();

    UIManager* uiMgr = nullptr;
    DiamondStore* diamondStore = nullptr;
    SettingsPanel* settings = nullptr;
    AudioPlayer* audioPlayer = nullptr;
    Mode* mode = nullptr;
    Skin* skin = nullptr;
    SignIn* signIn = nullptr;
    Effect* effect = nullptr;
    engine::InputField* input = nullptr;
    engine::Image* hole = nullptr;
    engine::Image* btnMode = nullptr;
    engine::Image* btnSkin = nullptr;
    engine::Image* btnAd = nullptr;
    engine::Image* btnSettings = nullptr;
    engine::Text* userName = nullptr;
    engine::Image* inputTip = nullptr;
    engine::Transform* mainCamera = nullptr;
    engine::GameObject* cityMap = nullptr;
    engine::GameObject* levelMap = nullptr;
    engine::Text* speedLevel = nullptr;
    engine::Text* scoreLevel = nullptr;
    engine::Text* speedPrice = nullptr;
    engine::Text* scorePrice = nullptr;
    engine::Text* btnPlayText = nullptr;
    engine::Text* btnSpeedText = nullptr;
    engine::Text* btnUpgradeText = nullptr;
    engine::Text* inputTipText = nullptr;
    // The menu's own animation player ("ani_UI_cover_disappare", and the appear state played
    // whenever the menu comes back).
    engine::Animator* animator = nullptr;
    // The sign-in button, shown while today's sign-in is due.
    engine::GameObject* btnSignIn = nullptr;
    // The badge that says progress cannot be saved and why, shown while that holds.
    engine::GameObject* saveWarning = nullptr;
    engine::Text* saveWarningText = nullptr;

    static constexpr const char* kDisappearState = "ani_UI_cover_disappare";
    static constexpr const char* kAppearState = "ani_UI_cover_appare";

    // The name rules: valid UTF-8, control characters dropped, spaces trimmed at both ends, at
    // most kNameLimit code points. False when nothing is left (the old name is kept then).
    static bool cleanName(std::string_view text, std::string& out);

    void awake() override;
    void applyTexts() override;
    // Notices the menu coming back (whoever showed it) and keeps the name hint in step.
    void update() override;

    void init();
    void onInputField();
    void onSignIn();
    void onBtnBuffSpeed();
    void onBtnBuffScore();
    void onBtnPlay();
    void onMode();
    void onBtnSkin();
    void onBtnAd();
    void onBtnSettings();

    // The warning's line for a reason progress is not kept ("" for None).
    static std::string saveWarningLine(const TextCfg& text, engine::StoreProblem problem);

    // Whether today's sign-in has not been collected yet (UTC day number).
    bool isSignInDue() const;
    // Today the menu no longer opens the sign-in by itself (a screen opened by name for a
    // screenshot, a tool that walks the menus).
    void skipAutoSignInToday();

  private:
    // The menu's camera and maps; also whenever the menu comes back.
    void placeView();
    void onAppear();
    void hide();
    void refreshSignInButton();
    // Follows GameData: the store may refuse writes from the start, or a save may fail later.
    void refreshSaveWarning();

    void refreshBuffSpeed();
    void refreshBuffScore();
    void onUpBuffSpeed();
    void onUpBuffScore();
    // Both upgrades: the level they stand at, and the raise of that one level.
    void buyUpgrade(const char* what, int level, void (Cover::*raise)());
    void onDiamondStore();

    GameData* mGameData;
    Tools* mTools;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    long mLastFrame = -2;  // the frame of the last update, to notice a comeback
    // The reason the warning shows; its text is only set again when this changes.
    engine::StoreProblem mShownProblem = engine::StoreProblem::None;
    // The day the menu last opened the sign-in panel by itself: once a day, so that closing
    // the panel unsigned does not bring it straight back.
    std::int64_t mAutoSignInDay = -1;
};

}  // namespace game

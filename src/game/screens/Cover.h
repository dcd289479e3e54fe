#pragma once

#include "engine/Component.h"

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
class Effect;
class GameConfig;
class GameData;
class Mode;
class SdkManager;
class SignIn;
class Skin;
class TextCfg;
class Tools;
class UIManager;

// The main menu: the player's name, the hero's skin over the city, play, skins, the daily
// sign-in, the two upgrades and free diamonds.
class Cover final : public engine::Component {
  public:
    // Names are cut to this many characters (not bytes).
    static constexpr int kNameLimit = 12;

    Cover();

    UIManager* uiMgr = nullptr;
    DiamondStore* diamondStore = nullptr;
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
    // The menu's own animation player ("ani_UI_cover_disappare").
    engine::Animator* animator = nullptr;

    void awake() override;

    void init();
    void onInputField();
    void onSignIn();
    void onBtnBuffSpeed();
    void onBtnBuffScore();
    void onBtnPlay();
    void onMode();
    void onBtnSkin();
    void onBtnAd();

  private:
    void refreshBuffSpeed();
    void refreshBuffScore();
    void onUpBuffSpeed();
    void onUpBuffScore();
    void onDiamondStore();

    GameData* mGameData;
    Tools* mTools;
    GameConfig* mGameConfig;
    SdkManager* mSdkMgr;
    const TextCfg* mTextCfg;
};

}  // namespace game

#pragma once

#include "engine/Component.h"
#include "game/data/Texts.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class AudioPlayer;

// The settings panel, opened from the main menu and the pause overlay: music on/off, sounds
// on/off and the language. Each choice takes effect at once and is stored (Settings); a new
// language re-captions every screen.
class SettingsPanel final : public engine::Component, public TextUser {
  public:
    AudioPlayer* audioPlayer = nullptr;
    engine::Text* title = nullptr;
    engine::Text* musicTitle = nullptr;
    engine::Text* soundsTitle = nullptr;
    engine::Text* languageTitle = nullptr;
    engine::Text* musicState = nullptr;
    engine::Text* soundsState = nullptr;
    engine::Text* chineseText = nullptr;
    engine::Text* englishText = nullptr;
    engine::Image* musicFace = nullptr;
    engine::Image* soundsFace = nullptr;
    engine::Image* chineseFace = nullptr;
    engine::Image* englishFace = nullptr;
    engine::Animator* animator = nullptr;  // plays "appear" when the panel opens

    void awake() override;
    void applyTexts() override;

    void open();
    bool isOpen() const;
    void onBtnClose();
    void onBtnMusic();
    void onBtnSounds();
    void onBtnLanguage(Language language);

  private:
    void refresh();
};

}  // namespace game

/*
 * Shows the music, sound and language settings and lets the player change them. The music and
 * sound buttons flip the stored value, tell the audio player and redraw through refresh. A
 * language change makes no refresh call itself and hands over to the scene-wide applyTexts.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Palette.h"
#include "game/data/Settings.h"
#include "game/screens/AudioPlayer.h"

namespace game {

namespace {
void setText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void setColor(engine::Image* face, bool on) {
    if (face) face->color = on ? kit::kGreen : kit::kGrey;
}
}  // namespace

void SettingsPanel::awake() {
    applyTexts();
}

// Ends in refresh because the on/off words come from the text table too, and the language buttons
// are coloured by the current language.
void SettingsPanel::applyTexts() {
    const TextCfg& text = Texts::current();
    setText(title, text.settings_title);
    setText(musicTitle, text.settings_music);
    setText(soundsTitle, text.settings_sounds);
    setText(languageTitle, text.settings_language);
    setText(chineseText, text.settings_langChinese);
    setText(englishText, text.settings_langEnglish);
    refresh();
}

void SettingsPanel::refresh() {
    const Settings& s = Settings::getInstance();
    const TextCfg& text = Texts::current();
    setText(musicState, s.music() ? text.settings_on : text.settings_off);
    setText(soundsState, s.sounds() ? text.settings_on : text.settings_off);
    setColor(musicFace, s.music());
    setColor(soundsFace, s.sounds());
    setColor(chineseFace, s.language() == Language::Chinese);
    setColor(englishFace, s.language() == Language::English);
}

void SettingsPanel::open() {
    refresh();
    gameObject().setActive(true);
    // An animator without an "appear" state is passed over, and the panel simply stands open.
    if (animator && animator->findState("appear")) animator->play("appear");
}

bool SettingsPanel::isOpen() const {
    return gameObject().activeInHierarchy();
}

void SettingsPanel::onBtnClose() {
    gameObject().setActive(false);
}

void SettingsPanel::onBtnMusic() {
    Settings& s = Settings::getInstance();
    s.setMusic(!s.music());
    // applySettings is given no value, so the new setting is stored before the call.
    if (audioPlayer) audioPlayer->applySettings();
    refresh();
}

void SettingsPanel::onBtnSounds() {
    Settings& s = Settings::getInstance();
    s.setSounds(!s.sounds());
    if (audioPlayer) audioPlayer->applySettings();
    refresh();
}

void SettingsPanel::onBtnLanguage(Language language) {
    Settings& s = Settings::getInstance();
    // Choosing the language already in use does nothing: no log line and no re-captioning.
    if (s.language() == language) return;
    s.setLanguage(language);
    engine::log(std::string("language: ") + std::string(Texts::code(language)));
    // The qualified name is needed: a plain applyTexts would find this class's own member, which
    // takes no scene.
    game::applyTexts(scene());
}

}  // namespace game

#pragma once

#include <optional>
#include <string_view>

#include "game/data/TextCfg.h"

namespace engine {
class Scene;
}

namespace game {

enum class Language { Chinese, English };

// The table in use. Everything that puts a text on screen reads it from here at the moment it
// shows it, so switching the language and re-captioning (applyTexts) switches every screen.
class Texts final {
  public:
    static const TextCfg& current();
    static const TextCfg& table(Language language);
    static Language language();
    // Only switches the table; applyTexts(scene) re-captions what is already built.
    static void setLanguage(Language language);

    // "zh" / "en", the settings record's and the command line's spelling.
    static std::string_view code(Language language);
    static std::optional<Language> parse(std::string_view code);
};

// Implemented by whatever keeps captions from the table: screens, the HUD, labels set by the
// builders. applyTexts() runs on awake and again whenever the language changes, shown or not.
class TextUser {
  public:
    virtual void applyTexts() = 0;

  protected:
    ~TextUser() = default;
};

// Re-captions every TextUser in the scene, hidden ones included.
void applyTexts(engine::Scene& scene);

}  // namespace game

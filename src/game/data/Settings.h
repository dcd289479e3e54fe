#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/Texts.h"

namespace game {

// The player's settings: music, sounds and the language.
struct SettingsValues {
    bool music = true;
    bool sounds = true;
    Language language = Language::Chinese;

    bool operator==(const SettingsValues&) const = default;
};

// Keeps the settings in the shared key-value store under their own key, apart from the save
// record. The command line may override them for one run (--mute, --lang): what is in effect is
// the stored choice with the run's overrides over it, and only the player's own choices in the
// panel are stored (a choice lifts the run's override of that one setting).
class Settings final {
  public:
    static constexpr const char* kKey = "settings";

    static Settings& getInstance();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the stored settings; an absent key means the defaults. A text that cannot be read is
    // logged and the defaults are used for what it did not say; nothing else is touched. The
    // table in use follows the language in effect.
    void load();
    // Back to the defaults with no overrides, without touching the store (tests).
    void reset();

    // Overrides for this run only.
    void overrideMute(bool mute);
    void overrideLanguage(std::optional<Language> language);

    // In effect now.
    bool music() const { return mMusicOverride.value_or(mStored.music); }
    bool sounds() const { return mSoundsOverride.value_or(mStored.sounds); }
    Language language() const { return mLanguageOverride.value_or(mStored.language); }
    // As stored (what the next run starts from).
    const SettingsValues& stored() const { return mStored; }

    // The player's choices: in effect at once and stored. False when the store kept nothing
    // (logged); the choice stays in effect for the run.
    bool setMusic(bool on);
    bool setSounds(bool on);
    bool setLanguage(Language language);

    static std::string toText(const SettingsValues& values);
    // Reads what it can into values; false with the reasons in error when something was wrong.
    static bool fromText(std::string_view text, SettingsValues& values, std::string& error);

  private:
    Settings() = default;
    bool save();

    SettingsValues mStored;
    std::optional<bool> mMusicOverride;
    std::optional<bool> mSoundsOverride;
    std::optional<Language> mLanguageOverride;
};

}  // namespace game

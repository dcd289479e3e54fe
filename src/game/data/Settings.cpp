/*
 * Keeps the stored settings and the overrides of the current run apart, and saves only the former.
 * A setter drops its override, changes the stored value and writes the whole set as JSON. Each
 * change that can affect the language also hands the one in effect to Texts.
 */
#include "game/data/Settings.h"

#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace game {

Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

std::string Settings::toText(const SettingsValues& v) {
    engine::Json j = engine::Json::object();
    j["music"] = v.music;
    j["sounds"] = v.sounds;
    j["language"] = std::string(Texts::code(v.language));
    return engine::dumpJson(j);
}

bool Settings::fromText(std::string_view text, SettingsValues& values, std::string& error) {
    const engine::JsonParse parsed = engine::parseJson(text);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    const engine::Json& j = *parsed.value;
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    bool ok = engine::readMember(j, "music", values.music, error);
    // The read stands left of && so that it happens even after an earlier failure; swapped, one
    // bad member would keep the next from being read.
    ok = engine::readMember(j, "sounds", values.sounds, error) && ok;
    std::string code(Texts::code(values.language));
    if (engine::readMember(j, "language", code, error)) {
        if (const std::optional<Language> language = Texts::parse(code)) {
            values.language = *language;
        } else {
            error += "unknown language '" + code + "'; ";
            ok = false;
        }
    } else {
        ok = false;
    }
    return ok;
}

void Settings::load() {
    // Cleared before the read, so a failed read or an absent key leaves the defaults, not the
    // values of an earlier load.
    mStored = {};
    std::optional<std::string> text;
    if (!engine::KeyValueStore::shared().read(kKey, text)) {
        engine::log("settings: the stored settings cannot be read; the defaults are used");
    } else if (text) {
        std::string error;
        if (!fromText(*text, mStored, error))
            engine::log("settings: the stored settings are broken (" + error +
                        "); the defaults stand for what cannot be read");
    }
    Texts::setLanguage(language());
}

void Settings::reset() {
    mStored = {};
    mMusicOverride.reset();
    mSoundsOverride.reset();
    mLanguageOverride.reset();
    Texts::setLanguage(language());
}

void Settings::overrideMute(bool mute) {
    if (mute) {
        mMusicOverride = false;
        mSoundsOverride = false;
    } else {
        // Lifting the mute does not force sound on; the stored choices count again.
        mMusicOverride.reset();
        mSoundsOverride.reset();
    }
}

void Settings::overrideLanguage(std::optional<Language> language) {
    mLanguageOverride = language;
    // The parameter hides the method of the same name, hence this->. An empty override brings back
    // the stored language.
    Texts::setLanguage(this->language());
}

bool Settings::setMusic(bool on) {
    // Without this, music() would go on returning the override and the new choice would have no
    // effect in this run.
    mMusicOverride.reset();
    mStored.music = on;
    return save();
}

bool Settings::setSounds(bool on) {
    mSoundsOverride.reset();
    mStored.sounds = on;
    return save();
}

bool Settings::setLanguage(Language language) {
    mLanguageOverride.reset();
    mStored.language = language;
    Texts::setLanguage(language);
    return save();
}

bool Settings::save() {
    std::string error;
    // Only mStored is written, so saving one setting never stores another one's override.
    if (engine::KeyValueStore::shared().trySet(kKey, toText(mStored), error)) return true;
    engine::log("settings: not saved (" + error + ")");
    return false;
}

}  // namespace game

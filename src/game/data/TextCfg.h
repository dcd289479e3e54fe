/*
 * Declares the record that holds one language's screen texts, a plain aggregate of constant
 * strings that is filled by field name. Callers read a field directly, or reach it by its name
 * through entries(). A new text touches several places together: the field, the key count, the key
 * list macro behind entries() and the values of each table.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// One table of the texts on screen. Format patterns take one whole number as "{0}". Both
// languages are tables of this one type, so they cannot differ in their keys; the table in use
// comes from Texts (game/data/Texts.h).
struct TextCfg {
    // Must equal the number of string fields below. If it is too small, the initializer in
    // entries() does not compile; if it is too large, the array ends in pairs with an empty name
    // and a null pointer.
    static constexpr std::size_t kKeyCount = 80;

    // The Chinese table.
    static const TextCfg& getInstance();

    // Every key with its text, in table order.
    std::array<std::pair<std::string_view, const std::string*>, kKeyCount> entries() const;

    // The fields are const, so a table cannot be changed or assigned to once it is built; another
    // language means another table object.
    const std::string cover_btnPlay;
    const std::string cover_btnSpeed;
    const std::string cover_btnUpgrade;
    const std::string cover_inputField;
    const std::string mode_classic;
    const std::string mode_survival;
    const std::string mode_level;
    const std::string skin_unlockTitle;
    const std::string skin_taskDesc1;
    const std::string skin_taskDesc2;
    const std::string skin_taskDesc3;
    const std::string skin_taskDesc4;
    const std::string skin_taskDesc5;
    const std::string skin_taskCurDesc1;
    const std::string skin_costDesc;
    const std::string skin_haveDesc;
    const std::string skin_adDesc;
    const std::string skin_adGetText;
    const std::string skinGet_desc;
    const std::string level_title;
    const std::string loading_classicDesc;
    const std::string loading_survivalDesc;
    const std::string loading_levelDesc;
    const std::string game_addTimeTip;
    // GameUI::swallowHole() puts the score in place of "{0}": a score of 5 gives "成功吞噬对手 +5" from
    // the Chinese table.
    const std::string game_swallowEnemyTip;
    // One text serves three labels of the HUD: the classic, clear and reward clocks.
    const std::string gameUI_timeTitle;
    const std::string gameUI_rankTitle;
    const std::string gameUI_highestScoreTitle;
    const std::string classicOver_title;
    const std::string classicOver_rankTitle;
    const std::string clearOver_title;
    // Ends in a colon and a space and has no "{0}", so a value has to be appended, not formatted
    // in.
    const std::string clearOver_desc;
    const std::string levelOver_title;
    const std::string levelOver_rankTitle;
    const std::string levelOver_desc;
    const std::string cover_btnSkin;
    const std::string cover_btnAd;
    const std::string cover_btnSignIn;
    const std::string cover_quitAsk;
    const std::string common_yes;
    const std::string common_no;
    const std::string mode_title;
    const std::string mode_classicDesc;
    const std::string mode_survivalDesc;
    const std::string mode_levelDesc;
    const std::string skin_title;
    const std::string signIn_title;
    const std::string signIn_day;
    const std::string signIn_btnGet;
    const std::string gift_title;
    const std::string gift_btnGet;
    const std::string store_title;
    const std::string store_desc;
    const std::string store_btnAd;
    const std::string result_btnClose;
    const std::string cover_saveWarning;
    const std::string cover_saveNoFolder;
    const std::string cover_saveReadOnlyFolder;
    const std::string cover_saveReadOnlyFile;
    const std::string cover_saveDiskFull;
    const std::string cover_saveBusy;
    const std::string cover_saveFailed;
    const std::string pause_title;
    const std::string pause_btnResume;
    const std::string pause_btnSettings;
    const std::string pause_btnLeave;
    const std::string settings_title;
    const std::string settings_music;
    const std::string settings_sounds;
    const std::string settings_language;
    const std::string settings_on;
    const std::string settings_off;
    // The Chinese table writes each language's name in that language, "中文" and "English".
    const std::string settings_langChinese;
    const std::string settings_langEnglish;
    const std::string ad_picture;
    const std::string ad_rewardedCaption;
    const std::string ad_interstitialCaption;
    const std::string ad_note;
    const std::string fps_label;
    // Shown alone when another copy of the game already owns the save folder.
    const std::string app_anotherCopy;
};

}  // namespace game

/*
 * Supplies the English wording for the screen texts as one shared constant object. The constructor
 * fixes each string, and nothing here alters them later. entries() pairs the name of each text
 * with the address of the member that holds it, so a caller can walk the table or look up a key by
 * its string. The patterns use the same "{0}" placeholder as the Chinese ones, which lets the
 * calling code format either language in the same way.
 */
#include "game/data/TextCfg_EN.h"

namespace game {

// Hands out a reference to the same object on each call, so callers may keep it, and pointers to
// its strings, for as long as the program runs.
const TextCfg_EN& TextCfg_EN::getInstance() {
    // Built when control first passes here, and C++ guarantees that this happens once even if
    // several threads arrive together.
    static const TextCfg_EN instance;
    return instance;
}

// Members are initialized in the order of their declaration, whatever the order of this list, so
// the two are best kept alike. Spaces, signs and units around "{0}" belong to the pattern, and the
// caller passes a bare number: 10 in game_addTimeTip gives "Game time+10s", while the Chinese
// pattern carries no unit for the same number. The two progress texts, clearOver_desc and
// levelOver_desc, have no placeholder and end in a space, ready for a value to be appended.
TextCfg_EN::TextCfg_EN()
    : cover_btnPlay("Play"),
      cover_btnSpeed("Speed"),
      cover_btnUpgrade("Upgrade"),
      cover_inputField("Input your name..."),
      mode_classic("Classic"),
      mode_survival("Survival"),
      mode_level("Level"),
      skin_unlockTitle("unlock"),
      skin_taskDesc1("In the classic mode,win {0}times"),
      skin_taskDesc2("In the survival mode,play{0}times"),
      skin_taskDesc3("In the survival mode,progress over {0}%"),
      skin_taskDesc4("In the level mode,play{0}times"),
      skin_taskDesc5("In the survival mode,clear{0}times"),
      skin_taskCurDesc1("highestScore {0}%"),
      skin_costDesc("Need{0}gold coins."),
      skin_haveDesc("Have"),
      skin_adDesc("Free"),
      skin_adGetText("Get"),
      skinGet_desc("You got a new skin"),
      level_title("Level"),
      loading_classicDesc("1st place within the specified time"),
      loading_survivalDesc("Try to consume as many buildings as possible"),
      loading_levelDesc("Devour all plants"),
      game_addTimeTip("Game time+{0}s"),
      game_swallowEnemyTip("Devour opponents +{0}"),
      gameUI_timeTitle("Time"),
      gameUI_rankTitle("Rank"),
      gameUI_highestScoreTitle("HighestScore"),
      classicOver_title("Game Over"),
      classicOver_rankTitle("My rank"),
      clearOver_title("Time Out"),
      clearOver_desc("Progress rate: "),
      levelOver_title("Game Over"),
      levelOver_rankTitle("My rank"),
      levelOver_desc("Progress rate: ") {}

// The pairs point at the members instead of copying the strings, so building the array is cheap,
// but the pointers are good only while this object lives. Their order here is the order a caller
// sees when it walks the table.
std::array<std::pair<std::string_view, const std::string*>, TextCfg_EN::kKeyCount>
TextCfg_EN::entries() const {
    // The outer braces are for std::array and the inner ones for the plain array inside it. Each
    // pair is written out by hand, with the key once as a string and once as a member, and the
    // compiler does not check that the two agree. A renamed or added text must therefore be
    // changed in both halves. More pairs than kKeyCount do not compile; fewer would leave null
    // pointers at the end.
    return {{
        std::pair<std::string_view, const std::string*>{"cover_btnPlay", &cover_btnPlay},
        std::pair<std::string_view, const std::string*>{"cover_btnSpeed", &cover_btnSpeed},
        std::pair<std::string_view, const std::string*>{"cover_btnUpgrade", &cover_btnUpgrade},
        std::pair<std::string_view, const std::string*>{"cover_inputField", &cover_inputField},
        std::pair<std::string_view, const std::string*>{"mode_classic", &mode_classic},
        std::pair<std::string_view, const std::string*>{"mode_survival", &mode_survival},
        std::pair<std::string_view, const std::string*>{"mode_level", &mode_level},
        std::pair<std::string_view, const std::string*>{"skin_unlockTitle", &skin_unlockTitle},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc1", &skin_taskDesc1},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc2", &skin_taskDesc2},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc3", &skin_taskDesc3},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc4", &skin_taskDesc4},
        std::pair<std::string_view, const std::string*>{"skin_taskDesc5", &skin_taskDesc5},
        std::pair<std::string_view, const std::string*>{"skin_taskCurDesc1", &skin_taskCurDesc1},
        std::pair<std::string_view, const std::string*>{"skin_costDesc", &skin_costDesc},
        std::pair<std::string_view, const std::string*>{"skin_haveDesc", &skin_haveDesc},
        std::pair<std::string_view, const std::string*>{"skin_adDesc", &skin_adDesc},
        std::pair<std::string_view, const std::string*>{"skin_adGetText", &skin_adGetText},
        std::pair<std::string_view, const std::string*>{"skinGet_desc", &skinGet_desc},
        std::pair<std::string_view, const std::string*>{"level_title", &level_title},
        std::pair<std::string_view, const std::string*>{"loading_classicDesc",
                                                        &loading_classicDesc},
        std::pair<std::string_view, const std::string*>{"loading_survivalDesc",
                                                        &loading_survivalDesc},
        std::pair<std::string_view, const std::string*>{"loading_levelDesc", &loading_levelDesc},
        std::pair<std::string_view, const std::string*>{"game_addTimeTip", &game_addTimeTip},
        std::pair<std::string_view, const std::string*>{"game_swallowEnemyTip",
                                                        &game_swallowEnemyTip},
        std::pair<std::string_view, const std::string*>{"gameUI_timeTitle", &gameUI_timeTitle},
        std::pair<std::string_view, const std::string*>{"gameUI_rankTitle", &gameUI_rankTitle},
        std::pair<std::string_view, const std::string*>{"gameUI_highestScoreTitle",
                                                        &gameUI_highestScoreTitle},
        std::pair<std::string_view, const std::string*>{"classicOver_title", &classicOver_title},
        std::pair<std::string_view, const std::string*>{"classicOver_rankTitle",
                                                        &classicOver_rankTitle},
        std::pair<std::string_view, const std::string*>{"clearOver_title", &clearOver_title},
        std::pair<std::string_view, const std::string*>{"clearOver_desc", &clearOver_desc},
        std::pair<std::string_view, const std::string*>{"levelOver_title", &levelOver_title},
        std::pair<std::string_view, const std::string*>{"levelOver_rankTitle",
                                                        &levelOver_rankTitle},
        std::pair<std::string_view, const std::string*>{"levelOver_desc", &levelOver_desc},
    }};
}

}  // namespace game

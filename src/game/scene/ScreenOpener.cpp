/*
 * Brings up one screen by name and fills it from the player's data and a few fixed sample values,
 * without playing up to it. openScreen() checks the name against screenNames(), clears the sign-in
 * panel out of the way, then takes one of two paths. The menu, settings, pause and store return
 * early and leave the cover to its own handling; the others hide the cover and the game's
 * interface before showing their screen. Screens are reached through the pointers in
 * GameSceneRefs, and null ones are skipped.
 */
#include "game/scene/ScreenOpener.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"

namespace game {

namespace {

// A null component is ignored, so callers can pass a screen that was not built.
void show(engine::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}

// Two bots' names from the table, with skins that differ from the hero's.
void podium(const GameData& data, std::array<std::string, 3>& names, std::array<int, 3>& ids,
            std::array<int, 3>& indexs) {
    // Needs at least two names in the table. The hero goes to index 0, which the podium builder
    // places on the middle, highest step.
    auto& table = GameConfig::getInstance().getPlayerNames();
    names = {data.getUserName(), table[0], table[1]};
    // The bots take skins 20 and 30, and each moves up by one if the hero wears it: hero 5 gives
    // 5, 20, 30; hero 20 gives 20, 21, 30; hero 30 gives 30, 20, 31.
    ids = {data.getSelectSkinId(), data.getSelectSkinId() == 20 ? 21 : 20,
           data.getSelectSkinId() == 30 ? 31 : 30};
    indexs = {data.getSelectSkinIndex(), 0, 0};
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. A new name
// needs an entry here and a branch in openScreen(); with the entry alone, the call would hide the
// cover and still return true.
const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = {
        "menu",         "mode",       "levels",     "skins", "sign-in",  "store",
        "classic-over", "clear-over", "level-over", "gift",  "settings", "pause"};
    return names;
}

// The result tells whether the name is known, not whether a screen appeared: a known name whose
// screen is null also returns true. The error text is written only when the name is unknown.
bool openScreen(GameSceneRefs& refs, std::string_view name, std::string& error) {
    const auto& names = screenNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        error = "unknown screen '" + std::string(name) + "' (";
        // The comma goes before each name but the first, giving a list like (menu, mode, levels).
        for (size_t i = 0; i < names.size(); ++i)
            error += (i ? ", " : "") + names[i];
        error += ")";
        return false;
    }
    GameData& data = GameData::getInstance();
    // A sign-in that the menu finds due would cover the screen asked for.
    if (name != "sign-in" && refs.cover) refs.cover->skipAutoSignInToday();
    if (name != "sign-in" && refs.signIn && refs.signIn->gameObject().activeSelf()) {
        // The cover comes back in place of the sign-in panel, so the screens that open over the
        // menu have it behind them. The other path hides it again below.
        show(refs.signIn, false);
        show(refs.cover, true);
    }
    if (name == "menu") {
        if (refs.cover) refs.cover->init();
        return true;
    }
    if (name == "settings") {
        // The settings panel opens over the menu.
        if (refs.settings) refs.settings->open();
        return true;
    }
    if (name == "pause") {
        // A classic match, paused from its start: the overlay shows over it once it is built.
        data.setSelectMode(toNumber(GameMode::Classic));
        if (refs.logic) refs.logic->init();
        if (refs.pause) refs.pause->open();
        return true;
    }
    if (name == "store") {
        // The free-diamonds panel opens over the menu.
        show(refs.diamondStore, true);
        return true;
    }
    show(refs.cover, false);
    if (refs.gameUI) show(refs.gameUI, false);
    if (name == "mode") {
        show(refs.mode, true);
        if (refs.mode) refs.mode->init();
    } else if (name == "levels") {
        // The mode is selected before init() runs, and it stays selected in the shared game data
        // afterwards, as it does for the pause screen.
        data.setSelectMode(toNumber(GameMode::Level));
        show(refs.levelSelect, true);
        if (refs.levelSelect) refs.levelSelect->init();
    } else if (name == "skins") {
        show(refs.skin, true);
        if (refs.skin) refs.skin->init();
    } else if (name == "sign-in") {
        show(refs.signIn, true);
    } else if (name == "classic-over" && refs.classicOver) {
        std::array<std::string, 3> n;
        std::array<int, 3> ids{}, idx{};
        podium(data, n, ids, idx);
        show(refs.classicOver, true);
        refs.classicOver->setUserSkin(data.getSelectSkinId(), data.getSelectSkinIndex());
        refs.classicOver->setPlayers(n, ids, idx);
        // Fixed at first place, in line with the hero's index 0 on the podium.
        refs.classicOver->setRank(1);
    } else if (name == "clear-over" && refs.clearOver) {
        show(refs.clearOver, true);
        refs.clearOver->init();
        refs.clearOver->setUserName(data.getUserName());
        refs.clearOver->setUserSkin(data.getSelectSkinId(), data.getSelectSkinIndex());
        refs.clearOver->setScore(data.getMaxScore(2));
    } else if (name == "level-over" && refs.levelOver) {
        // Keeps the level within 1 to kLevelCount before its best score is looked up; a stored 0
        // becomes 1.
        const int level = std::clamp(data.getSelectLevel(), 1, GameConfig::kLevelCount);
        show(refs.levelOver, true);
        refs.levelOver->setUserName(data.getUserName());
        refs.levelOver->setUserSkin(data.getSelectSkinId(), data.getSelectSkinIndex());
        refs.levelOver->setScore(data.getLevelMaxScore(level));
        refs.levelOver->setRank(1);
    } else if (name == "gift" && refs.diamondGift) {
        show(refs.diamondGift, true);
        // A fixed sample amount, not taken from the player's data.
        refs.diamondGift->setDiamond(100);
    }
    return true;
}

}  // namespace game

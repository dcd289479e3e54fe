// The one table of the game's screens: what each is called for --screen, what Escape and Enter
// do on it, what the pilot presses there, whether a match puts it away and how it is opened by
// name. A new screen is its component, its builder and one entry here.

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPress.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Palette.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/match/MatchResult.h"
#include "game/match/ResultHandover.h"
#include "game/scene/GameScene.h"
#include "game/scene/HudArt.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/FpsLabel.h"
#include "game/screens/FrontEndStage.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Loading.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/ScreenKeys.h"
#include "game/screens/ScreenPilot.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"
#include "game/screens/SkinGetTip.h"

namespace game {

namespace {

engine::GameObject* rootOf(engine::Component* c) {
    return c ? &c->gameObject() : nullptr;
}

void show(engine::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}

// Escape does one thing and Enter another; the screen takes both.
std::function<bool(ScreenKey)> backAndEnter(std::function<void()> back,
                                            std::function<void()> enter) {
    return [back = std::move(back), enter = std::move(enter)](ScreenKey key) {
        if (key == ScreenKey::Back) {
            back();
        } else {
            enter();
        }
        return true;
    };
}

// A result screen closes on either key; the pilot closes it once its entrance has played.
ScreenEntry resultScreen(std::string name, engine::Component* screen, std::function<void()> close,
                         std::function<void()> open) {
    ScreenEntry e;
    e.name = std::move(name);
    e.root = rootOf(screen);
    e.onKey = [close](ScreenKey) {
        close();
        return true;
    };
    e.pilot = [screen](ScreenPilot& p) {
        if (isAnimating(screen->gameObject())) return false;
        p.press(closeButtonOf(screen->gameObject()));
        return true;
    };
    e.afterMatch = true;
    e.open = std::move(open);
    return e;
}

// The result --screen shows, made from the record: the hero first with the best result kept,
// then (for the classic podium) two bots' names from the table, with skins that differ from the
// hero's.
MatchResult resultFromRecord(GameMode mode) {
    const GameData& data = GameData::getInstance();
    MatchResult r;
    r.mode = toNumber(mode);
    r.rank = 1;
    const int skin = data.getSelectSkinId();
    r.ranking.push_back({0, data.getUserName(), 0, 0, skin, data.getSelectSkinIndex()});
    if (mode == GameMode::Classic) {
        const auto& table = GameConfig::getInstance().getPlayerNames();
        r.ranking.push_back({1, table[0], 0, 0, skin == 20 ? 21 : 20, 0});
        r.ranking.push_back({2, table[1], 0, 0, skin == 30 ? 31 : 30, 0});
    } else if (mode == GameMode::Clear) {
        r.score = data.getMaxScore(toNumber(GameMode::Clear));
    } else {
        r.level = std::clamp(data.getSelectLevel(), 1, GameConfig::kLevelCount);
        r.score = data.getLevelMaxScore(r.level);
    }
    return r;
}

// The scene's screen of this type; none without a table.
template <class T>
T* screen(const GameSceneRefs& refs) {
    return refs.screens ? refs.screens->get<T>() : nullptr;
}

// The table over the built screens, the top-most first. With empty references it still names
// every screen (the command line checks --screen before there is a scene).
std::vector<ScreenEntry> screenEntries(const GameSceneRefs& refs) {
    Logic* logic = refs.logic;
    Cover* cover = screen<Cover>(refs);
    Mode* mode = screen<Mode>(refs);
    LevelSelect* levelSelect = screen<LevelSelect>(refs);
    Skin* skin = screen<Skin>(refs);
    SignIn* signIn = screen<SignIn>(refs);
    DiamondGift* gift = screen<DiamondGift>(refs);
    DiamondStore* store = screen<DiamondStore>(refs);
    ClassicOver* classicOver = screen<ClassicOver>(refs);
    ClearOver* clearOver = screen<ClearOver>(refs);
    LevelOver* levelOver = screen<LevelOver>(refs);
    Pause* pause = screen<Pause>(refs);
    SettingsPanel* settings = screen<SettingsPanel>(refs);
    QuitAsk* quitAsk = screen<QuitAsk>(refs);
    std::vector<ScreenEntry> t;

    // While the map is built no key does anything.
    {
        ScreenEntry e;
        e.root = rootOf(screen<Loading>(refs));
        e.isOpen = [logic] { return logic && !logic->isUpdateEnable() && logic->isInit(); };
        e.onKey = [](ScreenKey) { return true; };
        e.focusable = false;
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "settings";
        e.root = rootOf(settings);
        e.onKey = [settings](ScreenKey key) {
            if (key == ScreenKey::Back) settings->onBtnClose();
            return true;
        };
        e.open = [settings] {
            if (settings) settings->open();
        };
        e.overMenu = true;
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "pause";
        e.root = rootOf(pause);
        e.isOpen = [pause] { return pause && pause->isOpen(); };
        e.onKey = [pause, logic](ScreenKey) {
            if (!logic || !logic->isUpdateEnable()) return false;
            pause->onBtnResume();
            return true;
        };
        // An unattended run never stays paused: after a while the pilot closes the settings
        // opened over the overlay, or resumes.
        e.pilot = [pause, settings](ScreenPilot& p) {
            if (!p.waitedOutPause()) return true;
            if (settings && settings->isOpen()) {
                p.press(closeButtonOf(settings->gameObject()));
            } else if (pause->resumeText) {
                p.press(engine::buttonAround(pause->resumeText->gameObject()));
            }
            return true;
        };
        // A classic match, paused from its start: the overlay shows over it once it is built.
        e.open = [logic, pause] {
            GameData::getInstance().setSelectMode(toNumber(GameMode::Classic));
            if (logic) logic->init();
            if (pause) pause->open();
        };
        e.overMenu = true;
        t.push_back(std::move(e));
    }
    // The match itself: Escape pauses it, Enter does nothing there.
    {
        ScreenEntry e;
        e.root = rootOf(refs.gameUI);
        e.isOpen = [logic] { return logic && logic->isUpdateEnable(); };
        e.onKey = [pause](ScreenKey key) {
            if (pause && key == ScreenKey::Back) pause->open();
            return true;
        };
        e.focusable = false;
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.root = rootOf(quitAsk);
        e.onKey =
            backAndEnter([quitAsk] { quitAsk->onBtnNo(); }, [quitAsk] { quitAsk->onBtnYes(); });
        e.putAwayOnMatch = true;
        t.push_back(std::move(e));
    }
    // The new-skin popup closes by its timer only.
    {
        ScreenEntry e;
        e.root = rootOf(screen<SkinGetTip>(refs));
        e.onKey = [](ScreenKey) { return true; };
        e.putAwayOnMatch = true;
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "store";
        e.root = rootOf(store);
        e.onKey = backAndEnter([store] { store->onBtnClose(); }, [store] { store->onBtnAd(); });
        e.putAwayOnMatch = true;
        e.open = [store] { show(store, true); };
        e.overMenu = true;
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "sign-in";
        e.root = rootOf(signIn);
        e.onKey =
            backAndEnter([signIn] { signIn->onBtnClose(); }, [signIn] { signIn->onBtnGet(); });
        // The menu opens the day's sign-in over itself; a player signs in and goes on.
        e.pilot = [signIn](ScreenPilot& p) {
            return signIn->btnGetText &&
                   p.press(engine::buttonAround(signIn->btnGetText->gameObject()));
        };
        e.menuStep = true;
        e.putAwayOnMatch = true;
        e.open = [signIn] { show(signIn, true); };
        t.push_back(std::move(e));
    }
    // Collecting is the only way on, once the countdown has let the button out (Escape does
    // nothing: the gift has no close button). It opens over a result screen's place and is the
    // one to press then.
    {
        ScreenEntry e;
        e.name = "gift";
        e.root = rootOf(gift);
        e.onKey = [gift](ScreenKey key) {
            if (key == ScreenKey::Enter && gift->readyToCollect()) gift->onBtnGet();
            return true;
        };
        e.pilot = [gift](ScreenPilot& p) {
            if (!gift->isUpdate() && gift->btnGet) p.press(engine::buttonAround(*gift->btnGet));
            return true;
        };
        e.afterMatch = true;
        e.open = [gift] {
            if (!gift) return;
            show(gift, true);
            gift->setDiamond(100);
        };
        t.push_back(std::move(e));
    }
    t.push_back(resultScreen(
        "classic-over", classicOver, [classicOver] { classicOver->onBtnClose(); },
        [classicOver] {
            if (!classicOver) return;
            show(classicOver, true);
            handClassicResult(*classicOver, resultFromRecord(GameMode::Classic));
        }));
    t.push_back(resultScreen(
        "clear-over", clearOver, [clearOver] { clearOver->onBtnClose(); },
        [clearOver] {
            if (!clearOver) return;
            show(clearOver, true);
            handClearResult(*clearOver, resultFromRecord(GameMode::Clear));
        }));
    t.push_back(resultScreen(
        "level-over", levelOver, [levelOver] { levelOver->onBtnClose(); },
        [levelOver] {
            if (!levelOver) return;
            show(levelOver, true);
            handLevelResult(*levelOver, resultFromRecord(GameMode::Level));
        }));
    {
        ScreenEntry e;
        e.name = "skins";
        e.root = rootOf(skin);
        e.onKey = backAndEnter([skin] { skin->onBtnClose(); }, [skin] { skin->onKeyEnter(); });
        e.putAwayOnMatch = true;
        e.open = [skin] {
            show(skin, true);
            if (skin) skin->init();
        };
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "levels";
        e.root = rootOf(levelSelect);
        e.onKey = [levelSelect](ScreenKey key) {
            if (key == ScreenKey::Back) {
                levelSelect->onBtnClose();
            } else if (LevelItem* next = levelSelect->nextItem()) {
                next->onBtnClick();
            }
            return true;
        };
        // The first level that can be played.
        e.pilot = [levelSelect](ScreenPilot& p) {
            for (LevelItem* item : levelSelect->items()) {
                if (item && (item->getState() == 1 || item->getState() == 3)) {
                    p.press(engine::buttonIn(item->gameObject()));
                    break;
                }
            }
            return true;
        };
        e.menuStep = true;
        e.putAwayOnMatch = true;
        e.open = [levelSelect] {
            GameData::getInstance().setSelectMode(toNumber(GameMode::Level));
            show(levelSelect, true);
            if (levelSelect) levelSelect->init();
        };
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "mode";
        e.root = rootOf(mode);
        e.onKey = [mode](ScreenKey key) {
            if (key == ScreenKey::Back) {
                mode->onBtnClose();
            } else {
                const int m = mode->getMode();
                mode->onBtnMode(isGameMode(m) ? m : toNumber(GameMode::Classic));
            }
            return true;
        };
        e.pilot = [mode](ScreenPilot& p) {
            if (isAnimating(mode->gameObject(), mode->animator)) return false;
            const GameMode m = toGameMode(p.attractMode);
            const engine::Text* caption = m == GameMode::Classic ? mode->classicText
                                          : m == GameMode::Clear ? mode->survivalText
                                                                 : mode->levelText;
            return caption && p.press(engine::buttonAround(caption->gameObject()));
        };
        e.menuStep = true;
        e.putAwayOnMatch = true;
        e.open = [mode] {
            show(mode, true);
            if (mode) mode->init();
        };
        t.push_back(std::move(e));
    }
    {
        ScreenEntry e;
        e.name = "menu";
        e.root = rootOf(cover);
        e.onKey = [cover, quitAsk](ScreenKey key) {
            if (key == ScreenKey::Back) {
                if (quitAsk) quitAsk->open();
            } else {
                cover->onBtnPlay();
            }
            return true;
        };
        e.pilot = [cover](ScreenPilot& p) {
            if (isAnimating(cover->gameObject(), cover->animator) || !cover->btnPlayText)
                return false;
            return p.press(engine::buttonAround(cover->btnPlayText->gameObject()));
        };
        e.menuStep = true;
        e.putAwayOnMatch = true;
        e.open = [cover] {
            if (cover) cover->init();
        };
        e.overMenu = true;
        t.push_back(std::move(e));
    }
    return t;
}

// The keyboard's mark, on a canvas of its own over every screen (under the frame-rate label).
engine::Image* buildFocusMark(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = scene.createObject("FocusMark", refs.canvas);
    root->addComponent<engine::Canvas>().sortOrder = kFpsSortOrder - 1;
    engine::GameObject* o = scene.createObject("Mark", root);
    auto& mark = o->addComponent<engine::Image>();
    art::apply(mark, art::focusRing(scene.resources()));
    mark.color = kit::kGold;
    mark.raycastTarget = false;
    o->setActive(false);
    return &mark;
}

}  // namespace

// What the program asks for without knowing the screens: a gift kept from a run that closed
// before it was collected opens in the menu's place; an advert over the game pauses a match; the
// frame-rate label shows or hides.
std::vector<ScreenAction> screenActions(const GameSceneRefs& refs) {
    std::vector<ScreenAction> a;
    if (DiamondGift* gift = screen<DiamondGift>(refs)) {
        Cover* cover = screen<Cover>(refs);
        a.push_back({std::string(kActionPendingGift), [gift, cover](int amount) {
                         show(cover, false);
                         show(gift, true);
                         gift->setDiamond(amount);
                     }});
    }
    if (Pause* pause = screen<Pause>(refs)) {
        a.push_back({std::string(kActionAdvertCover),
                     [pause](int covered) { pause->setCovered(covered != 0); }});
    }
    if (FpsLabel* fps = screen<FpsLabel>(refs)) {
        a.push_back({std::string(kActionFpsLabel), [fps](int on) { fps->setVisible(on != 0); }});
    }
    return a;
}

void registerScreens(GameSceneRefs& refs) {
    Cover* cover = screen<Cover>(refs);
    engine::GameObject* front = cover ? cover->gameObject().parent() : nullptr;
    if (!front) return;
    ScreenTable& table = *refs.screens;
    table.entries = screenEntries(refs);
    // Screens the scene does not have are left out.
    std::erase_if(table.entries, [](const ScreenEntry& e) { return !e.root && !e.isOpen; });
    table.actions = screenActions(refs);
    if (auto* keys = front->getComponent<ScreenKeys>()) {
        keys->screens = &table;
        keys->mark = buildFocusMark(front->scene(), refs);
    }
    if (auto* stage = front->getComponent<FrontEndStage>()) stage->screens = &table;
}

const std::vector<std::string>& screenNames() {
    // From the main menu up, as a player meets them.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        const std::vector<ScreenEntry> entries = screenEntries(GameSceneRefs{});
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->name.empty()) n.push_back(it->name);
        }
        return n;
    }();
    return names;
}

bool openScreen(GameSceneRefs& refs, std::string_view name, std::string& error) {
    const ScreenEntry* e = refs.screens ? refs.screens->find(name) : nullptr;
    const auto& names = screenNames();
    if (!e && std::find(names.begin(), names.end(), name) == names.end()) {
        error = "unknown screen '" + std::string(name) + "' (";
        for (size_t i = 0; i < names.size(); ++i)
            error += (i ? ", " : "") + names[i];
        error += ")";
        return false;
    }
    Cover* cover = screen<Cover>(refs);
    SignIn* signIn = screen<SignIn>(refs);
    // A sign-in that the menu finds due would cover the screen asked for.
    if (name != "sign-in" && cover) cover->skipAutoSignInToday();
    if (name != "sign-in" && signIn && signIn->gameObject().activeSelf()) {
        show(signIn, false);
        show(cover, true);
    }
    if (!e) return true;  // a scene without that screen shows what it has
    if (!e->overMenu) {
        show(cover, false);
        show(refs.gameUI, false);
    }
    if (e->open) e->open();
    return true;
}

}  // namespace game

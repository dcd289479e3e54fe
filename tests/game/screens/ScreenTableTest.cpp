/*
 * Checks the table through which screens are found by name, opened and offered the back key, and
 * the pointers by which screens hand over to each other. The tests run on the full scene of the
 * front-end fixture and read it through refs. For the key order, an additional screen is put at
 * the front of the table; it records the keys it hears and can either take them or pass them on.
 * Whether the quit question is open then shows if the key got as far as the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrontEndFixture.h"
#include "game/match/Logic.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/Cover.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/LevelOver.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Loading.h"
#include "game/screens/Mode.h"
#include "game/screens/Pause.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/SignIn.h"
#include "game/screens/Skin.h"
#include "game/screens/SkinGetTip.h"
#include "support/Screens.h"

using testing_support::FrontEndFixture;
using testing_support::screen;

namespace {

// A screen added on top of the table the way a new one is: a root and one entry.
struct Table : FrontEndFixture {
    engine::GameObject* extra = nullptr;
    // One letter for each key the extra screen was offered: B for back, E for another key. It
    // grows even when the key is passed on.
    std::string seen;
    // The answer the extra screen gives for a key: true stops it there, false lets the screens
    // beneath have it. The handler reads it through the fixture on each key, so a test can change
    // it halfway.
    bool takes = true;

    void addExtra() {
        extra = scene.createObject("Extra", refs.canvas);
        game::ScreenEntry e;
        e.name = "extra";
        e.root = extra;
        e.onKey = [this](game::ScreenKey key) {
            seen += key == game::ScreenKey::Back ? "B" : "E";
            return takes;
        };
        e.open = [this] { extra->setActive(true); };
        e.overMenu = true;
        // Goes in at the front because the entries there are asked first. The entry is moved from
        // here, so it has to be complete by this point.
        refs.screens->entries.insert(refs.screens->entries.begin(), std::move(e));
        // Starts closed, so it hears no keys until openScreen() runs its open function.
        extra->setActive(false);
    }
    void back() {
        scene.input().backPressed();
        // The press only takes effect in a frame, so the checks that follow a call see its result.
        frame();
    }
};

}  // namespace

TEST_F(Table, EveryScreenOpenedByNameIsInTheTable) {
    ASSERT_NE(refs.screens, nullptr);
    for (const std::string& name : game::screenNames())
        EXPECT_NE(refs.screens->find(name), nullptr) << name;
    EXPECT_EQ(refs.screens->find("nowhere"), nullptr);
    std::string error;
    EXPECT_FALSE(game::openScreen(refs, "nowhere", error));
    // The message for an unknown name mentions a real screen, so the caller learns what could have
    // been asked for.
    EXPECT_NE(error.find("menu"), std::string::npos) << error;
}

// Each builder links its own screen to the others once all exist; none is left unset.
TEST_F(Table, EveryScreenIsLinkedToTheScreensItHandsOverTo) {
    auto* cover = screen<game::Cover>(refs);
    auto* mode = screen<game::Mode>(refs);
    auto* levels = screen<game::LevelSelect>(refs);
    auto* skin = screen<game::Skin>(refs);
    auto* tip = screen<game::SkinGetTip>(refs);
    auto* signIn = screen<game::SignIn>(refs);
    auto* gift = screen<game::DiamondGift>(refs);
    auto* store = screen<game::DiamondStore>(refs);
    auto* pause = screen<game::Pause>(refs);
    auto* settings = screen<game::SettingsPanel>(refs);
    auto* classic = screen<game::ClassicOver>(refs);
    auto* clear = screen<game::ClearOver>(refs);
    auto* level = screen<game::LevelOver>(refs);
    // Pairs the link a screen holds with the screen found in the scene. The fields have unrelated
    // types, so both sides are kept as plain addresses. A new link between screens needs a row
    // here to be covered.
    const std::vector<std::pair<const void*, const void*>> links{
        {cover->mode, mode},
        {cover->skin, skin},
        {cover->signIn, signIn},
        {cover->diamondStore, store},
        {cover->settings, settings},
        {mode->cover, cover},
        {mode->levelSelect, levels},
        {levels->cover, cover},
        {skin->cover, cover},
        {skin->diamondStore, store},
        {skin->skinGetTip, tip},
        {signIn->cover, cover},
        {gift->cover, cover},
        {gift->levelSelect, levels},
        {pause->cover, cover},
        {pause->levelSelect, levels},
        {pause->settings, settings},
        {classic->card.diamondGift, gift},
        {clear->card.diamondGift, gift},
        {level->card.diamondGift, gift},
        {refs.logic->classicOver, classic},
        {refs.logic->clearOver, clear},
        {refs.logic->levelOver, level},
        {refs.logic->diamondGift, gift},
        {refs.logic->loading, screen<game::Loading>(refs)},
    };
    for (size_t i = 0; i < links.size(); ++i) {
        // Without this check a missing screen and an unset link would both be null and pass as
        // equal.
        EXPECT_NE(links[i].second, nullptr) << "link " << i;
        EXPECT_EQ(links[i].first, links[i].second) << "link " << i;
    }
    // What is not a screen, from the scene's references.
    for (const void* p :
         {static_cast<const void*>(cover->effect), static_cast<const void*>(gift->effect),
          static_cast<const void*>(store->effect), static_cast<const void*>(skin->effect)})
        EXPECT_EQ(p, refs.effect);
    EXPECT_EQ(cover->cityMap, refs.cityPreview);
    // Needed for the same reason: the comparison above would also hold if neither side had been
    // set.
    EXPECT_NE(cover->cityMap, nullptr);
}

TEST_F(Table, AKeyGoesToTheTopMostOpenScreenAndStopsWhereItIsTaken) {
    addExtra();
    back();  // the extra screen is closed: the menu asks before quitting
    // Being first in the table is not enough; a closed screen is skipped, and the key goes on to
    // the menu.
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());
    back();  // the question takes the second back
    EXPECT_FALSE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());

    std::string error;
    ASSERT_TRUE(game::openScreen(refs, "extra", error)) << error;
    back();  // taken by the screen on top: nothing under it hears it
    // The extra screen took the key, so the quit question stays closed even though the menu is
    // still there underneath.
    EXPECT_EQ(seen, "B");
    EXPECT_FALSE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());

    takes = false;  // passed on: the menu under it answers
    back();
    // The extra screen is still asked first, hence the second B, but its false answer sends the
    // key on and the menu opens the quit question.
    EXPECT_EQ(seen, "BB");
    EXPECT_TRUE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());
}

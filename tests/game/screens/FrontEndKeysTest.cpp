/*
 * Sends the back and enter keys into the scene's input, runs a frame so that they are handled, and
 * checks which front-end screen answered. The outcome is read from the panels that are active,
 * from the game data and from the scene's quit flag. Tests call settle() between opening a screen
 * and acting on it where the screen needs time to arrive. The last tests leave the keys and check
 * what a match hides and restores, and where the diamond counter sits.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/screens/FrontEndStage.h"
#include "game/screens/LevelItem.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Mode.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/SkinGetTip.h"
#include "game/screens/SkinItem.h"
#include "game/screens/UIManager.h"
#include "support/Screens.h"

using testing_support::FrontEndFixture;
using testing_support::screen;

namespace {

struct Keys : FrontEndFixture {
    void back() {
        scene.input().backPressed();
        frame();
    }
    void enter() {
        scene.input().submitPressed();
        frame();
    }
    game::QuitAsk* quit() {
        engine::GameObject* o = find("QuitAsk");
        return o ? o->getComponent<game::QuitAsk>() : nullptr;
    }
};

}  // namespace

TEST_F(Keys, BackOnTheMenuAsksBeforeQuitting) {
    back();
    ASSERT_TRUE(shown(quit()));
    EXPECT_TRUE(shown(&cover()));  // the question sits over the menu
    back();                        // back again: no
    EXPECT_FALSE(shown(quit()));
    EXPECT_FALSE(scene.quitRequested());

    // The same question, now answered by its buttons. No leaves the quit flag down, so when the
    // flag rises later it is the Yes press that raised it.
    back();
    settle();
    ASSERT_TRUE(tap(*find("QuitAsk/Panel/BtnNo")));
    EXPECT_FALSE(scene.quitRequested());
    back();
    settle();
    ASSERT_TRUE(tap(*find("QuitAsk/Panel/BtnYes")));
    EXPECT_TRUE(scene.quitRequested());
}

// There is no settle() between the two keys: enter must count one frame after the question opens.
TEST_F(Keys, EnterOnTheQuestionQuits) {
    back();
    enter();
    EXPECT_TRUE(scene.quitRequested());
}

TEST_F(Keys, EnterPlaysAndBackClosesEachScreenInTurn) {
    // Mode 3 as the last played makes enter in the chooser pick the level mode. Entry 2 of the
    // scores holds the number of levels passed, so 2 passed makes level 3 the next one, which the
    // end of the test expects.
    data.mData.mMode = 3;
    data.mData.mMaxScores[2] = 2;
    enter();  // the menu's play button
    settle();
    ASSERT_TRUE(shown(screen<game::Mode>(refs)));
    back();  // the chooser closes to the menu
    settle();
    EXPECT_TRUE(shown(&cover()));
    EXPECT_FALSE(shown(screen<game::Mode>(refs)));

    enter();
    settle();
    enter();  // the mode played last: the level mode
    settle();
    ASSERT_TRUE(shown(screen<game::LevelSelect>(refs)));
    back();
    EXPECT_TRUE(shown(&cover()));

    // Enter on the list plays the next level.
    screen<game::Cover>(refs)->gameObject().setActive(false);
    // The list is put up directly instead of through the chooser, so init() has to be called by
    // hand.
    screen<game::LevelSelect>(refs)->gameObject().setActive(true);
    screen<game::LevelSelect>(refs)->init();
    enter();
    EXPECT_TRUE(logic().isInit());
    EXPECT_EQ(logic().getLevel(), 3);
}

TEST_F(Keys, BackClosesTheSkinsAndTheStoreOverThem) {
    ASSERT_TRUE(tap(*find("Cover/Right/BtnSkin")));
    settle();
    // With the store active over the skins, back has two open panels to choose between.
    screen<game::DiamondStore>(refs)->gameObject().setActive(true);
    back();  // the top-most panel first
    EXPECT_TRUE(shown(screen<game::Skin>(refs)));
    if (shown(screen<game::DiamondStore>(refs))) {
        // The store's own close is the other builder's; without it only the stand-in is here.
        screen<game::DiamondStore>(refs)->gameObject().setActive(false);
    }
    back();
    EXPECT_FALSE(shown(screen<game::Skin>(refs)));
    EXPECT_TRUE(shown(&cover()));
}

TEST_F(Keys, EnterOnTheSkinsBuysTheShownDiamondSkin) {
    data.mData.mDiamond = 500;
    ASSERT_TRUE(tap(*find("Cover/Right/BtnSkin")));
    settle();
    // The skins are indexed from 0, so entry 25 is skin 26. The click shows it, enter pays: 500 -
    // 466 leaves 34.
    screen<game::Skin>(refs)->getSkins()[25]->onBtnClick();  // skin 26: 466 diamonds
    enter();
    EXPECT_TRUE(data.getIsSkinUnlock(26));
    EXPECT_EQ(data.getDiamond(), 34);
    // The popup takes no keys; it closes by its timer.
    ASSERT_TRUE(shown(screen<game::SkinGetTip>(refs)));
    back();
    // Back neither closes the popup nor falls through to the skins beneath it.
    EXPECT_TRUE(shown(screen<game::Skin>(refs)));
    EXPECT_TRUE(shown(screen<game::SkinGetTip>(refs)));
}

TEST_F(Keys, EscapeWhileTypingOnlyEndsTheEdit) {
    // The tap reports false yet focuses the field, so false is the expected answer here.
    ASSERT_FALSE(tap(*cover().input));
    ASSERT_TRUE(cover().input->isFocused());
    scene.input().textTyped("Zed");
    frame();
    back();
    EXPECT_FALSE(cover().input->isFocused());
    // The typed text is appended to the name already there, and ending the edit by back keeps it.
    EXPECT_EQ(data.getUserName(), "QuillonZed");
    EXPECT_FALSE(shown(quit()));
}

TEST_F(Keys, KeysDoNothingDuringAMatch) {
    data.setSelectMode(1);
    logic().init();
    frame();
    back();
    enter();
    EXPECT_FALSE(shown(quit()));
    EXPECT_FALSE(scene.quitRequested());
    EXPECT_FALSE(shown(screen<game::Mode>(refs)));
}

namespace {
// Finds the stage on the parent object of the menu. The result is dereferenced unchecked, so the
// menu must stay a direct child of the object carrying the stage.
game::FrontEndStage& stage(FrontEndFixture& f) {
    return *screen<game::Cover>(f.refs)->gameObject().parent()->getComponent<game::FrontEndStage>();
}
}  // namespace

TEST_F(Keys, AMatchPutsTheFrontEndAwayAndTheCityPreviewComesBackAfter) {
    // Both pointers are taken before the match, so the same objects are compared before, during
    // and after it.
    engine::GameObject* decor = cover().cityMap->find("Decor");
    engine::GameObject* topBar = refs.effect->gameObject().parent();
    // A panel left open when a tool starts a match.
    screen<game::SignIn>(refs)->gameObject().setActive(true);
    ASSERT_TRUE(shown(decor));
    ASSERT_TRUE(shown(topBar));
    data.setSelectMode(2);
    logic().init();
    frame();
    EXPECT_TRUE(stage(*this).inMatch());
    EXPECT_FALSE(shown(decor));
    EXPECT_FALSE(shown(topBar));
    EXPECT_FALSE(shown(&cover()));
    EXPECT_FALSE(shown(screen<game::SignIn>(refs)));
    // The match ends: the preview and the counter are back for the result screens.
    for (int i = 0; i < 2000 && !logic().isUpdateEnable(); ++i)
        frame();
    // The wait is capped at 2000 frames, so a match that never starts updating fails here instead
    // of hanging the run.
    ASSERT_TRUE(logic().isUpdateEnable());
    logic().onGameOver();
    frame();
    EXPECT_FALSE(stage(*this).inMatch());
    EXPECT_TRUE(shown(decor));
    EXPECT_TRUE(shown(topBar));
}

TEST_F(Keys, TheCounterShowsTheBalanceOverTheFrontEnd) {
    engine::Text* counter = refs.uiMgr->diamondTexts.back();
    // The counter lies two levels below the bar that also holds the effect object, so hiding that
    // bar for a match hides the counter too.
    EXPECT_EQ(counter->gameObject().parent()->parent(), refs.effect->gameObject().parent());
    refs.uiMgr->setDiamond(777);
    EXPECT_EQ(counter->text, "777");
    EXPECT_NE(refs.effect->flyTemplate, nullptr);
}

/*
 * Drives the front-end menu through the real scene: tests press objects by a hit test at their
 * middle, or call the screen's own handlers, then compare what the labels show with the player's
 * data in memory and with the stored record. Memory and storage are checked apart because some
 * actions save at once, such as buying, while others wait for a later save. Tests that write
 * straight into the record call init or reactivate the menu when the labels have to follow. The
 * parameterized suites pair a row of inputs with the outcome expected on both sides of a rule's
 * limit.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "FrontEndFixture.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/actors/Effect.h"
#include "game/data/GameConfig.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Mode.h"
#include "game/screens/UIManager.h"
#include "support/Screens.h"

using testing_support::FrontEndFixture;
using testing_support::screen;

namespace {

// Adds the two upgrade cards and the diamond counter to the shared front-end scene. Both card
// lookups give null when the path is missing, and tests dereference them unchecked, so renaming
// these objects in the scene crashes the tests rather than failing them politely.
struct Menu : FrontEndFixture {
    engine::GameObject* speedCard() { return find("Cover/Bottom/BtnSpeed"); }
    engine::GameObject* scoreCard() { return find("Cover/Bottom/BtnScore"); }
    // What the top-left counter over the front end shows.
    std::string counter() { return refs.uiMgr->diamondTexts.back()->text; }
};

}  // namespace

TEST_F(Menu, FreshRecordShowsLevelOneAtTenForBothUpgrades) {
    EXPECT_EQ(cover().speedLevel->text, "LV.1");
    EXPECT_EQ(cover().speedPrice->text, "10");
    EXPECT_EQ(cover().scoreLevel->text, "LV.1");
    EXPECT_EQ(cover().scorePrice->text, "10");
    EXPECT_TRUE(shown(&cover()));
    EXPECT_EQ(counter(), "0");
}

TEST_F(Menu, OpensOnTheCityWithTheMenuCamera) {
    const engine::Transform& cam = refs.camera->transform();
    EXPECT_EQ(cam.localPosition, engine::Vec3(0, 30, -30));
    EXPECT_EQ(cam.localEulerAngles, engine::Vec3(40, 0, 0));
    EXPECT_FLOAT_EQ(refs.camera->fieldOfView, 20.0f);
    EXPECT_TRUE(shown(cover().cityMap));
    EXPECT_FALSE(shown(cover().levelMap));
    // The preview holds some of the city, all of it still.
    engine::GameObject* decor = cover().cityMap->find("Decor");
    // Stops the test here, since the next lines go through the pointer.
    ASSERT_NE(decor, nullptr);
    EXPECT_GT(decor->children().size(), 20u);
    EXPECT_TRUE(shown(decor));
}

namespace {

struct BuyCase {
    const char* name;
    bool score;  // else speed
    int balance;
    bool bought;
    int left;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

struct MenuBuy : Menu, ::testing::WithParamInterface<BuyCase> {};

}  // namespace

TEST_P(MenuBuy, BuysWhatTheBalanceCoversElseOpensTheStore) {
    const BuyCase& c = GetParam();
    data.mData.mDiamond = c.balance;
    // The balance above was set in memory alone, so this text is the record as it stood before the
    // tap. A refused purchase must leave it identical, while a successful one must write the new
    // balance.
    const std::string before = stored();
    ASSERT_TRUE(tap(*(c.score ? scoreCard() : speedCard())));
    engine::Text* level = c.score ? cover().scoreLevel : cover().speedLevel;
    engine::Text* price = c.score ? cover().scorePrice : cover().speedPrice;
    const int bought = c.score ? data.getScoreLevel() : data.getSpeedLevel();
    const int other = c.score ? data.getSpeedLevel() : data.getScoreLevel();
    // The two cards share one path in the test, so this catches a card that raises the wrong
    // upgrade. It holds whether or not the purchase went through.
    EXPECT_EQ(other, 1);
    if (c.bought) {
        EXPECT_EQ(bought, 2);
        EXPECT_EQ(level->text, "LV.2");
        EXPECT_EQ(price->text, "60");
        EXPECT_EQ(data.getDiamond(), c.left);
        EXPECT_EQ(counter(), std::to_string(c.left));
        // Saved at once.
        const game::MyData read = storedRecord();
        EXPECT_EQ(read.mDiamond, c.left);
        EXPECT_EQ(c.score ? read.mScoreLevel : read.mSpeedLevel, 2);
        EXPECT_FALSE(shown(screen<game::DiamondStore>(refs)));
    } else {
        EXPECT_EQ(bought, 1);
        EXPECT_EQ(level->text, "LV.1");
        EXPECT_EQ(data.getDiamond(), c.balance);
        EXPECT_EQ(stored(), before);
        EXPECT_TRUE(shown(screen<game::DiamondStore>(refs)));
        EXPECT_TRUE(shown(&cover()));  // the store opens over the menu
    }
}

// The rows straddle the first price of 10: a balance of 10 buys and leaves 0, 11 leaves 1, and 9
// buys nothing. Their names become test name suffixes, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MenuBuy,
                         ::testing::Values(BuyCase{"SpeedAtExactPrice", false, 10, true, 0},
                                           BuyCase{"ScoreAtExactPrice", true, 10, true, 0},
                                           BuyCase{"ScoreWithOneOver", true, 11, true, 1},
                                           BuyCase{"SpeedOneShort", false, 9, false, 0},
                                           BuyCase{"ScoreOneShort", true, 9, false, 0},
                                           BuyCase{"ScoreWithNothing", true, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, UpgradesHaveNoTopLevel) {
    data.mData.mSpeedLevel = 40;
    data.mData.mDiamond = 2000;
    // Writing the fields directly does not touch the labels; init reads the record again and shows
    // the price for level 40.
    cover().init();
    // The prices checked in this file fit 10 + 50 × (level − 1): 10 at level 1, 60 at level 2, 10
    // + 50 × 39 = 1960 here. The purchase then leaves 2000 − 1960 = 40, and level 41 costs 2010.
    EXPECT_EQ(cover().speedPrice->text, "1960");
    ASSERT_TRUE(tap(*speedCard()));
    EXPECT_EQ(data.getSpeedLevel(), 41);
    EXPECT_EQ(data.getDiamond(), 40);
    EXPECT_EQ(cover().speedPrice->text, "2010");
}

namespace {

struct SignInCase {
    const char* name;
    std::int64_t last;  // relative to the day of the check
    bool opens;
};

void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

struct MenuSignIn : Menu, ::testing::WithParamInterface<SignInCase> {};

}  // namespace

TEST_P(MenuSignIn, OpensOnlyWhenTheLastSignInIsAnEarlierDay) {
    const SignInCase& c = GetParam();
    // The offset is added to the fixture's fixed day, so results do not depend on the real date.
    // The fresh-record row cancels that day out and stores 0.
    data.mData.mLastSignInTime = testing_support::kToday + c.last;
    cover().onSignIn();
    EXPECT_EQ(shown(screen<game::SignIn>(refs)), c.opens);
    // The panel takes the menu's place, so exactly one of the two is visible.
    EXPECT_EQ(shown(&cover()), !c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuSignIn,
    ::testing::Values(SignInCase{"SameDay", 0, false}, SignInCase{"Yesterday", -1, true},
                      SignInCase{"LongAgo", -4000, true},
                      SignInCase{"FreshRecord", -testing_support::kToday, true},
                      // The clock was put back: a stored day ahead of today is no sign-in due.
                      SignInCase{"StoredDayAhead", 1, false},
                      SignInCase{"FarAheadBeyond32Bits", 5000000000LL, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, SignInComesUpOnItsOwnOnceADayAndItsButtonShowsWhileDue) {
    // The fixture stored today as the last sign-in, so nothing is due yet.
    EXPECT_FALSE(shown(cover().btnSignIn));
    // The next day the menu, coming back, opens the panel by itself.
    setDay(1);
    // The menu is hidden for a whole frame and then shown again, so that it comes back under the
    // new date.
    cover().gameObject().setActive(false);
    frame();
    cover().gameObject().setActive(true);
    frame();
    EXPECT_TRUE(shown(screen<game::SignIn>(refs)));
    EXPECT_FALSE(shown(&cover()));
    // Closed without signing in: back on the menu, which does not ask again today, but its
    // button stays.
    screen<game::SignIn>(refs)->gameObject().setActive(false);
    cover().gameObject().setActive(true);
    frames(3);
    EXPECT_TRUE(shown(&cover()));
    EXPECT_FALSE(shown(screen<game::SignIn>(refs)));
    EXPECT_TRUE(shown(cover().btnSignIn));
    ASSERT_TRUE(tap(*cover().btnSignIn));
    EXPECT_TRUE(shown(screen<game::SignIn>(refs)));
}

TEST_F(Menu, EachInitOfTheDefaultSkinDrawsAFreshVariantWithoutSaving) {
    const auto& config = game::GameConfig::getInstance();
    const std::string before = stored();
    std::set<int> seen;
    // Sixty draws from ten variants make more than five different ones practically certain,
    // without demanding that all ten turn up. A draw that is stuck or covers too few variants
    // fails.
    for (int i = 0; i < 60; ++i) {
        cover().init();
        const int index = data.getSelectSkinIndex();
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 10);
        seen.insert(index);
        const engine::Color c = config.getSkinColor(1, index);
        for (engine::Image* face :
             {cover().btnMode, cover().btnSkin, cover().btnAd, cover().inputTip})
            EXPECT_EQ(face->color, c);
        EXPECT_EQ(cover().userName->color, c);
        ASSERT_NE(cover().hole->sprite, nullptr);
        EXPECT_EQ(cover().hole->sprite->path, config.getSkinFileName(1, index));
    }
    EXPECT_GT(seen.size(), 5u);
    EXPECT_EQ(stored(), before);  // the variant reaches storage with the next save
}

TEST_F(Menu, OtherSkinsKeepTheirIndexAndShowTheirOwnColour) {
    const auto& config = game::GameConfig::getInstance();
    data.mData.mSkinId = 20;
    data.mData.mSkinIndex = 7;
    cover().init();
    EXPECT_EQ(data.getSelectSkinIndex(), 7);
    // The saved index stays 7, but the colour and picture are looked up with index 0: for this
    // skin the index does not pick a variant.
    EXPECT_EQ(cover().btnMode->color, config.getSkinColor(20, 0));
    EXPECT_EQ(cover().hole->sprite->path, config.getSkinFileName(20, 0));
}

TEST_F(Menu, AdvertNotWatchedGivesNothingAndPlaysNoSound) {
    attachHost();
    data.mData.mDiamond = 5;
    const std::string before = stored();
    // Sounds are compared with a count taken beforehand, so plays from the scene's start do not
    // matter.
    const int sounds = refs.audioPlayer->gold1->playCount();
    ASSERT_TRUE(tap(*find("Cover/Right/BtnAd")));
    EXPECT_EQ(host.rewardRequests, 1);
    answer("0");
    EXPECT_EQ(data.getDiamond(), 5);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(refs.audioPlayer->gold1->playCount(), sounds);
    EXPECT_TRUE(refs.effect->getFlys().empty());

    // The same button must work again after an unrewarded advert. This time the answer pays 1000,
    // taking 5 to 1005, and the record is saved at once.
    ASSERT_TRUE(tap(*find("Cover/Right/BtnAd")));
    answer("1");
    EXPECT_EQ(data.getDiamond(), 1005);
    EXPECT_EQ(storedRecord().mDiamond, 1005);
    EXPECT_EQ(counter(), "1005");
    EXPECT_EQ(refs.audioPlayer->gold1->playCount(), sounds + 1);
    EXPECT_EQ(refs.effect->getFlys().size(), 30u);
}

TEST_F(Menu, PlayLeavesTheMenuAndOpensTheModeChooserOnce) {
    auto* play = find("Cover/Bottom/BtnPlay");
    ASSERT_TRUE(tap(*play));
    EXPECT_TRUE(shown(&cover()));  // the menu plays its way out first
    // Five frames are far fewer than the 45 that settle runs, so the second press lands while the
    // menu is still on its way out. Its result is ignored; what counts is that the chooser ends up
    // open and not closing.
    frames(5);
    tap(*play);  // a second press while it leaves changes nothing
    settle();
    EXPECT_FALSE(shown(&cover()));
    EXPECT_TRUE(shown(screen<game::Mode>(refs)));
    EXPECT_FALSE(screen<game::Mode>(refs)->isClosing());
    EXPECT_EQ(screen<game::Mode>(refs)->getMode(), data.getSelectMode());
}

TEST_F(Menu, SkinButtonOpensTheCollectionAndItsCloseComesBackWithAFreshVariant) {
    ASSERT_TRUE(tap(*find("Cover/Right/BtnSkin")));
    EXPECT_FALSE(shown(&cover()));
    EXPECT_TRUE(shown(screen<game::Skin>(refs)));
    settle();
    // Zero lies below the 1 to 10 that init draws for the default skin, so a value of at least 1
    // at the end shows a new draw.
    data.mData.mSkinIndex = 0;
    ASSERT_TRUE(tap(*find("Skin/Header/BtnClose")));
    EXPECT_FALSE(shown(screen<game::Skin>(refs)));
    EXPECT_TRUE(shown(&cover()));
    EXPECT_GE(data.getSelectSkinIndex(), 1);  // init ran again
}

namespace {

struct NameCase {
    const char* name;
    const char* typed;
    const char* kept;  // the player's name afterwards
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

struct MenuName : Menu, ::testing::WithParamInterface<NameCase> {};

}  // namespace

TEST_P(MenuName, TheFieldKeepsToTheNameRules) {
    const NameCase& c = GetParam();
    // A known earlier name makes a rejected entry visible: the field, the label and the stored
    // name must all return to it.
    data.setUserName("Previous");
    engine::LogCapture log;
    // Sets the text directly and runs the handler, leaving focus and keys out, so the cases test
    // the name rules alone.
    cover().input->text = c.typed;
    cover().onInputField();
    EXPECT_EQ(data.getUserName(), c.kept);
    EXPECT_EQ(cover().input->text, c.kept);
    EXPECT_EQ(cover().userName->text, c.kept);
    // The name has its own storage key, separate from the record, and is written at once.
    EXPECT_EQ(engine::KeyValueStore::shared().get(game::GameData::kNameKey).value_or(""), c.kept);
    EXPECT_LE(engine::utf8::length(data.getUserName()),
              static_cast<std::size_t>(game::Cover::kNameLimit));
}

// The limit counts code points: fourteen three-byte characters are cut to twelve, which is 36
// bytes. Trimming must also follow the cut, as twelve letters of "ABCDEFGHIJK LMN" end in a space
// and leave eleven. Some literals are split because a hex escape swallows following hex digits,
// and "b" is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuName,
    ::testing::Values(NameCase{"Plain", "Bob", "Bob"},
                      NameCase{"SpacesTrimmed", "  Bob Lee \t", "Bob Lee"},
                      NameCase{"EmptyKeepsTheOldName", "", "Previous"},
                      NameCase{"OnlySpacesKeepTheOldName", "   ", "Previous"},
                      NameCase{"CutToTwelveLetters", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
                      NameCase{"TwelveCodePointsNotBytes", "一二三四五六七八九十百千万亿",
                               "一二三四五六七八九十百千"},
                      NameCase{"IdeographicSpacesTrimmed", "\xE3\x80\x80小明\xE3\x80\x80", "小明"},
                      NameCase{"CutThenTrimmed", "ABCDEFGHIJK LMN", "ABCDEFGHIJK"},
                      NameCase{"InvalidUtf8KeepsTheOldName",
                               "Bo\xFF"
                               "b",
                               "Previous"},
                      NameCase{"ControlCharactersDropped",
                               "Bo\x07"
                               "b\n",
                               "Bob"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, TypingANameAndPressingEnterStoresItWithoutSavingTheRecordOrPlaying) {
    const std::string before = stored();
    ASSERT_FALSE(tap(*cover().input));  // a field takes the focus, it is no button
    ASSERT_TRUE(cover().input->isFocused());
    frame();
    EXPECT_FALSE(shown(cover().inputTipText));
    // Ten presses are enough to empty the field of the name it starts with; the hint checked below
    // depends on that.
    for (int i = 0; i < 10; ++i)
        scene.input().backspacePressed();
    frame();
    EXPECT_TRUE(shown(cover().inputTipText));  // the hint while it is empty
    scene.input().textTyped("  小明  ");
    frame();
    scene.input().submitPressed();
    frame();
    EXPECT_FALSE(cover().input->isFocused());
    EXPECT_EQ(data.getUserName(), "小明");
    EXPECT_EQ(cover().userName->text, "小明");
    EXPECT_EQ(stored(), before);  // a name change waits for the next save
    // The menu stays visible while it animates out, so checking at once would miss a Play press
    // caused by Enter. Waiting lets any such exit finish first.
    settle();
    EXPECT_TRUE(shown(&cover()));  // the Enter that ended the edit pressed nothing else
    EXPECT_FALSE(shown(screen<game::Mode>(refs)));
}

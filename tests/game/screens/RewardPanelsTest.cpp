/*
 * Drives the sign-in panel and the free-diamond store with taps, frames and answers given in the
 * host's place, then checks what changed. Tests open a panel through openSignIn() or openStore(),
 * tap a button found by its path inside the panel, and read the live record in data next to the
 * saved one from stored(). Comparing the two tells a change in memory from a saved one: signing in
 * alters only the live record, while a watched advert pays and saves at once. The record has to be
 * set up before the panel opens, because the panel shows it on opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/Format.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/data/TextCfg.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/SignIn.h"
#include "game/screens/UIManager.h"
#include "support/Screens.h"

using screens_testing::AdvertHost;
using screens_testing::PanelFixture;
using testing_support::screen;

namespace {

struct Panels : PanelFixture {
    game::SignIn& signIn() { return *screen<game::SignIn>(refs); }
    game::DiamondStore& store() { return *screen<game::DiamondStore>(refs); }
    engine::Text* counter = nullptr;

    void SetUp() override {
        // The base SetUp has to run first: the counter hangs under refs.canvas and is registered
        // with refs.uiMgr. The new text starts empty, so an empty counter later means that no
        // balance was ever pushed to it.
        PanelFixture::SetUp();
        counter = &scene.createObject("Counter", refs.canvas)->addComponent<engine::Text>();
        refs.uiMgr->diamondTexts.push_back(counter);
    }
    // The menu's sign-in check found today's sign-in due and opened the panel.
    void openSignIn(int count, std::int64_t lastDay) {
        // Written straight into the fields, so a test can also start from counts outside the week,
        // such as 13 or -2. Both are set before the panel becomes active, and the frame afterwards
        // lets it fill its texts and cells.
        data.mData.mSignInCount = count;
        data.mData.mLastSignInTime = lastDay;
        screen<game::Cover>(refs)->gameObject().setActive(false);
        signIn().gameObject().setActive(true);
        frame();
    }
    void openStore() {
        store().gameObject().setActive(true);
        frame();
    }
};

struct CountCase {
    int before;
    int after;
};
struct SignInCount : Panels, ::testing::WithParamInterface<CountCase> {};

}  // namespace

// A week of sign-ins counts 1 to 6 and then starts over at 0.
TEST_P(SignInCount, SigningInCountsOnAndRecordsTodayWithoutPayingOrSaving) {
    const CountCase& c = GetParam();
    data.mData.mDiamond = 70;
    openSignIn(c.before, kToday - 1);
    // Saves the state from before the tap. If signing in saved as well, stored() below would show
    // today's date instead of yesterday's.
    ASSERT_TRUE(data.saveData());
    ASSERT_TRUE(tap(part(signIn(), "Content/BtnGet")));
    EXPECT_EQ(data.getSignInCount(), c.after);
    EXPECT_EQ(data.getSignInTime(), kToday);
    EXPECT_EQ(data.getDiamond(), 70) << "the sign-in pays nothing";
    EXPECT_FALSE(shown(&signIn()));
    EXPECT_TRUE(shown(screen<game::Cover>(refs)));
    // Stored with the next save, not now.
    const game::MyData s = stored();
    // Read back, a stored count outside the week is held to 0..6.
    EXPECT_EQ(s.mSignInCount, std::clamp(c.before, 0, game::kMaxSignInCount));
    EXPECT_EQ(s.mLastSignInTime, kToday - 1);
}

INSTANTIATE_TEST_SUITE_P(Week, SignInCount,
                         ::testing::Values(CountCase{0, 1}, CountCase{1, 2}, CountCase{5, 6},
                                           CountCase{6, 0}, CountCase{13, 0}, CountCase{-2, 6}));

TEST_F(Panels, ClosingTheSignInLeavesItDue) {
    openSignIn(2, kToday - 3);
    ASSERT_TRUE(tap(part(signIn(), "Content/BtnClose")));
    EXPECT_FALSE(shown(&signIn()));
    EXPECT_TRUE(shown(screen<game::Cover>(refs)));
    EXPECT_EQ(data.getSignInCount(), 2);
    EXPECT_EQ(data.getSignInTime(), kToday - 3);
    // Due means that the last sign-in lies before today's timestamp. Closing leaves it three days
    // back, so the condition still holds.
    EXPECT_LT(data.getSignInTime(), game::Tools::getInstance().getTimestampForDate())
        << "the menu's next check opens the panel again";
}

// Collected days are checked and the next one is today's; the cells follow the record each
// time the panel opens.
TEST_F(Panels, SignInCellsShowTheWeekSoFar) {
    const auto& text = game::TextCfg::getInstance();
    openSignIn(3, kToday - 1);
    EXPECT_EQ(signIn().title->text, text.signIn_title);
    EXPECT_EQ(signIn().btnGetText->text, text.signIn_btnGet);
    // With a count of 3, cells 0 to 2 are checked and cell 3 is today's. Labels count from one, so
    // cell 3 reads as day 4.
    for (int i = 0; i < 7; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(signIn().dayLabels[k]->text, engine::format(text.signIn_day, i + 1));
        EXPECT_EQ(signIn().dayMarks[k]->activeSelf(), i < 3);
        EXPECT_EQ(signIn().dayToday[k]->activeSelf(), i == 3);
    }
    ASSERT_TRUE(tap(part(signIn(), "Content/BtnGet")));
    frame();
    // The clock stays where it is; moving the last sign-in back to yesterday makes the panel due
    // again. The count is now 4, so the check reaches cell 3 and today moves on to cell 4.
    openSignIn(data.getSignInCount(), kToday - 1);  // the next day
    EXPECT_TRUE(signIn().dayMarks[3]->activeSelf());
    EXPECT_TRUE(signIn().dayToday[4]->activeSelf());
    EXPECT_FALSE(signIn().dayToday[3]->activeSelf());
}

// Nothing behind the panel takes a tap that misses its buttons.
TEST_F(Panels, SignInCoversTheMenu) {
    openSignIn(0, 0);
    // A point away from the buttons. The hit has to land inside the panel yet carry no button,
    // which is what keeps the tap from reaching the menu.
    const engine::UiHit hit = scene.ui().hitTest({30, 30});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.object->isDescendantOf(signIn().gameObject()));
    EXPECT_EQ(hit.button, nullptr);
}

// --- Free diamonds ---

TEST_F(Panels, StoreCaptionsNameTheReward) {
    const auto& text = game::TextCfg::getInstance();
    openStore();
    EXPECT_EQ(store().title->text, text.store_title);
    EXPECT_EQ(store().desc->text, engine::format(text.store_desc, 1000));
    // The comparison above would also pass if the caption had no place for the number, since both
    // sides would lack it. This makes sure the amount is really in the text.
    EXPECT_NE(store().desc->text.find("1000"), std::string::npos);
    EXPECT_EQ(store().btnAdText->text, text.store_btnAd);
}

TEST_F(Panels, AWatchedAdvertPaysTheVideoRewardOnce) {
    data.mData.mDiamond = 20;
    openStore();
    const int sounds = gold1();
    ASSERT_TRUE(tap(part(store(), "Content/BtnAd")));
    EXPECT_EQ(host.calls, (std::vector<AdvertHost::Call>{{"playAds_reward", {2, 0}}}));
    EXPECT_TRUE(shown(&store())) << "nothing before the host answers";
    EXPECT_EQ(data.getDiamond(), 20);

    // "1" stands for an advert watched to the end. The balance goes from 20 to 20 + 1000 = 1020,
    // and the literal check below pins the configured reward as well as the sum.
    answer("1");
    const int paid = 20 + game::GameConfig::getInstance().getVideoReward();
    EXPECT_EQ(paid, 1020);
    EXPECT_FALSE(shown(&store()));
    EXPECT_EQ(data.getDiamond(), paid);
    EXPECT_EQ(stored().mDiamond, paid);
    EXPECT_EQ(counter->text, std::to_string(paid));
    EXPECT_EQ(flying(), 30u);
    EXPECT_EQ(gold1(), sounds) << "this panel plays no coin sound";

    // No tap came before this second answer, so there is no open request for it to pay.
    answer("1");
    EXPECT_EQ(data.getDiamond(), paid) << "one answer, one reward";
}

TEST_F(Panels, AnAdvertNotWatchedToTheEndPaysNothing) {
    data.mData.mDiamond = 20;
    openStore();
    ASSERT_TRUE(tap(part(store(), "Content/BtnAd")));
    answer("0");
    EXPECT_TRUE(shown(&store()));
    EXPECT_EQ(data.getDiamond(), 20);
    // The 20 diamonds were only ever set in memory, so a stored balance of 0 shows that the failed
    // advert triggered no save.
    EXPECT_EQ(stored().mDiamond, 0) << "nothing was saved";
    EXPECT_EQ(flying(), 0u);
    EXPECT_EQ(counter->text, "");

    // The panel stays up for another try.
    ASSERT_TRUE(tap(part(store(), "Content/BtnAd")));
    answer("1");
    EXPECT_EQ(data.getDiamond(), 1020);
}

TEST_F(Panels, StoreCloseButtonOnlyCloses) {
    data.mData.mDiamond = 20;
    openStore();
    ASSERT_TRUE(tap(part(store(), "Content/BtnClose")));
    EXPECT_FALSE(shown(&store()));
    EXPECT_EQ(data.getDiamond(), 20);
    EXPECT_TRUE(host.calls.empty());
}

// Five degrees a frame, however long the frame.
TEST_F(Panels, StoreGlowTurnsAFixedStepPerFrame) {
    openStore();
    // openStore() has already run a frame, so the glow may have turned by now; the checks measure
    // from this angle and not from zero.
    const float z0 = store().iconLight->transform().localEulerAngles.z;
    frame(0.01f);
    frame(0.3f);
    frame(1.0f / 60.0f);
    const float turned = store().iconLight->transform().localEulerAngles.z - z0;
    // Three frames of very different length give 3 * 5 = 15 degrees. Adding 360 before fmod keeps
    // the result positive when the angle has wrapped between the two readings.
    EXPECT_FLOAT_EQ(std::fmod(turned + 360.0f, 360.0f), 15.0f);
    frames(200);
    const float z = store().iconLight->transform().localEulerAngles.z;
    // 203 frames make 1015 degrees, which is two full turns and 295 degrees.
    EXPECT_FLOAT_EQ(std::fmod(z - z0 + 3600.0f, 360.0f), std::fmod(203.0f * 5.0f, 360.0f));
    EXPECT_LT(std::abs(z), 360.0f) << "kept within one turn";
}

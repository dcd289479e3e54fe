#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "game/scene/ScreenOpener.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/ScreenTable.h"
#include "support/Screens.h"

using testing_support::FrontEndFixture;
using testing_support::screen;

namespace {

// A screen added on top of the table the way a new one is: a root and one entry.
struct Table : FrontEndFixture {
    engine::GameObject* extra = nullptr;
    std::string seen;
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
        refs.screens->entries.insert(refs.screens->entries.begin(), std::move(e));
        extra->setActive(false);
    }
    void back() {
        scene.input().backPressed();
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
    EXPECT_NE(error.find("menu"), std::string::npos) << error;
}

TEST_F(Table, AKeyGoesToTheTopMostOpenScreenAndStopsWhereItIsTaken) {
    addExtra();
    back();  // the extra screen is closed: the menu asks before quitting
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());
    back();  // the question takes the second back
    EXPECT_FALSE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());

    std::string error;
    ASSERT_TRUE(game::openScreen(refs, "extra", error)) << error;
    back();  // taken by the screen on top: nothing under it hears it
    EXPECT_EQ(seen, "B");
    EXPECT_FALSE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());

    takes = false;  // passed on: the menu under it answers
    back();
    EXPECT_EQ(seen, "BB");
    EXPECT_TRUE(screen<game::QuitAsk>(refs)->gameObject().activeSelf());
}

/*
 * Checks a registry that finds parts by type. add() records a part and, if given, a step; link()
 * later runs the steps, in which fill() sets pointers to other parts. Because the pointers wait
 * for link(), two parts can refer to each other whichever is added first. A type that was not
 * added leaves its pointer null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Wiring.h"

using engine::Wiring;

namespace {

struct Chooser;
struct Menu {
    Chooser* chooser = nullptr;
};
struct Chooser {
    Menu* menu = nullptr;
    int* number = nullptr;
};
struct BigMenu : Menu {};

}  // namespace

TEST(Wiring, PartsMadeInAnyOrderFindEachOtherOnceLinked) {
    Wiring w;
    Menu menu;
    Chooser chooser;
    std::string order;
    w.add(menu, [&](const Wiring& all) {
        order += "m";
        all.fill(menu.chooser);  // added after this part
    });
    w.add(chooser, [&](const Wiring& all) {
        order += "c";
        all.fill(chooser.menu, chooser.number);
    });
    EXPECT_EQ(menu.chooser, nullptr) << "nothing is set before link()";
    w.link();
    EXPECT_EQ(order, "mc");
    EXPECT_EQ(menu.chooser, &chooser);
    EXPECT_EQ(chooser.menu, &menu);
    EXPECT_EQ(chooser.number, nullptr) << "a type nobody added";

    w.link();  // the steps ran once
    EXPECT_EQ(order, "mc");
}

TEST(Wiring, APartIsFoundByItsExactTypeAndTheFirstOneWins) {
    Wiring w;
    BigMenu big;
    Menu first;
    Menu second;
    w.add(big);
    EXPECT_EQ(w.get<Menu>(), nullptr) << "a derived part is not its base";
    EXPECT_EQ(w.get<BigMenu>(), &big);
    w.add(first);
    w.add(second);
    EXPECT_EQ(w.get<Menu>(), &first);
}

TEST(Wiring, AStepAddedWhileLinkingWaitsForTheNextLink) {
    Wiring w;
    Menu menu;
    Chooser chooser;
    int runs = 0;
    // This step calls add() on the registry whose link() is running it. The new part can be found
    // at once, but its step must not join the current round, so chooser.menu stays null until the
    // second link().
    w.add(menu, [&](const Wiring&) {
        ++runs;
        w.add(chooser, [&](const Wiring& all) { all.fill(chooser.menu); });
    });
    w.link();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(chooser.menu, nullptr);
    EXPECT_EQ(w.get<Chooser>(), &chooser) << "the part itself is there at once";
    w.link();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(chooser.menu, &menu);
}

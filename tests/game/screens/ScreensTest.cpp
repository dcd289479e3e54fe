#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/TextCfg.h"
#include "game/screens/Loading.h"
#include "game/screens/TextColor.h"
#include "game/screens/UIManager.h"

using namespace engine;

namespace {

struct Screens : ::testing::Test {
    Scene scene;
    void SetUp() override {
        // The store is emptied before the data is reset and loaded again, so nothing saved by an
        // earlier test comes back in.
        KeyValueStore::resetSharedInMemory();
        game::GameData::getInstance().reset();
        game::GameData::getInstance().initData();
    }
    // Builds a loading screen with all its parts linked, since nothing else fills these fields
    // here. The caller gets a reference to a component that the scene owns.
    game::Loading& loading() {
        GameObject* o = scene.createObject("Loading");
        auto& l = o->addComponent<game::Loading>();
        l.bar = &scene.createObject("Bar", o)->addComponent<Bar>();
        l.text = &scene.createObject("Text", o)->addComponent<Text>();
        l.modeText = &scene.createObject("Mode", o)->addComponent<Text>();
        l.modeDesc = &scene.createObject("Desc", o)->addComponent<Text>();
        return l;
    }
};

struct ProgressCase {
    // remain is the work still to do, so progress rises as it falls: 250 with 249 left is one step
    // done, a fill of 0.004 that still reads 0%.
    int total, remain;
    const char* text;
    float fill;
};
struct LoadingProgress : Screens, ::testing::WithParamInterface<ProgressCase> {};

// A renderer that paints every pixel with its own coordinates, so a probe shows where it read.
struct CoordinatePainter final : RenderBackend {
    void render(Scene&) override { ++frames; }
    // Red and green carry x and y in 255ths. The alpha of 0.3 is deliberately not opaque, so a
    // test can tell whether the reader passes it on or sets its own.
    std::optional<Color> readPixel(int x, int y) override {
        return Color{static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 0.5f, 0.3f};
    }
    int frames = 0;
};

}  // namespace

// Single precision and rounding down: 41 of 100 left is 58%, not 59%.
TEST_P(LoadingProgress, ShowsTheShareDoneRoundedDown) {
    const ProgressCase& c = GetParam();
    game::Loading& l = loading();
    // The total goes in before the remaining amount, because the share is worked out from both.
    // With a total of 0 the result has to be 0% and an empty bar, not a division by zero.
    l.setTotal(c.total);
    l.setProgress(c.remain);
    EXPECT_EQ(l.text->text, c.text);
    EXPECT_FLOAT_EQ(l.bar->fill(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingProgress,
                         ::testing::Values(ProgressCase{0, 0, "0%", 0.0f},
                                           ProgressCase{250, 249, "0%", 1.0f / 250},
                                           ProgressCase{250, 0, "100%", 1.0f},
                                           ProgressCase{100, 41, "58%", 0.59f},
                                           ProgressCase{100, 37, "63%", 0.63f}));

TEST_F(Screens, LoadingNamesTheModeAndStartsFromTheTotalItHolds) {
    const auto& text = game::TextCfg::getInstance();
    game::Loading& l = loading();
    game::GameData::getInstance().setSelectMode(2);
    l.init();
    EXPECT_EQ(l.modeText->text, text.mode_survival);
    EXPECT_EQ(l.modeDesc->text, text.loading_survivalDesc);
    // No total has been set yet, which gives 0% just like the case with 0 of 0.
    EXPECT_EQ(l.text->text, "0%");  // the first load of a run
    l.setTotal(50);
    l.setProgress(0);
    game::GameData::getInstance().setSelectMode(3);
    l.init();
    EXPECT_EQ(l.modeText->text, text.mode_level);
    EXPECT_EQ(l.text->text, "100%");  // the last total, until the controller's first call
    // A mode number beyond the known ones falls back to the level texts.
    game::GameData::getInstance().setSelectMode(7);
    l.init();
    EXPECT_EQ(l.modeText->text, text.mode_level);
    EXPECT_EQ(l.modeDesc->text, text.loading_levelDesc);
}

TEST_F(Screens, EveryDiamondCounterShowsTheBalance) {
    GameObject* o = scene.createObject("UIManager");
    auto& ui = o->addComponent<game::UIManager>();
    for (int i = 0; i < 3; ++i)
        ui.diamondTexts.push_back(&scene.createObject("Count", o)->addComponent<Text>());
    // Zero has to appear as a digit, not as an empty text.
    ui.setDiamond(0);
    for (Text* t : ui.diamondTexts)
        EXPECT_EQ(t->text, "0");
    ui.setDiamond(12345);
    for (Text* t : ui.diamondTexts)
        EXPECT_EQ(t->text, "12345");
    game::UIManager& none = scene.createObject("Empty")->addComponent<game::UIManager>();
    none.setDiamond(5);  // no counters at all is allowed
}

TEST_F(Screens, TheProbeReadsThePixelUnderAPressOnceTheFrameIsDrawn) {
    CoordinatePainter painter;
    scene.setRenderer(&painter);
    auto& probe = scene.createObject("Probe")->addComponent<game::textColor>();
    scene.runFrame(0.016f);
    // Alpha doubles as a sign that something was read: it starts at 0 and becomes 1 with the first
    // probe.
    EXPECT_EQ(probe.currentClolor.a, 0.0f);  // nothing pressed yet

    scene.input().fingerDown(0, {12.7f, 3.9f});
    scene.runFrame(0.016f);
    // Positions are cut down to whole pixels, not rounded: 12.7 reads column 12 and 3.9 reads row
    // 3. The alpha is 1 and not the painter's 0.3, so the probe sets it itself.
    EXPECT_FLOAT_EQ(probe.currentClolor.r, 12.0f / 255.0f);
    EXPECT_FLOAT_EQ(probe.currentClolor.g, 3.0f / 255.0f);
    EXPECT_FLOAT_EQ(probe.currentClolor.a, 1.0f);

    scene.input().fingerUp(0, {12.7f, 3.9f});
    // The release gets a frame of its own, so that the next finger down counts as a new press.
    scene.runFrame(0.016f);
    scene.input().fingerDown(0, {0.0f, 0.0f});
    scene.runFrame(0.016f);
    EXPECT_EQ(probe.currentClolor, (Color{0.0f, 0.0f, 0.5f, 1.0f}));

    // Holding the press probes no more; without a renderer nothing is read.
    scene.setRenderer(nullptr);
    // The finger is still down from the press at the origin, so the colour must stay as it was.
    // Taking the renderer out also leaves the scene, which outlives this test body, without a
    // pointer to the local painter.
    scene.runFrame(0.016f);
    EXPECT_EQ(probe.currentClolor, (Color{0.0f, 0.0f, 0.5f, 1.0f}));
}

/*
 * Builds the daily sign-in, diamond gift and diamond store screens and leaves each one hidden.
 * Every builder follows the same path: make a frame, put the screen's component on its root, lay
 * widgets under its content while storing their pointers in the component, hide the root, then
 * register the component with refs.screens. Button taps come back to the component through
 * captured pointers. References to other screens are filled in later, by the callback given at
 * registration, so refs must still be alive when that runs.
 */
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/ResultScreens.h"
#include "game/scene/ScreenKit.h"
#include "game/scene/UiKit.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/DiamondGift.h"
#include "game/screens/DiamondStore.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/SignIn.h"

namespace game {

namespace {
using engine::Vec2;
using namespace kit;

constexpr Vec2 kBigButton{400, 116};

void buildSignIn(engine::Scene& scene, GameSceneRefs& refs) {
    Frame f = frame(scene, refs.canvas, "SignIn");
    auto& signIn = f.root->addComponent<SignIn>();
    engine::GameObject* c = f.content;
    SignIn* s = &signIn;
    AudioPlayer* audio = refs.audioPlayer;

    // The panel is 720 tall and centred at 40, so its top edge is at 400; the ribbon sits at that
    // same y and straddles the edge. Move one and the other has to follow.
    panel(scene, c, "Panel", {0, 40}, {640, 720}, kPanel);
    signIn.title = ribbonTitle(scene, c, {0, 400}, "", kOrange, 480, 50);
    closeButton(
        scene, c, {280, 362}, audio, [s] { s->onBtnClose(); }, true);

    // Seven days: four on the first row, three centred under them; the week's last day wears a
    // crown.
    constexpr Vec2 kCell{132, 170};
    // Columns are 142 apart, a 132 wide cell plus a gap of 10. The top row runs from -213 to 213
    // and the lower one from -142 to 142, so both are centred on 0.
    for (int i = 0; i < 7; ++i) {
        const bool top = i < 4;
        const float x = top ? -213.0f + 142.0f * static_cast<float>(i)
                            : -142.0f + 142.0f * static_cast<float>(i - 4);
        const float y = top ? 226.0f : 36.0f;
        const auto k = static_cast<std::size_t>(i);
        engine::GameObject* cell = ui::node(scene, c, "Day" + std::to_string(i + 1), {x, y});
        // Made before Bg and 16 larger each way (148 by 186), so that only a gold rim 8 wide shows
        // around the cell.
        engine::Image* today = panel(scene, cell, "Today", {0, 0}, kCell + Vec2(16, 16), kGold);
        signIn.dayToday[k] = &today->gameObject();
        panel(scene, cell, "Bg", {0, 0}, kCell, kPanelInner);
        signIn.dayLabels[k] = ui::text(scene, cell, "Label", {0, 58}, "", 26, kSoft,
                                       engine::TextAlign::Center, {kCell.x - 8, 40});
        picture(scene, cell, "Icon", {0, -14}, {76, 76},
                i == 6 ? "UI/icon_crown" : "UI/icon_calendar");
        // A collected day is dimmed and checked.
        engine::Image* done = panel(scene, cell, "Mark", {0, 0}, kCell, ui::rgb(0, 0, 0, 0.5f));
        // A child of the dimming panel, so switching dayMarks shows or hides the shade and the
        // check together.
        picture(scene, &done->gameObject(), "Check", {0, -10}, {80, 80}, "UI/icon_check");
        signIn.dayMarks[k] = &done->gameObject();
        // Both state layers start off: a cell looks neither collected nor current until they are
        // switched on.
        signIn.dayMarks[k]->setActive(false);
        signIn.dayToday[k]->setActive(false);
    }

    button(scene, c, "BtnGet", {0, -190}, kBigButton, kGreen, audio, [s] { s->onBtnGet(); },
           {.icon = "UI/icon_check", .caption = &signIn.btnGetText});

    f.root->setActive(false);
    refs.screens->add(signIn, [s](const engine::Wiring& w) { w.fill(s->cover); });
}

void buildDiamondGift(engine::Scene& scene, GameSceneRefs& refs) {
    Frame f = frame(scene, refs.canvas, "DiamondGift");
    auto& gift = f.root->addComponent<DiamondGift>();
    gift.uiMgr = refs.uiMgr;
    gift.audioPlayer = refs.audioPlayer;
    gift.classicLight = refs.classicLight;
    gift.levelLight = refs.levelLight;
    engine::GameObject* c = f.content;
    DiamondGift* g = &gift;
    AudioPlayer* audio = refs.audioPlayer;

    constexpr Vec2 kIcon{0, 170};
    // Rays, glow and icon share one centre and shrink from 640 to 400 to 210, added back to front.
    // The rays' object is kept in the component; the other two are not.
    gift.rays =
        &picture(scene, c, "Rays", kIcon, {640, 640}, "UI/rays", ui::rgb(255, 214, 110, 0.55f))
             ->gameObject();
    picture(scene, c, "Glow", kIcon, {400, 400}, "UI/glow", ui::rgb(255, 200, 80, 0.75f));
    picture(scene, c, "Icon", kIcon, {210, 210}, "UI/icon_diamond");
    gift.title = ribbonTitle(scene, c, {0, 430}, "", kOrange, 480, 50);
    gift.diamondText = ui::text(scene, c, "Amount", {0, -40}, "", 104, kGold,
                                engine::TextAlign::Center, {560, 130});

    // The countdown and the collect button share a place: the number gives way to the button.
    constexpr Vec2 kAction{0, -220};
    engine::GameObject* count = ui::node(scene, c, "DownTime", kAction);
    // The disc and the number are components of one object, so hiding downTime's object removes
    // both at once.
    auto& countBg = count->addComponent<engine::Image>();
    countBg.sprite = sprite(scene, "UI/disc");
    countBg.size = {128, 128};
    countBg.color = ui::rgb(0, 0, 0, 0.5f);
    // The disc is decoration and must not catch taps.
    countBg.raycastTarget = false;
    gift.downTime = &count->addComponent<engine::Text>();
    gift.downTime->fontSize = 70;
    gift.downTime->color = kWhite;
    gift.downTime->size = {128, 110};
    gift.btnGet =
        button(scene, c, "BtnGet", kAction, kBigButton, kGreen, audio, [g] { g->onBtnGet(); },
               {.icon = "UI/icon_diamond", .caption = &gift.btnGetText});
    // The countdown's object is left active and the button hidden, so the two never overlap at the
    // start.
    gift.btnGet->setActive(false);

    f.root->setActive(false);
    // Logic is optional here; when present it gets a direct pointer to this screen.
    if (refs.logic) refs.logic->diamondGift = g;
    // refs is captured by reference, so effect is read when the wiring runs and may be set after
    // this builder returns. The pointers copied into gift above had to be ready already.
    refs.screens->add(gift, [g, &refs](const engine::Wiring& w) {
        w.fill(g->cover, g->levelSelect);
        g->effect = refs.effect;
    });
}

void buildDiamondStore(engine::Scene& scene, GameSceneRefs& refs) {
    Frame f = frame(scene, refs.canvas, "DiamondStore");
    auto& store = f.root->addComponent<DiamondStore>();
    store.uiMgr = refs.uiMgr;
    engine::GameObject* c = f.content;
    DiamondStore* s = &store;
    AudioPlayer* audio = refs.audioPlayer;

    panel(scene, c, "Panel", {0, 40}, {600, 680}, kPanel);
    store.title = ribbonTitle(scene, c, {0, 380}, "", kOrange, 460, 50);
    closeButton(
        scene, c, {262, 342}, audio, [s] { s->onBtnClose(); }, true);

    constexpr Vec2 kIcon{0, 170};
    // A node of its own for rays and glow, so that they can be turned or hidden as one. The icon
    // hangs from the content instead and is left out of that.
    store.iconLight = ui::node(scene, c, "IconLight", kIcon);
    picture(scene, store.iconLight, "Rays", {0, 0}, {440, 440}, "UI/rays",
            ui::rgb(255, 214, 110, 0.5f));
    picture(scene, store.iconLight, "Glow", {0, 0}, {300, 300}, "UI/glow",
            ui::rgb(255, 200, 80, 0.7f));
    picture(scene, c, "Icon", kIcon, {180, 180}, "UI/icon_diamond");
    store.desc =
        ui::text(scene, c, "Desc", {0, -20}, "", 34, kWhite, engine::TextAlign::Center, {560, 110});

    button(scene, c, "BtnAd", {0, -180}, {480, 120}, kGreen, audio, [s] { s->onBtnAd(); },
           {.icon = "UI/icon_video", .caption = &store.btnAdText});

    f.root->setActive(false);
    // The wiring argument goes unused: effect comes from refs, read at that later moment.
    refs.screens->add(store, [s, &refs](const engine::Wiring&) { s->effect = refs.effect; });
}

}  // namespace

void buildRewardPanels(engine::Scene& scene, GameSceneRefs& refs) {
    buildDiamondGift(scene, refs);
    buildDiamondStore(scene, refs);
    // Last: the daily sign-in opens over the main menu at start.
    buildSignIn(scene, refs);
}

}  // namespace game

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/hud/ProgressHandle.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/HudArt.h"
#include "game/scene/ResultScreens.h"
#include "game/scene/ScreenKit.h"
#include "game/scene/UiKit.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/ClassicOver.h"
#include "game/screens/ClearOver.h"
#include "game/screens/LevelOver.h"
#include "game/screens/ScreenTable.h"

namespace game {

namespace {
using engine::Vec2;
using namespace kit;

constexpr float kTitleY = 520.0f;
constexpr Vec2 kCloseSize{380, 112};

// The shared shape of the three result screens: overlay, title ribbon, the line under it and the
// close button.
struct ResultFrame {
    Frame frame;
    engine::Text* title = nullptr;
    engine::Text* subtitle = nullptr;
    engine::Text* closeText = nullptr;
};

template <typename Screen>
ResultFrame resultFrame(engine::Scene& scene, GameSceneRefs& refs, const char* name,
                        Screen*& screen) {
    ResultFrame r;
    r.frame = frame(scene, refs.canvas, name);
    screen = &r.frame.root->addComponent<Screen>();
    r.title = ribbonTitle(scene, r.frame.content, {0, kTitleY}, "", kOrange, 500, 50);
    r.subtitle = ui::text(scene, r.frame.content, "Subtitle", {0, kTitleY - 86}, "", 34, kWhite,
                          engine::TextAlign::Center, {660, 48});
    AudioPlayer* audio = refs.audioPlayer;
    Screen* s = screen;
    button(scene, r.frame.content, "BtnClose", {0, kLowestButtonY}, kCloseSize, kGreen, audio,
           [s] { s->onBtnClose(); }, {.icon = "UI/icon_play", .caption = &r.closeText});
    return r;
}

// The controller opens the screen; its close button hands over to the gift, once that exists.
template <typename Screen>
void addResult(GameSceneRefs& refs, Screen* screen, Screen* Logic::*slot) {
    if (refs.logic) refs.logic->*slot = screen;
    refs.screens->add(*screen,
                      [screen](const engine::Wiring& w) { w.fill(screen->card.diamondGift); });
}

// The hero's skin picture on a soft glow.
engine::Image* heroSkin(engine::Scene& scene, engine::GameObject* parent, Vec2 pos, float size) {
    picture(scene, parent, "SkinGlow", pos, {size * 1.7f, size * 1.7f}, "UI/glow",
            ui::rgb(120, 200, 255, 0.45f));
    picture(scene, parent, "SkinRim", pos, {size + 12.0f, size + 12.0f}, "UI/disc", kWhite);
    return picture(scene, parent, "UserSkin", pos, {size, size}, "Skin/cloth_01");
}

// The title, the line under it and the close caption go to the card.
void takeFrame(ResultCard& card, const ResultFrame& r) {
    card.title = r.title;
    card.subtitle = r.subtitle;
    card.btnCloseText = r.closeText;
}

// The place's trophy, tinted by the card, and the plain badge that stands in for it off the
// podium; one of the two shows.
void placeMark(engine::Scene& scene, engine::GameObject* parent, ResultCard& card, Vec2 pos,
               float size) {
    card.trophy = picture(scene, parent, "Trophy", pos, {size, size}, "UI/icon_trophy_white",
                          kPodiumTints[0]);
    card.badge =
        &picture(scene, parent, "Badge", pos, {size, size}, "UI/icon_badge", kSoft)->gameObject();
    card.badge->setActive(false);
}

// A sticker on the corner of the score's panel, shown when the share beat the record.
void bestMark(engine::Scene& scene, engine::GameObject* parent, ResultCard& card, Vec2 pos) {
    engine::Image* bg = pill(scene, parent, "NewBest", pos, {200, 50}, kRed);
    card.bestText = ui::text(scene, &bg->gameObject(), "Text", {0, 0}, "", 28, kWhite,
                             engine::TextAlign::Center, {184, 40});
    card.bestMark = &bg->gameObject();
    card.bestMark->setActive(false);
}

// A rounded progress bar like the HUD's: the fill is cropped, not squeezed.
engine::Bar* progressBar(engine::Scene& scene, engine::GameObject* parent, Vec2 pos, Vec2 size,
                         engine::Color fill) {
    engine::Image* frameImg =
        ui::image(scene, parent, "BarFrame", pos, size + Vec2(16, 16), ui::rgb(10, 12, 28, 0.7f));
    const art::Sliced pill = art::pill(scene.resources());
    art::apply(*frameImg, pill);
    engine::Bar* bar = ui::bar(scene, parent, "ScoreBar", pos, size, kTrack, fill);
    bar->backgroundSprite = pill.sprite;
    bar->fillSprite = pill.sprite;
    bar->slice = pill.slice;
    return bar;
}

void buildClassicOver(engine::Scene& scene, GameSceneRefs& refs) {
    ClassicOver* screen = nullptr;
    ResultFrame r = resultFrame(scene, refs, "ClassicOver", screen);
    engine::GameObject* c = r.frame.content;
    takeFrame(screen->card, r);

    // The podium: first in the middle on the highest step, second left, third right; each
    // skin stands on the top of its step of the picture.
    engine::GameObject* podium = ui::node(scene, c, "Podium", {0, 90});
    picture(scene, podium, "Steps", {0, 0}, {600, 240}, "UI/podium");
    struct Place {
        Vec2 skin;
        float size;
    };
    constexpr std::array<Place, 3> kPlaces{{{{0, 140}, 150}, {{-200, 76}, 130}, {{200, 46}, 130}}};
    picture(scene, podium, "FirstGlow", kPlaces[0].skin, {300, 300}, "UI/glow",
            ui::rgb(255, 214, 90, 0.55f));
    for (std::size_t i = 0; i < 3; ++i) {
        const Place& p = kPlaces[i];
        engine::GameObject* place = ui::node(scene, podium, "Place" + std::to_string(i + 1));
        picture(scene, place, "Rim", p.skin, {p.size + 10, p.size + 10}, "UI/disc", kWhite);
        screen->playerSkins[i] =
            picture(scene, place, "Skin", p.skin, {p.size, p.size}, "Skin/cloth_01");
        screen->playerNames[i] =
            nameTag(scene, place, "Name", {p.skin.x, p.skin.y + p.size * 0.5f + 30.0f}, 190, 26);
    }
    picture(scene, podium, "Crown", {0, kPlaces[0].skin.y + 150.0f}, {72, 72}, "UI/icon_crown");

    // The hero's own result under the podium.
    engine::GameObject* card = ui::node(scene, c, "Hero", {0, -172});
    panel(scene, card, "Bg", {0, 0}, {620, 200}, kPanelInner);
    screen->card.userSkin = heroSkin(scene, card, {-190, 0}, 140);
    screen->rankTitle = ui::text(scene, card, "RankTitle", {90, 52}, "", 34, kSoft,
                                 engine::TextAlign::Center, {340, 48});
    placeMark(scene, card, screen->card, {-10, -26}, 72);
    screen->userRank = ui::text(scene, card, "Rank", {110, -26}, "", 104, kGold,
                                engine::TextAlign::Center, {260, 120});

    r.frame.root->setActive(false);
    addResult(refs, screen, &Logic::classicOver);
}

void buildClearOver(engine::Scene& scene, GameSceneRefs& refs) {
    ClearOver* screen = nullptr;
    ResultFrame r = resultFrame(scene, refs, "ClearOver", screen);
    engine::GameObject* c = r.frame.content;
    takeFrame(screen->card, r);

    screen->card.userSkin = heroSkin(scene, c, {0, 280}, 220);
    screen->card.userName = nameTag(scene, c, "UserName", {0, 130}, 320, 32);

    engine::GameObject* card = ui::node(scene, c, "Score", {0, -80});
    panel(scene, card, "Bg", {0, 0}, {620, 290}, kPanelInner);
    screen->desc =
        ui::text(scene, card, "Desc", {0, 94}, "", 32, kSoft, engine::TextAlign::Center, {560, 48});
    screen->card.scoreText = ui::text(scene, card, "Percent", {0, 20}, "", 84, kWhite,
                                 engine::TextAlign::Center, {560, 100});
    screen->card.scoreBar = progressBar(scene, card, {0, -82}, {520, 40}, kWhite);
    engine::GameObject* barObj = &screen->card.scoreBar->gameObject();
    // A small hole rides on the end of the fill; the fill takes its colour, the hero's.
    screen->scoreBarHander =
        picture(scene, barObj, "Hander", {-260, 0}, {62, 62}, "UI/disc", kGold);
    picture(scene, &screen->scoreBarHander->gameObject(), "Hole", {0, 0}, {40, 40}, "UI/disc",
            ui::rgb(12, 12, 22));
    bestMark(scene, card, screen->card, {210, 145});
    auto& handle = card->addComponent<ProgressHandle>();
    handle.bar = screen->card.scoreBar;
    handle.handle = screen->scoreBarHander;

    r.frame.root->setActive(false);
    addResult(refs, screen, &Logic::clearOver);
}

void buildLevelOver(engine::Scene& scene, GameSceneRefs& refs) {
    LevelOver* screen = nullptr;
    ResultFrame r = resultFrame(scene, refs, "LevelOver", screen);
    engine::GameObject* c = r.frame.content;
    takeFrame(screen->card, r);

    screen->card.userSkin = heroSkin(scene, c, {0, 290}, 200);
    screen->card.userName = nameTag(scene, c, "UserName", {0, 152}, 320, 32);

    engine::GameObject* card = ui::node(scene, c, "Result", {0, -70});
    panel(scene, card, "Bg", {0, 0}, {620, 330}, kPanelInner);
    screen->rankTitle = ui::text(scene, card, "RankTitle", {0, 118}, "", 32, kSoft,
                                 engine::TextAlign::Center, {560, 46});
    placeMark(scene, card, screen->card, {-90, 46}, 76);
    screen->userRank = ui::text(scene, card, "Rank", {40, 46}, "", 96, kGold,
                                engine::TextAlign::Center, {200, 110});
    screen->desc = ui::text(scene, card, "Desc", {-70, -46}, "", 30, kSoft,
                            engine::TextAlign::Right, {380, 46});
    screen->card.scoreText = ui::text(scene, card, "Percent", {216, -46}, "", 44, kWhite,
                                 engine::TextAlign::Left, {180, 56});
    screen->card.scoreBar = progressBar(scene, card, {0, -118}, {540, 36}, ui::rgb(110, 216, 96));
    bestMark(scene, card, screen->card, {210, 165});

    r.frame.root->setActive(false);
    addResult(refs, screen, &Logic::levelOver);
}

}  // namespace

void buildResultScreens(engine::Scene& scene, GameSceneRefs& refs) {
    buildClassicOver(scene, refs);
    buildClearOver(scene, refs);
    buildLevelOver(scene, refs);
    buildRewardPanels(scene, refs);
    // The flying diamonds of the front end, over these screens. The main menu's builder
    // normally makes them; when it has not, the gift and the free-diamonds panel still need them.
    if (!refs.effect) {
        auto& effect = ui::node(scene, refs.canvas, "FrontEffect")->addComponent<Effect>();
        effect.flyTemplate = scene.resources().findTemplate("FlyDiamond");
        if (!effect.flyTemplate)
            engine::log("fly diamond template missing; reward diamonds will not fly");
        refs.effect = &effect;
    }
}

}  // namespace game

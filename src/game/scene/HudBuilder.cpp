#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/data/Palette.h"
#include "game/data/Texts.h"
#include "game/hud/GameUI.h"
#include "game/hud/GameUITimeTip.h"
#include "game/hud/Guide.h"
#include "game/hud/ProgressHandle.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/HudArt.h"
#include "game/scene/UiKit.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Caption.h"

namespace game {

namespace {
using engine::Vec2;
using engine::Vec3;

using kit::kCard;
using kit::kGold;
using kit::kSoft;
using kit::kTrack;
using kit::kWhite;
constexpr engine::Color kRowFill = ui::rgb(255, 255, 255, 0.2f);
constexpr engine::Color kNone = ui::rgb(0, 0, 0, 0.0f);

// The top of the 720 x 1280 canvas, with a small margin.
constexpr float kTopRow = 640.0f - 18.0f - 50.0f;
constexpr Vec2 kLeftCard{-222.0f, kTopRow};
constexpr Vec2 kRightCard{222.0f, kTopRow};
constexpr Vec2 kCardSize{236.0f, 100.0f};
// The advert buttons, one in each bottom corner of the screen (the HUD keeps them there as the
// screen's shape changes): the only place that neither the hero (at the top levels its hole
// and name fill the middle of the screen) nor the markers' circle round (0, -200) with its
// arrows ever reaches.
constexpr Vec2 kAdvertButtonSize{120.0f, 90.0f};
constexpr Vec2 kAdvertFromCorner{8.0f + kAdvertButtonSize.x / 2, 8.0f + kAdvertButtonSize.y / 2};
constexpr Vec2 kAdvertSpeedPos{-360.0f + kAdvertFromCorner.x, -640.0f + kAdvertFromCorner.y};
constexpr Vec2 kAdvertMaxPos{360.0f - kAdvertFromCorner.x, -640.0f + kAdvertFromCorner.y};
// The clear bar (580 x 36, its knob 54 high) and the share under it, clear of the knob.
constexpr Vec2 kClearScoreSize{150.0f, 36.0f};
constexpr Vec2 kClearScorePos{0.0f, -27.0f - 6.0f - kClearScoreSize.y / 2};

engine::Image* picture(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                       Vec2 pos, Vec2 size, const engine::Sprite* sprite,
                       engine::Color color = kWhite) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    img->sprite = sprite;
    return img;
}

engine::Image* sliced(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                      Vec2 pos, Vec2 size, const art::Sliced& sprite, engine::Color color) {
    engine::Image* img = ui::image(scene, parent, name, pos, size, color);
    art::apply(*img, sprite);
    return img;
}

// The glassy card behind the HUD's numbers and buttons, at any size.
engine::Image* cardImage(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                         Vec2 pos, Vec2 size, engine::Color color) {
    return sliced(scene, parent, name, pos, size, art::card(scene.resources()), color);
}

// A rounded bar whose fill is cropped, not squeezed, as it shrinks: its picture has its size.
engine::Bar* pillBar(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                     Vec2 pos, Vec2 size, const engine::Sprite* shape, engine::Color background,
                     engine::Color fill) {
    engine::Bar* bar = ui::bar(scene, parent, name, pos, size, background, fill);
    bar->backgroundSprite = shape;
    bar->fillSprite = shape;
    return bar;
}

// A card at the top of the screen: an icon on its left, a caption over a value.
engine::Text* topCard(engine::Scene& scene, engine::GameObject* parent, const char* name, Vec2 pos,
                      const engine::Sprite* icon, engine::Text** caption) {
    engine::GameObject* card = ui::node(scene, parent, name, pos);
    cardImage(scene, card, "Bg", {0, 0}, kCardSize, kCard);
    picture(scene, card, "Icon", {-74, 0}, {60, 60}, icon);
    *caption = ui::text(scene, card, "Title", {30, 23}, "", 24, kSoft, engine::TextAlign::Center,
                        {160, 36});
    return ui::text(scene, card, "Value", {30, -14}, "", 44, kWhite, engine::TextAlign::Center,
                    {160, 54});
}

// Four ranking rows (three places and the hero) down the left side under the top cards. Each
// row's bar is as big as the row and fills with the player's share of the leader's score; the
// hero's own row is its bar's object, so hiding the bar hides the whole row.
void rankingRows(engine::Scene& scene, engine::GameObject* parent, std::vector<engine::Bar*>& bars,
                 std::vector<engine::Text*>& names, std::vector<engine::Image*>& bgs) {
    constexpr Vec2 kRow{300, 42};
    const auto* shape = art::rankRow(scene.resources());
    engine::GameObject* list = ui::node(scene, parent, "Ranking", {-192, kTopRow - 98});
    auto fillBar = [&](engine::Bar& bar) {
        bar.size = kRow;
        bar.backgroundColor = kNone;
        bar.fillColor = kRowFill;
        bar.fillSprite = shape;
        bars.push_back(&bar);
    };
    auto name = [&](engine::GameObject* row) {
        names.push_back(ui::text(scene, row, "Name", {6, 0}, "", 24, kWhite,
                                 engine::TextAlign::Left, {272, 40}));
    };
    for (int r = 0; r < 3; ++r) {
        engine::GameObject* row = ui::node(scene, list, "Row" + std::to_string(r + 1),
                                           {0, -50.0f * static_cast<float>(r)});
        // The HUD recolours these (black, or teal for the hero's row) and keeps their alpha.
        bgs.push_back(picture(scene, row, "Bg", {0, 0}, kRow, shape, ui::rgb(0, 0, 0, 0.45f)));
        fillBar(ui::node(scene, row, "Bar")->addComponent<engine::Bar>());
        name(row);
    }
    // The hero's row when it is not among the first three: always the hero's colour.
    engine::GameObject* own = ui::node(scene, list, "Row4", {0, -50.0f * 3 - 12});
    auto& ownBg = own->addComponent<engine::Image>();
    ownBg.sprite = shape;
    ownBg.size = kRow;
    ownBg.color = ui::rgb(75, 200, 184, 0.55f);
    ownBg.raycastTarget = false;
    fillBar(own->addComponent<engine::Bar>());
    name(own);
    own->setActive(false);
}

engine::GameObject* buffBadge(engine::Scene& scene, engine::GameObject* parent, const char* name,
                              Vec2 pos, engine::Color color, const engine::Sprite* icon,
                              const char* label, engine::Text** seconds) {
    engine::GameObject* badge = ui::node(scene, parent, name, pos);
    cardImage(scene, badge, "Bg", {0, 0}, {190, 58}, color);
    // A label stands in for a picture; a picture whose file is missing still keeps its place.
    if (!label) {
        picture(scene, badge, "Icon", {-62, 2}, {56, 56}, icon);
    } else {
        picture(scene, badge, "IconBg", {-62, 0}, {48, 48}, art::disc(scene.resources()),
                ui::rgb(255, 255, 255, 0.9f));
        ui::text(scene, badge, "Icon", {-62, 0}, label, 28, ui::rgb(230, 110, 20),
                 engine::TextAlign::Center, {56, 48});
    }
    *seconds = ui::text(scene, badge, "Time", {26, 0}, "", 34, kWhite, engine::TextAlign::Center,
                        {110, 50});
    badge->setActive(false);
    return badge;
}

// A time warning: its object fades and moves through the animation, which ends by hiding it.
GameUITimeTip& timeTip(engine::GameObject* tip, std::vector<engine::Tween> tweens,
                       engine::Text* replayOnChange) {
    tip->addComponent<engine::CanvasGroup>().alpha = 0.0f;  // nothing shows before the first play
    auto& tt = tip->addComponent<GameUITimeTip>();
    auto& animator = tip->addComponent<engine::Animator>();
    animator.addState("show", std::move(tweens));
    animator.onEnd = [&tt](const std::string&) { tt.hide(); };
    tt.animator = &animator;
    tt.state = "show";
    tt.replayOnChange = replayOnChange;
    tip->setActive(false);
    return tt;
}

// The 60- and 30-second banners slide in from the right, stay a moment and slide out left.
engine::GameObject* banner(engine::Scene& scene, engine::GameObject* parent, const char* name,
                           const char* clock) {
    constexpr Vec3 kAt{0, 250, 0};
    engine::GameObject* tip = ui::node(scene, parent, name, {kAt.x, kAt.y});
    cardImage(scene, tip, "Bg", {0, 0}, {500, 124}, ui::rgb(226, 58, 64, 0.94f));
    picture(scene, tip, "Icon", {-140, 0}, {76, 76}, art::clockIcon(scene.resources()));
    ui::text(scene, tip, "Text", {46, -2}, clock, 80, kWhite, engine::TextAlign::Center,
             {300, 100});
    using engine::Ease;
    using engine::TweenProperty;
    timeTip(
        tip,
        {{"", TweenProperty::LocalPosition, kAt + Vec3(760, 0, 0), kAt, 0.4f, 0.0f, Ease::OutBack},
         {"", TweenProperty::Alpha, Vec3(0.0f), Vec3(1.0f), 0.2f, 0.0f, Ease::Linear},
         {"", TweenProperty::LocalPosition, kAt, kAt - Vec3(760, 0, 0), 0.35f, 1.9f, Ease::InQuad},
         {"", TweenProperty::Alpha, Vec3(1.0f), Vec3(0.0f), 0.35f, 1.9f, Ease::Linear}},
        nullptr);
    return tip;
}

// The last ten seconds: a big number that pops in with every second and fades.
engine::GameObject* countdown(engine::Scene& scene, engine::GameObject* parent,
                              engine::Text** number) {
    engine::GameObject* tip = ui::node(scene, parent, "TimeTip10", {0, 150});
    engine::Resources& res = scene.resources();
    picture(scene, tip, "Glow", {0, 0}, {400, 400}, art::glow(res), ui::rgb(255, 60, 60, 0.45f));
    picture(scene, tip, "Rim", {0, 0}, {250, 250}, art::disc(res), kWhite);
    picture(scene, tip, "Disc", {0, 0}, {228, 228}, art::disc(res), ui::rgb(226, 58, 64));
    *number = ui::text(scene, tip, "Text", {0, -4}, "", 150, kWhite, engine::TextAlign::Center,
                       {240, 200});
    using engine::Ease;
    using engine::TweenProperty;
    // Longer than a second: the next number restarts it before it ends, so it only hides
    // itself once the clock stops.
    timeTip(tip,
            {{"", TweenProperty::LocalScale, Vec3(1.8f), Vec3(1.0f), 0.3f, 0.0f, Ease::OutBack},
             {"", TweenProperty::Alpha, Vec3(0.0f), Vec3(1.0f), 0.12f, 0.0f, Ease::Linear},
             {"", TweenProperty::Alpha, Vec3(1.0f), Vec3(0.0f), 0.4f, 0.8f, Ease::InQuad}},
            *number);
    return tip;
}

// An advert button: a coloured tile with its picture, the caption under it and a small "video"
// badge in its top corner on the screen's edge side.
engine::GameObject* advertButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                 Vec2 pos, engine::Color color, const engine::Sprite* icon,
                                 const std::string TextCfg::*captionKey,
                                 std::function<void()> onClick) {
    constexpr Vec2 kTile = kAdvertButtonSize;
    engine::Image* tile = cardImage(scene, parent, name, pos, kTile, color);
    tile->raycastTarget = true;
    engine::GameObject* o = &tile->gameObject();
    picture(scene, o, "Icon", {0, 12}, {54, 54}, icon);
    caption(ui::text(scene, o, "Caption", {0, -30}, "", 24, kWhite, engine::TextAlign::Center,
                     {kTile.x - 6, 32}),
            captionKey);
    const float side = pos.x < 0.0f ? -1.0f : 1.0f;
    engine::GameObject* badge =
        ui::node(scene, o, "Video", {side * (kTile.x / 2 - 20), kTile.y / 2 - 6});
    sliced(scene, badge, "Bg", {0, 0}, {54, 36}, art::smallPill(scene.resources()),
           ui::rgb(236, 52, 60));
    picture(scene, badge, "Icon", {0, 0}, {34, 34}, art::videoIcon(scene.resources()));
    o->addComponent<engine::Button>().onClick = std::move(onClick);
    return o;
}

engine::ObjectTemplate guideTemplate() {
    return {
        "Guide", [](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            auto& guide = root.addComponent<Guide>();
            // The picture points up at rotation 0; the HUD turns the whole marker outward, so
            // the name below it always sits on the inner side of the circle.
            engine::Resources& res = scene.resources();
            guide.image = picture(scene, &root, "Arrow", {0, 0}, {60, 60}, art::guideArrow(res));
            guide.nameBg = sliced(scene, &root, "NameBg", {0, -62}, {150, 34}, art::pill(res),
                                  ui::rgb(0, 0, 0, 0.45f));
            // The name smaller than the HUD's text, over a rim of four shifted copies, and cut
            // to the backing's width: stacked markers' names stay apart and readable.
            constexpr float kNameSize = 20.0f;
            constexpr Vec2 kNameBox{146, 30};
            const Vec2 rim[4] = {{-1.5f, 0}, {1.5f, 0}, {0, -1.5f}, {0, 1.5f}};
            for (const Vec2& d : rim) {
                guide.nameRim.push_back(ui::text(scene, &root, "NameRim", Vec2{0, -62} + d, "",
                                                 kNameSize, kNone, engine::TextAlign::Center,
                                                 kNameBox));
            }
            guide.playerName = ui::text(scene, &root, "Name", {0, -62}, "", kNameSize, kWhite,
                                        engine::TextAlign::Center, kNameBox);
            guide.nameWidth = kNameBox.x - 10.0f;
            root.setActive(false);
        }};
}

}  // namespace

void buildHud(engine::Scene& scene, GameSceneRefs& refs) {
    engine::Resources& res = scene.resources();
    engine::GameObject* root = ui::node(scene, refs.canvas, "GameUI");
    auto& hud = root->addComponent<GameUI>();
    if (Logic* logic = refs.logic) {
        hud.steerHero = [logic](engine::Vec3 dir) { logic->setHeroDir(dir); };
        hud.boostSpeed = [logic] { logic->onAddSpeed(); };
        hud.boostSize = [logic] { logic->onMax(); };
    }

    // Classic: clock and rank, the ranking under them.
    hud.classicUI = ui::node(scene, root, "ClassicUI");
    hud.classicTime = topCard(scene, hud.classicUI, "Time", kLeftCard, art::clockIcon(res),
                              &hud.classicTimeTitle);
    hud.classicRank = topCard(scene, hud.classicUI, "Rank", kRightCard, art::crownIcon(res),
                              &hud.classicRankTitle);
    rankingRows(scene, hud.classicUI, hud.classicPlayers, hud.classicPlayerNames,
                hud.classicPlayerBgs);

    // Clear: clock, best so far, and the progress bar in the hero's colour.
    hud.clearUI = ui::node(scene, root, "ClearUI");
    hud.clearTime =
        topCard(scene, hud.clearUI, "Time", kLeftCard, art::clockIcon(res), &hud.clearTimeTitle);
    hud.clearMaxScore = topCard(scene, hud.clearUI, "Best", kRightCard, art::starIcon(res),
                                &hud.clearHighestScoreTitle);
    engine::GameObject* progress = ui::node(scene, hud.clearUI, "Progress", {0, kTopRow - 92});
    hud.clearScoreBar =
        pillBar(scene, progress, "Bar", {0, 0}, {580, 36}, art::clearBar(res), kTrack, kWhite);
    engine::GameObject* barObj = &hud.clearScoreBar->gameObject();
    // The fill's end carries a small hole; the fill takes its colour.
    hud.clearScoreBarHander =
        picture(scene, barObj, "Hander", {-290, 0}, {54, 54}, art::disc(res), kGold);
    picture(scene, &hud.clearScoreBarHander->gameObject(), "Hole", {0, 0}, {36, 36}, art::disc(res),
            ui::rgb(12, 12, 22));
    // The share stands under the bar, on a backing of its own: on the bar the knob rode over
    // it at any share near the middle.
    engine::GameObject* score = ui::node(scene, progress, "ScoreTag", kClearScorePos);
    sliced(scene, score, "Bg", {0, 0}, kClearScoreSize, art::pill(res), ui::rgb(0, 0, 0, 0.45f));
    hud.clearScore = ui::text(scene, score, "Score", {0, 0}, "", 28, kWhite,
                              engine::TextAlign::Center, kClearScoreSize);
    auto& handle = progress->addComponent<ProgressHandle>();
    handle.bar = hud.clearScoreBar;
    handle.handle = hud.clearScoreBarHander;

    // Ordinary level: the progress across the top, the best result of this level, the ranking.
    hud.levelUI = ui::node(scene, root, "LevelUI");
    hud.levelMaxScore = topCard(scene, hud.levelUI, "Best", kRightCard, art::starIcon(res),
                                &hud.levelHighestScoreTitle);
    engine::GameObject* levelProgress = ui::node(scene, hud.levelUI, "Progress", {-122, kTopRow});
    cardImage(scene, levelProgress, "Bg", {0, 0}, {436, 100}, kCard);
    hud.levelScoreBar = pillBar(scene, levelProgress, "Bar", {0, 0}, {396, 44}, art::levelBar(res),
                                kTrack, ui::rgb(110, 216, 96));
    hud.levelScore = ui::text(scene, levelProgress, "Score", {0, 0}, "", 30, kWhite,
                              engine::TextAlign::Center, {200, 44});
    rankingRows(scene, hud.levelUI, hud.levelPlayers, hud.levelPlayerNames, hud.levelPlayerBgs);

    // Reward level: clock and the diamonds collected, which fly to the icon.
    hud.rewardUI = ui::node(scene, root, "RewardUI");
    hud.rewardTime =
        topCard(scene, hud.rewardUI, "Time", kLeftCard, art::clockIcon(res), &hud.rewardTimeTitle);
    engine::GameObject* reward = ui::node(scene, hud.rewardUI, "Reward", kRightCard);
    cardImage(scene, reward, "Bg", {0, 0}, kCardSize, kCard);
    picture(scene, reward, "Glow", {-66, 0}, {96, 96}, art::glow(res),
            ui::rgb(120, 220, 255, 0.5f));
    hud.rewardIcon =
        &picture(scene, reward, "Icon", {-66, 0}, {64, 64}, art::diamondIcon(res))->gameObject();
    hud.rewardNum = ui::text(scene, reward, "Num", {34, 0}, "0", 48, kWhite,
                             engine::TextAlign::Center, {150, 60});

    hud.tipSpeed =
        buffBadge(scene, root, "TipSpeed", {248, kTopRow - 152}, ui::rgb(40, 128, 240, 0.92f),
                  art::boltIcon(res), nullptr, &hud.tipSpeedTime);
    hud.tipScore = buffBadge(scene, root, "TipScore", {248, kTopRow - 216},
                             ui::rgb(246, 132, 30, 0.92f), nullptr, "x2", &hud.tipScoreTime);

    // The plane flies along its lane, from x = 1400 to -1400 (off the canvas at both ends).
    engine::GameObject* lane = ui::node(scene, root, "PlaneLane", {0, 280});
    hud.plane =
        &picture(scene, lane, "Plane", {1400, 0}, {300, 240}, art::plane(res))->gameObject();

    // Advert buttons in the bottom corners, off the play area.
    AudioPlayer* audio = refs.audioPlayer;
    hud.btnAddSpeed =
        advertButton(scene, root, "BtnAddSpeed", kAdvertSpeedPos, ui::rgb(44, 170, 96),
                     art::boltIcon(res), &TextCfg::cover_btnSpeed, [&hud, audio] {
                         if (audio) audio->playButton();
                         hud.onBtnAddSpeed();
                     });
    hud.advertFromCorner = kAdvertFromCorner;
    hud.btnMax = advertButton(scene, root, "BtnMax", kAdvertMaxPos, ui::rgb(150, 84, 230),
                              art::growIcon(res), &TextCfg::cover_btnUpgrade, [&hud, audio] {
                                  if (audio) audio->playButton();
                                  hud.onBtnMax();
                              });

    // Warnings over the panels and buttons.
    hud.timeTip60 = banner(scene, root, "TimeTip60", "1:00");
    hud.timeTip30 = banner(scene, root, "TimeTip30", "0:30");
    hud.timeTip10 = countdown(scene, root, &hud.timeTip10Text);

    static const engine::ObjectTemplate kGuide = guideTemplate();
    hud.guideTemplate = &kGuide;

    // The stick, above the panels; placed where a finger touches down and hidden until then.
    engine::Image* base =
        ui::image(scene, root, "Rocker", {0, -400}, {160, 160}, ui::rgb(255, 255, 255, 0.8f));
    base->sprite = art::rockerBase(res);
    hud.rocker = &base->gameObject();
    engine::Image* knob =
        ui::image(scene, hud.rocker, "Rod", {0, 0}, {80, 80}, ui::rgb(255, 255, 255, 0.85f));
    knob->sprite = art::rockerKnob(res);
    hud.rockerRod = &knob->gameObject();
    hud.rocker->setActive(false);

    // Reward diamonds fly in the HUD's own space, over everything else.
    auto& effect = ui::node(scene, root, "Effect")->addComponent<Effect>();
    effect.flyTemplate = scene.resources().findTemplate("FlyDiamond");
    if (!effect.flyTemplate)
        engine::log("fly diamond template missing; reward diamonds will not fly");
    hud.effect = &effect;
    hud.audioPlayer = refs.audioPlayer;

    root->setActive(false);
    refs.gameUI = &hud;
    refs.logic->gameUI = &hud;
}

}  // namespace game

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GameUI.h"
#include "game/hud/Guide.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
constexpr engine::Color kWhite = ui::rgb(255, 255, 255);
constexpr engine::Color kPanel = ui::rgb(20, 24, 40, 0.55f);
constexpr engine::Color kGold = ui::rgb(255, 196, 60);
constexpr engine::Color kSoft = ui::rgb(210, 220, 245);

// A rounded-looking card at the top of the screen with a caption over a value.
engine::Text* captioned(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                        engine::Text** caption) {
    engine::GameObject* card = ui::node(scene, parent, name, pos);
    ui::image(scene, card, "Bg", {0, 0}, {220, 110}, kPanel);
    *caption = ui::text(scene, card, "Title", {0, 28}, "", 26, kSoft, engine::TextAlign::Center, {210, 40});
    return ui::text(scene, card, "Value", {0, -18}, "", 44, kWhite, engine::TextAlign::Center, {210, 56});
}

engine::GameObject* warning(engine::Scene& scene, engine::GameObject* parent, const char* name, const char* label,
                            engine::Text** number) {
    engine::GameObject* tip = ui::node(scene, parent, name, {0, 300});
    ui::image(scene, tip, "Bg", {0, 0}, {420, 120}, ui::rgb(200, 40, 40, 0.85f));
    engine::Text* t = ui::text(scene, tip, "Text", {0, 0}, label, 52, kWhite, engine::TextAlign::Center, {400, 80});
    if (number) *number = t;
    tip->setActive(false);
    return tip;
}

// Four ranking rows (three places and the hero) down the left side under the top cards. Row 4
// is its bar's own object, so hiding the bar hides the row.
void rankingRows(engine::Scene& scene, engine::GameObject* parent, std::vector<engine::Bar*>& bars,
                 std::vector<engine::Text*>& names, std::vector<engine::Image*>& bgs) {
    engine::GameObject* list = ui::node(scene, parent, "Ranking", {-200, 430});
    for (int r = 0; r < 3; ++r) {
        engine::GameObject* row = ui::node(scene, list, "Row" + std::to_string(r + 1), {0, -48.0f * static_cast<float>(r)});
        bgs.push_back(ui::image(scene, row, "Bg", {0, 0}, {300, 44}, ui::rgb(0, 0, 0, 0.35f)));
        bars.push_back(ui::bar(scene, row, "Bar", {0, -16}, {290, 8}, ui::rgb(0, 0, 0, 0.3f), kGold));
        names.push_back(ui::text(scene, row, "Name", {0, 4}, "", 24, kWhite, engine::TextAlign::Left, {290, 32}));
    }
    engine::Bar* own = ui::bar(scene, list, "Row4", {0, -172}, {290, 8}, ui::rgb(0, 0, 0, 0.3f), kGold);
    bars.push_back(own);
    names.push_back(ui::text(scene, &own->gameObject(), "Name", {0, 20}, "", 24, kWhite, engine::TextAlign::Left, {290, 32}));
}

engine::ObjectTemplate guideTemplate() {
    return {"Guide", [](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                auto& guide = root.addComponent<Guide>();
                // The picture points up at rotation 0; the HUD turns the whole marker outward.
                guide.image = ui::image(scene, &root, "Arrow", {0, 0}, {46, 46}, kWhite);
                ui::image(scene, &root, "Tip", {0, 30}, {18, 18}, kWhite);
                guide.playerName = ui::text(scene, &root, "Name", {0, -40}, "", 22, kWhite, engine::TextAlign::Center,
                                            {200, 30});
                root.setActive(false);
            }};
}

engine::GameObject* buffBadge(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                              const char* label, engine::Color color, engine::Text** seconds) {
    engine::GameObject* badge = ui::node(scene, parent, name, pos);
    ui::image(scene, badge, "Bg", {0, 0}, {200, 64}, color);
    ui::text(scene, badge, "Label", {-40, 0}, label, 30, kWhite, engine::TextAlign::Center, {110, 50});
    *seconds = ui::text(scene, badge, "Time", {55, 0}, "", 30, kWhite, engine::TextAlign::Center, {90, 50});
    badge->setActive(false);
    return badge;
}
}  // namespace

void buildHud(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = ui::node(scene, refs.canvas, "GameUI");
    auto& hud = root->addComponent<GameUI>();
    hud.gameLogic = refs.logic;

    // Classic: clock on the left, rank on the right.
    hud.classicUI = ui::node(scene, root, "ClassicUI");
    hud.classicTime = captioned(scene, hud.classicUI, "Time", {-230, 560}, &hud.classicTimeTitle);
    hud.classicRank = captioned(scene, hud.classicUI, "Rank", {230, 560}, &hud.classicRankTitle);
    rankingRows(scene, hud.classicUI, hud.classicPlayers, hud.classicPlayerNames, hud.classicPlayerBgs);

    // Clear: clock, best so far, and the progress bar in the skin's colour.
    hud.clearUI = ui::node(scene, root, "ClearUI");
    hud.clearTime = captioned(scene, hud.clearUI, "Time", {-230, 560}, &hud.clearTimeTitle);
    hud.clearMaxScore = captioned(scene, hud.clearUI, "Best", {230, 560}, &hud.clearHighestScoreTitle);
    engine::GameObject* progress = ui::node(scene, hud.clearUI, "Progress", {0, 460});
    hud.clearScoreBar = ui::bar(scene, progress, "Bar", {0, 0}, {560, 34}, kPanel, kGold);
    hud.clearScoreBarHander = ui::image(scene, progress, "Hander", {-280, 0}, {40, 40}, kGold);
    hud.clearScore = ui::text(scene, progress, "Score", {0, 0}, "", 28, kWhite);

    // Ordinary level: progress and the best result of this level.
    hud.levelUI = ui::node(scene, root, "LevelUI");
    hud.levelMaxScore = captioned(scene, hud.levelUI, "Best", {230, 560}, &hud.levelHighestScoreTitle);
    engine::GameObject* levelProgress = ui::node(scene, hud.levelUI, "Progress", {-110, 560});
    hud.levelScoreBar = ui::bar(scene, levelProgress, "Bar", {0, 0}, {320, 34}, kPanel, ui::rgb(120, 220, 100));
    hud.levelScore = ui::text(scene, levelProgress, "Score", {0, 0}, "", 28, kWhite);
    rankingRows(scene, hud.levelUI, hud.levelPlayers, hud.levelPlayerNames, hud.levelPlayerBgs);

    // Reward level: clock and the diamonds collected.
    hud.rewardUI = ui::node(scene, root, "RewardUI");
    hud.rewardTime = captioned(scene, hud.rewardUI, "Time", {-230, 560}, &hud.rewardTimeTitle);
    engine::GameObject* reward = ui::node(scene, hud.rewardUI, "Reward", {230, 560});
    ui::image(scene, reward, "Bg", {0, 0}, {220, 110}, kPanel);
    ui::image(scene, reward, "IconBg", {-60, 0}, {56, 56}, ui::rgb(90, 200, 255));
    hud.rewardIcon = &ui::image(scene, reward, "Icon", {-60, 0}, {44, 44}, ui::rgb(120, 230, 255))->gameObject();
    hud.rewardNum = ui::text(scene, reward, "Num", {30, 0}, "0", 44, kWhite, engine::TextAlign::Center, {140, 56});

    hud.timeTip60 = warning(scene, root, "TimeTip60", "1:00", nullptr);
    hud.timeTip30 = warning(scene, root, "TimeTip30", "0:30", nullptr);
    hud.timeTip10 = warning(scene, root, "TimeTip10", "10", &hud.timeTip10Text);

    hud.tipSpeed = buffBadge(scene, root, "TipSpeed", {-230, 440}, "SPD", ui::rgb(60, 150, 255, 0.9f), &hud.tipSpeedTime);
    hud.tipScore = buffBadge(scene, root, "TipScore", {230, 440}, "x2", ui::rgb(255, 140, 40, 0.9f), &hud.tipScoreTime);

    hud.plane = ui::node(scene, root, "Plane", {1400, 300});
    ui::image(scene, hud.plane, "Body", {0, 0}, {180, 40}, ui::rgb(240, 240, 250));
    ui::image(scene, hud.plane, "Wing", {10, 0}, {50, 150}, ui::rgb(220, 60, 60));
    ui::image(scene, hud.plane, "Tail", {80, 20}, {24, 60}, ui::rgb(220, 60, 60));

    static const engine::ObjectTemplate kGuide = guideTemplate();
    hud.guideTemplate = &kGuide;

    root->setActive(false);
    refs.gameUI = &hud;
    refs.logic->gameUI = &hud;
}

}  // namespace game

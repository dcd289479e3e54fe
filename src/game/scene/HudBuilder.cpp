#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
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

// Round stick art, drawn once in code. Colours are straight alpha; a transparent pixel keeps
// the colour of the nearest drawn one so that filtering leaves no dark fringe.
struct Rgba {
    float r, g, b, a;
};

// Paints b over a.
Rgba over(Rgba a, Rgba b) {
    const float out = b.a + a.a * (1.0f - b.a);
    if (out <= 0.0f) return {b.r, b.g, b.b, 0.0f};
    auto mixc = [&](float ca, float cb) { return (cb * b.a + ca * a.a * (1.0f - b.a)) / out; };
    return {mixc(a.r, b.r), mixc(a.g, b.g), mixc(a.b, b.b), out};
}

// Coverage of the band inner <= r <= outer, with a one-pixel soft edge (r and widths in pixels).
float band(float r, float inner, float outer) {
    return std::clamp(std::min(r - inner + 0.5f, outer - r + 0.5f), 0.0f, 1.0f);
}

template <typename Shade>
engine::Sprite roundSprite(const char* name, int size, Shade shade) {
    engine::Sprite sprite;
    sprite.path = name;
    sprite.width = size;
    sprite.height = size;
    sprite.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Centre of the pixel, y up, in pixels from the middle.
            const float px = static_cast<float>(x) + 0.5f - half;
            const float py = half - (static_cast<float>(y) + 0.5f);
            const Rgba c = shade(px, py, std::sqrt(px * px + py * py), half);
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            for (size_t k = 0; k < 4; ++k) {
                sprite.pixels[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(rgba[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return sprite;
}

// The base: a dim glassy disc inside a bright rim, with four small arrows on the inner circle.
const engine::Sprite* rockerBaseSprite() {
    // Static for the program's life: the renderer knows a sprite made in code by its address.
    static const engine::Sprite sprite = roundSprite("code/rocker_base", 192, [](float x, float y, float r, float half) {
        const float rim = half - 4.0f;
        Rgba c{1.0f, 1.0f, 1.0f, 0.0f};
        // A soft shadow that shows just outside the rim.
        c = over(c, {0.05f, 0.06f, 0.12f, 0.35f * std::clamp((half - r) / 4.0f, 0.0f, 1.0f)});
        const float t = std::clamp(r / rim, 0.0f, 1.0f);
        c = over(c, {0.08f + 0.06f * t, 0.10f + 0.08f * t, 0.20f + 0.10f * t, (0.30f + 0.18f * t) * band(r, -1.0f, rim)});
        c = over(c, {1.0f, 1.0f, 1.0f, 0.9f * band(r, rim - 7.0f, rim)});
        c = over(c, {0.75f, 0.85f, 1.0f, 0.35f * band(r, rim - 22.0f, rim - 19.0f)});
        // Arrows: small triangles pointing out at 0, 90, 180 and 270 degrees.
        for (int k = 0; k < 4; ++k) {
            const float a = static_cast<float>(k) * 1.5707963f;
            const float u = x * std::cos(a) + y * std::sin(a);   // along the arrow
            const float v = -x * std::sin(a) + y * std::cos(a);  // across it
            const float tip = rim - 28.0f, baseU = tip - 16.0f;
            if (u >= baseU && u <= tip) {
                const float w = (tip - u) * 0.8f;
                const float cover = std::clamp(w - std::abs(v) + 0.5f, 0.0f, 1.0f) *
                                    std::clamp(u - baseU + 0.5f, 0.0f, 1.0f);
                c = over(c, {1.0f, 1.0f, 1.0f, 0.7f * cover});
            }
        }
        return c;
    });
    return &sprite;
}

// The knob: a white button lit from the top left, with a rim and a soft drop shadow.
const engine::Sprite* rockerKnobSprite() {
    static const engine::Sprite sprite = roundSprite("code/rocker_knob", 128, [](float x, float y, float r, float half) {
        const float edge = half - 6.0f;
        Rgba c{1.0f, 1.0f, 1.0f, 0.0f};
        const float sx = x - 2.0f, sy = y + 4.0f;  // the shadow falls to the lower right
        const float sr = std::sqrt(sx * sx + sy * sy);
        c = over(c, {0.02f, 0.03f, 0.08f, 0.4f * std::clamp((half - 0.5f - sr) / 6.0f, 0.0f, 1.0f)});
        const float lx = x + edge * 0.35f, ly = y - edge * 0.35f;
        const float light = std::clamp(1.0f - std::sqrt(lx * lx + ly * ly) / (edge * 1.6f), 0.0f, 1.0f);
        const float g = 0.80f + 0.20f * light;
        c = over(c, {g * 0.93f, g * 0.96f, g, band(r, -1.0f, edge)});
        c = over(c, {0.55f, 0.65f, 0.85f, 0.8f * band(r, edge - 4.0f, edge)});
        c = over(c, {1.0f, 1.0f, 1.0f, 0.5f * band(r, edge - 16.0f, edge - 13.0f) * std::clamp(y / edge + 0.3f, 0.0f, 1.0f)});
        return c;
    });
    return &sprite;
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

    // The stick, above the panels; placed where a finger touches down and hidden until then.
    engine::Image* base = ui::image(scene, root, "Rocker", {0, -400}, {160, 160}, ui::rgb(255, 255, 255, 0.8f));
    base->sprite = rockerBaseSprite();
    hud.rocker = &base->gameObject();
    engine::Image* knob = ui::image(scene, hud.rocker, "Rod", {0, 0}, {80, 80}, ui::rgb(255, 255, 255, 0.85f));
    knob->sprite = rockerKnobSprite();
    hud.rockerRod = &knob->gameObject();
    hud.rocker->setActive(false);

    // Reward diamonds fly in the HUD's own space, over everything else.
    auto& effect = ui::node(scene, root, "Effect")->addComponent<Effect>();
    effect.flyTemplate = scene.resources().findTemplate("FlyDiamond");
    if (!effect.flyTemplate) engine::log("fly diamond template missing; reward diamonds will not fly");
    hud.effect = &effect;
    hud.audioPlayer = refs.audioPlayer;

    root->setActive(false);
    refs.gameUI = &hud;
    refs.logic->gameUI = &hud;
}

}  // namespace game

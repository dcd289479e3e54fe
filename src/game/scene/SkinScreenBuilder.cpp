/*
 * Builds the skin page, the popup that shows a newly won skin, and the template its grid tiles are
 * made from. The template has to be registered first, because the page looks it up by name while
 * it is being built. The builders create the objects and store pointers to the changing parts in
 * Skin, SkinGetTip and SkinItem, and clicks come back through lambdas that hold a reference to the
 * component. Both screens end up inactive and are added to refs.screens, the page with a callback
 * that fills its links to other screens.
 */
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/scene/FrontEndBuilders.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenKit.h"
#include "game/screens/Caption.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/Skin.h"
#include "game/screens/SkinGetTip.h"
#include "game/screens/SkinItem.h"

namespace game {

namespace {

using namespace kit;

// Five columns in a viewport 660 wide give cells of 132, so a tile of 116 leaves a gap of 16 to
// the next one.
constexpr Vec2 kTile{116.0f, 116.0f};
constexpr Vec2 kGridViewport{660.0f, 680.0f};
// The detail panel's right half, where the unlock panels sit.
constexpr float kInfoX = 110.0f;

// The function inside runs for each tile made, on that tile's own root, so it must not keep state
// between tiles beyond the constant picture names.
engine::ObjectTemplate skinItemTemplate() {
    return {kSkinItemTemplate, [](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                auto& item = root.addComponent<SkinItem>();
                auto& bg = root.addComponent<engine::Image>();
                bg.size = kTile;
                item.bg = &bg;
                // The order matters: entry k becomes bgTexture[k], and the badge test below reads
                // entry 2, the task tile. A new picture in the middle would shift the later ones.
                static const std::array<const char*, 5> kBackgrounds{
                    "UI/skin_tile", "UI/skin_tile_selected", "UI/skin_tile_task", "UI/skin_tile_ad",
                    "UI/skin_tile_coin"};
                for (int k = 0; k < 5; ++k) {
                    item.bgTexture.push_back(sprite(scene, kBackgrounds[static_cast<size_t>(k)]));
                }
                item.show = ui::image(scene, &root, "Show", {0, 4}, {90, 90}, kWhite);
                engine::GameObject* tip = ui::node(scene, &root, "SelectTip");
                picture(scene, tip, "Check", {40, 40}, {40, 40}, "UI/icon_check");
                item.selectTip = tip;
                // The tile pictures carry their own corner marks; without them, a badge says
                // how a locked skin unlocks.
                if (!scene.resources().sprite(kBackgrounds[2])) {
                    item.badge = ui::image(scene, &root, "Badge", {40, 40}, {38, 38}, kWhite);
                    // Lock, video and diamond stand in the same order as the task, ad and coin
                    // backgrounds, which are entries 2 to 4 above.
                    item.badgeIcons = {sprite(scene, "UI/icon_lock"),
                                       sprite(scene, "UI/icon_video"),
                                       sprite(scene, "UI/icon_diamond")};
                }
                engine::Image* tag =
                    pill(scene, &root, "Price", {0, -42}, {88, 28}, ui::rgb(20, 20, 40, 0.72f));
                // The text shares the pill's object, so switching that object off hides the price
                // together with its dark backing.
                auto& price = tag->gameObject().addComponent<engine::Text>();
                price.fontSize = 22;
                price.color = kGold;
                price.size = {86, 28};
                item.price = &price;
                // The button sits on the same object as the item it refers to, so the captured
                // reference lasts as long as the button does.
                root.addComponent<engine::Button>().onClick = [&item] { item.onBtnClick(); };
            }};
}

// A wide action button in the detail panel: an icon and a caption.
engine::Text* actionButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                           engine::Color color, std::string_view icon, AudioPlayer* audio,
                           std::function<void()> onClick) {
    // The position is fixed, so two of these under the same parent would lie on top of each other.
    // The caller puts each under its own unlock panel and keeps the returned text to set the
    // caption later.
    engine::GameObject* b =
        button(scene, parent, name, {kInfoX, -44}, {288, 92}, color, audio, std::move(onClick));
    picture(scene, b, "Icon", {-82, 2}, {56, 56}, icon);
    return ui::text(scene, b, "Text", {26, 2}, "", 38, kWhite, engine::TextAlign::Center,
                    {180, 60});
}

}  // namespace

void buildSkinScreen(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, parent, "Skin");
    root->addComponent<engine::CanvasGroup>();
    auto& skin = root->addComponent<Skin>();
    skin.uiMgr = refs.uiMgr;
    skin.audioPlayer = refs.audioPlayer;
    backdrop(scene, root);
    engine::GameObject* header = ui::node(scene, root, "Header");
    caption(ribbonTitle(scene, header, {0, 500}, ""), &TextCfg::skin_title);
    closeButton(scene, header, kPageClose, audio, [&skin] { skin.onBtnClose(); });

    // The detail panel of the tile last clicked.
    engine::GameObject* detail = ui::node(scene, root, "Detail", {0, 300});
    panel(scene, detail, "Bg", {0, 0}, {664, 254}, kPanelDeep);
    picture(scene, detail, "Glow", {-206, 0}, {260, 260}, "UI/glow", ui::rgb(255, 255, 255, 0.3f));
    skin.taskShow = ui::image(scene, detail, "Show", {-206, 0}, {204, 204}, kWhite);

    // The four unlock panels from here on share the right half of the detail panel. Positions are
    // centres: a text 420 wide at kInfoX runs from -100 to 320, just clear of the skin picture,
    // which ends at -104, and inside the panel's edge at 332.
    skin.haveNode = ui::node(scene, detail, "Have");
    skin.haveDesc = ui::text(scene, skin.haveNode, "Desc", {kInfoX, 34}, "", 46,
                             ui::rgb(120, 236, 140), engine::TextAlign::Center, {400, 64});
    picture(scene, skin.haveNode, "Icon", {kInfoX, -44}, {72, 72}, "UI/icon_check");

    skin.taskNode = ui::node(scene, detail, "Task");
    skin.unlockTitle = ui::text(scene, skin.taskNode, "Title", {kInfoX, 78}, "", 30, kGold,
                                engine::TextAlign::Center, {400, 44});
    skin.taskDesc = ui::text(scene, skin.taskNode, "Desc", {kInfoX, 28}, "", 27, kWhite,
                             engine::TextAlign::Center, {420, 44});
    skin.taskBar = pillBar(scene, skin.taskNode, "Bar", {kInfoX, -46}, {380, 40}, kTrack,
                           ui::rgb(110, 216, 96));
    // The count rides on its bar, so it hides with it where the best score stands instead.
    skin.taskProgress = ui::text(scene, &skin.taskBar->gameObject(), "Progress", {0, 0}, "", 28,
                                 kWhite, engine::TextAlign::Center, {300, 40});
    skin.taskMaxScore = ui::text(scene, skin.taskNode, "Best", {kInfoX, -46}, "", 32, kGold,
                                 engine::TextAlign::Center, {400, 44});

    skin.taskAdNode = ui::node(scene, detail, "TaskAd");
    skin.taskAdDesc = ui::text(scene, skin.taskAdNode, "Desc", {kInfoX, 52}, "", 36, kWhite,
                               engine::TextAlign::Center, {400, 56});
    skin.taskAdBtnText = actionButton(scene, skin.taskAdNode, "BtnAd", kPurple, "UI/icon_video",
                                      audio, [&skin] { skin.onBtnUnlockSkinByAd(); });

    skin.taskCoinNode = ui::node(scene, detail, "TaskCoin");
    skin.taskCoinDesc = ui::text(scene, skin.taskCoinNode, "Desc", {kInfoX, 52}, "", 28, kWhite,
                                 engine::TextAlign::Center, {420, 50});
    skin.taskCoinNum = actionButton(scene, skin.taskCoinNode, "BtnBuy", kGreen, "UI/icon_diamond",
                                    audio, [&skin] { skin.onBtnUnlockSkinByCoin(); });
    // The panels overlap, so all start hidden and nothing shows until one is switched on.
    for (engine::GameObject* node :
         {skin.haveNode, skin.taskNode, skin.taskAdNode, skin.taskCoinNode})
        node->setActive(false);

    // The tiles, five to a row.
    engine::GameObject* grid = ui::node(scene, root, "Grid");
    // The backing is 12 wider than the viewport on each side. Its 704 of height around -194
    // reaches from 158 down to -546, between the detail panel, which ends at 173, and the diamond
    // button, which starts at -548. A taller grid needs one of those moved.
    panel(scene, grid, "Bg", {0, -194}, kGridViewport + Vec2(24, 24), kPanelDeep);
    engine::GameObject* view = ui::node(scene, grid, "Tiles", {0, -194});
    auto& scroll = view->addComponent<engine::ScrollView>();
    scroll.viewportSize = kGridViewport;
    scroll.content = ui::node(scene, view, "Content");
    const float cell = kGridViewport.x / static_cast<float>(Skin::kColumns);
    // Division rounded up, so a part-filled last row still counts: 35 tiles in five columns give
    // 39 / 5 = 7 rows, and 36 would give 8. Seven rows of 132 make 924, more than the 680 of the
    // viewport, so the grid scrolls.
    const int rows = (35 + Skin::kColumns - 1) / Skin::kColumns;
    scroll.contentSize = {kGridViewport.x, cell * static_cast<float>(rows)};
    skin.scrollView = &scroll;
    // This depends on registerSkinItemTemplate having been called on the same resources.
    skin.itemTemplate = scene.resources().findTemplate(kSkinItemTemplate);

    // Free diamonds under the grid.
    engine::GameObject* ad = button(scene, root, "BtnAd", {0, -590}, {360, 84}, kPurple, audio,
                                    [&skin] { skin.onBtnAd(); });
    picture(scene, ad, "Icon", {-118, 2}, {56, 56}, "UI/icon_video");
    caption(
        ui::text(scene, ad, "Text", {24, 2}, "", 34, kWhite, engine::TextAlign::Center, {220, 50}),
        &TextCfg::cover_btnAd);
    engine::Image* bonus = pill(scene, ad, "Bonus", {150, 34}, {104, 34}, kGold);
    ui::text(scene, &bonus->gameObject(), "Text", {0, 0}, rewardCaption(), 22, ui::rgb(90, 50, 0),
             engine::TextAlign::Center, {100, 30});

    auto& animator = root->addComponent<engine::Animator>();
    // Paths are relative to the root, and the empty one is the root itself, whose CanvasGroup lets
    // the whole page fade. The moves must end where the nodes were placed above: BtnAd ends at
    // -590, its built position. Change one and the other has to follow, or the button settles in
    // the wrong place.
    animator.addState(Skin::kAppearState,
                      {fade("", 0, 1, 0.16f), move("Header", {0, 160, 0}, {0, 0, 0}, 0.34f),
                       scale("Detail", Vec3(0.8f), Vec3(1.0f), 0.32f),
                       move("Grid", {0, -200, 0}, {0, 0, 0}, 0.36f, 0.04f),
                       move("BtnAd", {0, -760, 0}, {0, -590, 0}, 0.36f, 0.08f)});
    skin.animator = &animator;
    root->setActive(false);
    // The cover, the store and the popup may not exist yet at this point, so they are filled in
    // when the table runs this callback. The effect is also read then, through refs held by
    // reference, so refs must still be alive at that time.
    refs.screens->add(skin, [&skin, &refs](const engine::Wiring& w) {
        w.fill(skin.cover, skin.diamondStore, skin.skinGetTip);
        skin.effect = refs.effect;
    });
}

void buildSkinGetTip(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    engine::GameObject* root = ui::node(scene, parent, "SkinGetTip");
    auto& tip = root->addComponent<SkinGetTip>();
    overlay(scene, root);
    engine::GameObject* show = ui::node(scene, root, "Show", {0, 90});
    picture(scene, show, "Glow", {0, 0}, {660, 660}, "UI/glow", ui::rgb(255, 214, 90, 0.55f));
    picture(scene, show, "Rays", {0, 0}, {640, 640}, "UI/rays", ui::rgb(255, 240, 190, 0.6f));
    tip.skin = ui::image(scene, show, "Skin", {0, 0}, {300, 300}, kWhite);
    engine::GameObject* banner = ui::node(scene, root, "Banner", {0, -170});
    tip.desc = ribbonTitle(scene, banner, {0, 0}, "");
    // Replaces the size ribbonTitle gave, as this ribbon carries a message and not a page title.
    tip.desc->fontSize = 32;

    auto& animator = root->addComponent<engine::Animator>();
    using engine::Ease;
    // Code that plays this state has to use the name exactly as spelled here. The overlay fades to
    // kDim.a and not to 1, so the screen behind stays visible, and the rays turn 120 degrees at an
    // even pace while the skin grows and the banner rises to its built height of -170.
    animator.addState("ani_UI_skinTips_appare",
                      {fade("Overlay", 0, kDim.a, 0.18f),
                       scale("Show", Vec3(0.2f), Vec3(1.0f), 0.45f),
                       {"Show/Rays", engine::TweenProperty::LocalEuler, Vec3(0.0f),
                        Vec3(0, 0, -120), 3.0f, 0.0f, Ease::Linear, false},
                       move("Banner", {0, -420, 0}, {0, -170, 0}, 0.4f, 0.12f)});
    tip.animator = &animator;
    root->setActive(false);
    refs.screens->add(tip);
}

// Makes the tile available by name; call it before buildSkinScreen.
void registerSkinItemTemplate(engine::Resources& resources) {
    resources.registerTemplate(skinItemTemplate());
}

}  // namespace game

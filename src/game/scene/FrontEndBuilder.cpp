#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Effect.h"
#include "game/scene/FrontEndBuilders.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenKit.h"
#include "game/screens/FrontEndStage.h"
#include "game/screens/ScreenKeys.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

using namespace kit;

// The diamond counter and the front end's flying diamonds, on a canvas of their own over every
// screen (result screens included); the stage hides it during a match.
engine::GameObject* buildTopBar(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject* root = ui::node(scene, refs.canvas, "FrontTop");
    root->addComponent<engine::Canvas>().sortOrder = 1;
    engine::GameObject* counter = ui::node(scene, root, "Diamonds", kCounterIcon + Vec2(60, 0));
    pill(scene, counter, "Bg", {0, 0}, {212, 62}, kCard);
    picture(scene, counter, "Icon", {-60, 0}, {66, 66}, "UI/icon_diamond");
    engine::Text* number = ui::text(scene, counter, "Text", {32, 0}, "0", 38, kWhite,
                                    engine::TextAlign::Center, {130, 50});
    if (refs.uiMgr) refs.uiMgr->diamondTexts.push_back(number);
    auto& effect = ui::node(scene, root, "Effect")->addComponent<Effect>();
    effect.flyTemplate = scene.resources().findTemplate("FlyDiamond");
    if (!effect.flyTemplate)
        engine::log("fly diamond template missing; reward diamonds will not fly");
    refs.effect = &effect;
    return root;
}

}  // namespace

void buildFrontEnd(engine::Scene& scene, GameSceneRefs& refs) {
    registerLevelItemTemplate(scene.resources());
    registerSkinItemTemplate(scene.resources());

    // One node over the screens: it keeps them out of a match and hands the keys out.
    engine::GameObject* root = ui::node(scene, refs.canvas, "FrontEnd");
    auto& stage = root->addComponent<FrontEndStage>();
    root->addComponent<ScreenKeys>();

    buildMenu(scene, root, refs);
    buildModeChooser(scene, root, refs);
    buildLevelList(scene, root, refs);
    buildSkinScreen(scene, root, refs);
    buildSkinGetTip(scene, root, refs);
    buildQuitAsk(scene, root, refs);

    engine::GameObject* preview = buildCityPreview(scene, refs);
    engine::GameObject* topBar = buildTopBar(scene, refs);
    refs.cityPreview = preview;

    stage.logic = refs.logic;
    stage.preview = preview->find("Decor");
    stage.topBar = topBar;
}

}  // namespace game

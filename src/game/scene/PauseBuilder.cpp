/*
 * Builds the pause overlay, the settings panel and the frame rate tag, and registers their
 * components with refs.screens. Each builder creates the nodes, stores the widgets the component
 * will drive, and ties button taps to the component's methods. The pause and settings panels also
 * get an "appear" animation. What is hidden at the start differs: the settings panel hides its
 * whole root, while pause and the tag hide only a child and keep their component's object active.
 */
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenKit.h"
#include "game/screens/FpsLabel.h"
#include "game/screens/Pause.h"
#include "game/screens/ScreenTable.h"
#include "game/screens/SettingsPanel.h"

namespace game {

namespace {

using namespace kit;

void buildPauseOverlay(engine::Scene& scene, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    // The component stays active to notice focus loss; the overlay under it shows while paused.
    engine::GameObject* root = ui::node(scene, refs.canvas, "Pause");
    // The lambdas below capture this reference, which binds to the component itself and not to the
    // local name, so they stay valid after the function returns for as long as the component
    // lives.
    auto& pause = root->addComponent<Pause>();
    pause.logic = refs.logic;
    pause.classicLight = refs.classicLight;
    pause.levelLight = refs.levelLight;
    engine::GameObject* over = ui::node(scene, root, "Overlay");
    overlay(scene, over, kShade);
    // Everything on the panel hangs from this node, so the one scale animation moves the
    // background, ribbon and buttons together.
    engine::GameObject* box = ui::node(scene, over, "Panel", {0, 20});
    // The background takes taps itself, so one that lands between the buttons stops here.
    panel(scene, box, "Bg", {0, 0}, {600, 640}, kPanel)->raycastTarget = true;
    picture(scene, box, "Icon", {0, 196}, {120, 120}, "UI/icon_pause");
    pause.title = ribbonTitle(scene, box, {0, 316}, "", kRibbon, 420.0f);
    engine::GameObject* resume = button(scene, box, "BtnResume", {0, 60}, {480, 112}, kGreen, audio,
                                        [&pause] { pause.onBtnResume(); },
                                        {.icon = "UI/icon_play", .caption = &pause.resumeText});
    (void)resume;
    // The three buttons step down by 136 and are 112 tall, which leaves gaps of 24. The last one
    // ends at -268, inside the panel's lower edge at -320.
    button(scene, box, "BtnSettings", {0, -76}, {480, 112}, kPurple, audio,
           [&pause] { pause.onBtnSettings(); },
           {.icon = "UI/icon_gear", .caption = &pause.settingsText});
    button(scene, box, "BtnLeave", {0, -212}, {480, 112}, kRed, audio,
           [&pause] { pause.onBtnLeave(); }, {.icon = "UI/icon_back", .caption = &pause.leaveText});
    auto& animator = over->addComponent<engine::Animator>();
    // The tracks find their targets by node name, so renaming "Panel" would leave its scale
    // without a target. The fade ends at kShade's own alpha, matching the overlay's resting tint,
    // and finishes halfway through the 0.28 scale.
    animator.addState("appear", {fade("Overlay", 0, kShade.a, 0.14f),
                                 scale("Panel", Vec3(0.7f), Vec3(1.0f), 0.28f)});
    pause.animator = &animator;
    pause.overlay = over;
    over->setActive(false);
    // The settings panel is built after this one, so its pointer cannot be set yet and is filled
    // when the wiring runs.
    refs.screens->add(pause, [&pause](const engine::Wiring& w) {
        w.fill(pause.cover, pause.levelSelect, pause.settings);
    });
}

// One row of the panel: a caption at the left, the control at the right.
engine::Text* rowCaption(engine::Scene& scene, engine::GameObject* parent, const char* name,
                         float y) {
    // The caption spans x from -260 to -40, and a 220 wide control at 150 spans 40 to 260, so the
    // two halves mirror each other.
    return ui::text(scene, parent, name, {-150, y}, "", 40, kWhite, engine::TextAlign::Left,
                    {220, 60});
}

void buildSettingsPanel(engine::Scene& scene, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, refs.canvas, "Settings");
    auto& settings = root->addComponent<SettingsPanel>();
    settings.audioPlayer = audio;
    overlay(scene, root);
    engine::GameObject* box = ui::node(scene, root, "Panel", {0, 0});
    panel(scene, box, "Bg", {0, 0}, {620, 700}, kPanel)->raycastTarget = true;
    settings.title = ribbonTitle(scene, box, {0, 346}, "", kRibbon, 420.0f);
    closeButton(scene, box, {270, 306}, audio, [&settings] { settings.onBtnClose(); });

    settings.musicTitle = rowCaption(scene, box, "MusicTitle", 170);
    // The button hands out its face besides the caption, so that the component can restyle it as
    // well as change its text when the setting flips.
    button(scene, box, "BtnMusic", {150, 170}, {220, 96}, kGreen, audio,
           [&settings] { settings.onBtnMusic(); },
           {.caption = &settings.musicState, .face = &settings.musicFace});
    settings.soundsTitle = rowCaption(scene, box, "SoundsTitle", 40);
    button(scene, box, "BtnSounds", {150, 40}, {220, 96}, kGreen, audio,
           [&settings] { settings.onBtnSounds(); },
           {.caption = &settings.soundsState, .face = &settings.soundsFace});

    settings.languageTitle = ui::text(scene, box, "LanguageTitle", {0, -84}, "", 40, kWhite,
                                      engine::TextAlign::Center, {520, 60});
    // The two language buttons span -250 to -10 and 10 to 250. Both faces are kept, since choosing
    // one language affects how the other button should look.
    button(scene, box, "BtnChinese", {-130, -196}, {240, 100}, kGreen, audio,
           [&settings] { settings.onBtnLanguage(Language::Chinese); },
           {.caption = &settings.chineseText, .face = &settings.chineseFace});
    button(scene, box, "BtnEnglish", {130, -196}, {240, 100}, kGrey, audio,
           [&settings] { settings.onBtnLanguage(Language::English); },
           {.caption = &settings.englishText, .face = &settings.englishFace});

    auto& animator = root->addComponent<engine::Animator>();
    // Ends at kDim's alpha, not kShade's as in the pause overlay; it has to agree with the tint
    // that overlay() gives by default.
    animator.addState("appear", {fade("Overlay", 0, kDim.a, 0.14f),
                                 scale("Panel", Vec3(0.7f), Vec3(1.0f), 0.28f)});
    settings.animator = &animator;
    root->setActive(false);
    // No wiring callback: all that is set on this component is at hand here.
    refs.screens->add(settings);
}

void buildFpsLabel(engine::Scene& scene, GameSceneRefs& refs) {
    // A canvas of its own, over every other one (the desktop advert host's included).
    engine::GameObject* root = scene.createObject("FpsLabel");
    root->addComponent<engine::Canvas>().sortOrder = kFpsSortOrder;
    auto& fps = root->addComponent<FpsLabel>();
    // The bottom edge's middle, in the strip kept for it: the top corners hold the clock panels
    // and the diamond counter, the bottom corners the match's advert buttons, the advert
    // placeholder stands above the strip and the markers' circle stays above it.
    engine::GameObject* tag = ui::node(scene, root, "Tag", {0.0f, kFpsStripTop - 25.0f});
    // The pill is 34 tall and centred 25 under kFpsStripTop, so it covers from 8 to 42 below the
    // strip's top.
    pill(scene, tag, "Bg", {0, 0}, {160, 34}, kNameBg);
    fps.label =
        ui::text(scene, tag, "Text", {0, 0}, "", 24, kWhite, engine::TextAlign::Center, {150, 30});
    fps.panel = tag;
    // Only the tag is hidden. The component sits on the root, which stays active, and can bring
    // the tag back through fps.panel.
    tag->setActive(false);
    refs.screens->add(fps);
}

}  // namespace

// refs must already hold the canvas, audio player, logic, lights and screen table, because the
// builders use or copy those pointers at once.
void buildPauseAndSettings(engine::Scene& scene, GameSceneRefs& refs) {
    buildPauseOverlay(scene, refs);
    buildSettingsPanel(scene, refs);  // after the overlay: it opens over it
    // Its place in this order does not affect stacking, which its own canvas's sort order decides.
    buildFpsLabel(scene, refs);
}

}  // namespace game

/*
 * Builds three screens: the main menu, the mode chooser and the question asked before quitting.
 * Each builder creates a root node with a screen component, adds widgets whose presses call that
 * component, stores pointers to those the component needs, and adds the screen to the table. Links
 * to other screens are filled in through a callback given to the table, so they do not depend on
 * build order. Some presses are completed by an animation: when the menu has left, its animator
 * calls onMode, and when the chooser has left, its animator calls onClose.
 */
#include <array>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/Texts.h"
#include "game/match/Logic.h"
#include "game/scene/FrontEndBuilders.h"
#include "game/scene/GameScene.h"
#include "game/scene/ScreenKit.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/Caption.h"
#include "game/screens/Cover.h"
#include "game/screens/Mode.h"
#include "game/screens/QuitAsk.h"
#include "game/screens/ScreenTable.h"

namespace game {

namespace {

using namespace kit;

// A square menu button: a face, an icon and a caption under it.
engine::GameObject* tileButton(engine::Scene& scene, engine::GameObject* parent, const char* name,
                               Vec2 pos, engine::Color color, std::string_view icon,
                               const std::string TextCfg::*captionKey, AudioPlayer* audio,
                               std::function<void()> onClick, engine::Image** faceOut) {
    // The face pointer goes straight through to the button helper. A caller with no use for it
    // passes null, as the sign-in tile does, since it keeps the returned object instead.
    engine::GameObject* b = button(scene, parent, name, pos, {132, 132}, color, audio,
                                   std::move(onClick), {.face = faceOut});
    picture(scene, b, "Icon", {0, 16}, {72, 72}, icon);
    // The label is created empty and tied to a field of TextCfg by the member pointer, so no
    // wording is fixed here.
    caption(ui::text(scene, b, "Caption", {0, -40}, "", 26, kWhite, engine::TextAlign::Center,
                     {128, 34}),
            captionKey);
    return b;
}

// An upgrade card: icon, caption, level, and the price on a green pill; the card is the button.
engine::GameObject* upgradeCard(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                Vec2 pos, std::string_view icon, AudioPlayer* audio,
                                std::function<void()> onClick, engine::Text** caption,
                                engine::Text** level, engine::Text** price) {
    // Built from a panel and not with the button helper, so the card has to be made a tap target
    // and given its press handler by hand. The three Text pointers are written without a check and
    // must point to valid storage. Their labels stay empty here and are left for the owner to
    // fill.
    engine::Image* card = panel(scene, parent, name, pos, {320, 196}, kCard);
    card->raycastTarget = true;
    engine::GameObject* o = &card->gameObject();
    picture(scene, o, "Glow", {-96, 34}, {130, 130}, "UI/glow", ui::rgb(255, 255, 255, 0.25f));
    picture(scene, o, "Icon", {-96, 34}, {88, 88}, icon);
    *caption = ui::text(scene, o, "Caption", {44, 56}, "", 36, kWhite, engine::TextAlign::Center,
                        {180, 46});
    *level =
        ui::text(scene, o, "Level", {44, 14}, "", 30, kGold, engine::TextAlign::Center, {180, 40});
    engine::Image* tag = face(scene, o, "Price", {0, -54}, {268, 72}, kGreen);
    picture(scene, &tag->gameObject(), "Icon", {-62, 2}, {50, 50}, "UI/icon_diamond");
    *price = ui::text(scene, &tag->gameObject(), "Text", {18, 2}, "", 36, kWhite,
                      engine::TextAlign::Center, {140, 50});
    onPress(*o, audio, std::move(onClick));
    return o;
}

// The menu's parts and where each comes from when it appears (and goes when it leaves).
constexpr Vec3 kFromTop{0, 260, 0};
// These are offsets from the resting place, not screen positions. Top, Bottom, Left and Right are
// plain nodes at the origin whose children carry the real positions, so moving a node to zero puts
// its whole group in place.
constexpr Vec3 kFromBottom{0, -420, 0};
constexpr Vec3 kFromLeft{-260, 0, 0};
constexpr Vec3 kFromRight{260, 0, 0};

// Adds the two states that bring the menu in and take it out. The names used here have to match
// the child nodes made in buildMenu. Hole is scaled and never moved, because its node rests at y =
// 140 and a move to zero would pull it off its place.
void menuAnimations(engine::Animator& animator) {
    using engine::Ease;
    const Vec3 zero(0.0f), one(1.0f);
    // The starts are staggered: the top leads, the bottom follows after 0.04 and the sides after
    // 0.08. The hole finishes last, at 0.06 + 0.42 = 0.48 seconds.
    animator.addState(
        Cover::kAppearState,
        {fade("", 0, 1, 0.18f), move("Top", kFromTop, zero, 0.36f),
         move("Bottom", kFromBottom, zero, 0.4f, 0.04f),
         move("Left", kFromLeft, zero, 0.36f, 0.08f), move("Right", kFromRight, zero, 0.36f, 0.08f),
         scale("Hole", Vec3(0.4f), one, 0.42f, 0.06f)});
    // The slides end by 0.26 seconds while the fade starts 0.04 late and ends at 0.30, so the menu
    // is still partly visible as its parts move off.
    animator.addState(
        Cover::kDisappearState,
        {move("Top", zero, kFromTop, 0.26f, 0.0f, Ease::InQuad),
         move("Bottom", zero, kFromBottom, 0.26f, 0.0f, Ease::InQuad),
         move("Left", zero, kFromLeft, 0.24f, 0.0f, Ease::InQuad),
         move("Right", zero, kFromRight, 0.24f, 0.0f, Ease::InQuad),
         scale("Hole", one, Vec3(1.25f), 0.26f, 0.0f, Ease::InQuad), fade("", 1, 0, 0.26f, 0.04f)});
}

}  // namespace

// Builds the menu and connects it to Cover. The press handlers hold a reference to the component,
// so it must live as long as its buttons do. The camera and the level map are optional, and their
// pointers are set only when they exist; the screen table is required.
void buildMenu(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, parent, "Cover");
    // Lets the root fade together with everything under it.
    root->addComponent<engine::CanvasGroup>();
    auto& cover = root->addComponent<Cover>();
    if (refs.camera) cover.mainCamera = &refs.camera->transform();
    cover.uiMgr = refs.uiMgr;
    cover.audioPlayer = refs.audioPlayer;
    if (refs.logic && refs.logic->levelMap) cover.levelMap = &refs.logic->levelMap->gameObject();

    // The name field at the top: a border in the skin colour round a white pill, the hint
    // inside while it is empty.
    engine::GameObject* top = ui::node(scene, root, "Top");
    cover.inputTip = pill(scene, top, "InputTip", {0, 470}, {456, 92}, kWhite);
    // The border pill is 16 larger each way, so 8 of it shows on every side. The input pill lies
    // over it and has to be a tap target for the field to be selected.
    engine::Image* fieldBg = pill(scene, top, "Input", {0, 470}, {440, 76}, ui::rgb(250, 251, 255));
    fieldBg->raycastTarget = true;
    auto& field = fieldBg->gameObject().addComponent<engine::InputField>();
    field.size = {440, 76};
    field.fontSize = 38;
    field.align = engine::TextAlign::Center;
    // The edited text is not passed on; Cover has its own pointer to the field, set on the next
    // line.
    field.onEndEdit = [&cover](const std::string&) { cover.onInputField(); };
    cover.input = &field;
    // The hint, the name and the field's own text are all centred on the same spot, so they would
    // overlap if shown together. Cover gets pointers to both labels.
    cover.inputTipText = ui::text(scene, &fieldBg->gameObject(), "Hint", {0, 0}, "", 32,
                                  ui::rgb(150, 156, 176), engine::TextAlign::Center, {420, 60});
    // The name as it shows while nobody edits it, in the skin colour.
    cover.userName = ui::text(scene, &fieldBg->gameObject(), "Name", {0, 0}, "", 40, kWhite,
                              engine::TextAlign::Center, {420, 64});

    // The hero hole in its skin.
    engine::GameObject* hole = ui::node(scene, root, "Hole", {0, 140});
    picture(scene, hole, "Glow", {0, 0}, {560, 560}, "UI/glow", ui::rgb(255, 255, 255, 0.45f));
    // Slightly larger than the skin and 16 lower, the shadow ends at -168 where the skin ends at
    // -150, while its top at 136 stays hidden. That leaves a crescent of 18 below the hole.
    picture(scene, hole, "Shadow", {0, -16}, {304, 304}, "UI/disc", ui::rgb(0, 0, 0, 0.35f));
    cover.hole = ui::image(scene, hole, "Skin", {0, 0}, {300, 300}, kWhite);

    // Sign-in on the left (only while due), skins and free diamonds on the right.
    engine::GameObject* left = ui::node(scene, root, "Left");
    cover.btnSignIn = tileButton(
        scene, left, "BtnSignIn", {-282, 330}, kOrange, "UI/icon_calendar",
        &TextCfg::cover_btnSignIn, audio, [&cover] { cover.onSignIn(); }, nullptr);
    // A child of the sign-in tile, so it is shown and hidden with it. It spans 38 to 66 both ways
    // and so ends exactly at the corner of the 132 wide tile.
    engine::Image* dot = ui::image(scene, cover.btnSignIn, "Dot", {52, 52}, {28, 28}, kRed);
    dot->sprite = sprite(scene, "UI/disc");
    tileButton(
        scene, left, "BtnSettings", {-282, 166}, kWhite, "UI/icon_gear", &TextCfg::settings_title,
        audio, [&cover] { cover.onBtnSettings(); }, &cover.btnSettings);

    engine::GameObject* right = ui::node(scene, root, "Right");
    tileButton(
        scene, right, "BtnSkin", {282, 330}, kWhite, "UI/icon_skin", &TextCfg::cover_btnSkin, audio,
        [&cover] { cover.onBtnSkin(); }, &cover.btnSkin);
    engine::GameObject* ad = tileButton(
        scene, right, "BtnAd", {282, 166}, kWhite, "UI/icon_video", &TextCfg::cover_btnAd, audio,
        [&cover] { cover.onBtnAd(); }, &cover.btnAd);
    // The pill sits across the upper edge of the tile, from 54 to 90 where the tile ends at 66.
    // Its text is read once, here, and is not tied to a TextCfg field as the tile captions are.
    engine::Image* bonus = pill(scene, ad, "Bonus", {0, 72}, {112, 36}, kGold);
    ui::text(scene, &bonus->gameObject(), "Text", {0, 0}, rewardCaption(), 24, ui::rgb(90, 50, 0),
             engine::TextAlign::Center, {108, 32});

    // The upgrades and the play button at the bottom.
    engine::GameObject* bottom = ui::node(scene, root, "Bottom");
    // The two cards are 320 wide and centred at -172 and 172, which leaves 24 between them and
    // makes the pair 664 wide, the same as the warning badge above.
    upgradeCard(
        scene, bottom, "BtnSpeed", {-172, -246}, "UI/icon_speed", audio,
        [&cover] { cover.onBtnBuffSpeed(); }, &cover.btnSpeedText, &cover.speedLevel,
        &cover.speedPrice);
    upgradeCard(
        scene, bottom, "BtnScore", {172, -246}, "UI/icon_score", audio,
        [&cover] { cover.onBtnBuffScore(); }, &cover.btnUpgradeText, &cover.scoreLevel,
        &cover.scorePrice);
    engine::GameObject* play =
        button(scene, bottom, "BtnPlay", {0, -462}, {470, 150}, kWhite, audio,
               [&cover] { cover.onBtnPlay(); }, {.face = &cover.btnMode});
    picture(scene, play, "Icon", {-120, 4}, {84, 84}, "UI/icon_play");
    cover.btnPlayText = ui::text(scene, play, "Text", {36, 4}, "", 72, kWhite,
                                 engine::TextAlign::Center, {240, 90});

    // Above the upgrades, while progress cannot be saved: a red badge with the reason.
    engine::Image* warning =
        pill(scene, bottom, "SaveWarning", {0, -104}, {664, 60}, ui::rgb(200, 40, 48, 0.94f));
    // The mark covers -320 to -280 and the text box starts at 22 - 290 = -268, so the reason
    // cannot run into the mark.
    engine::Image* mark =
        ui::image(scene, &warning->gameObject(), "Mark", {-300, 0}, {40, 40}, kWhite);
    mark->sprite = sprite(scene, "UI/disc");
    ui::text(scene, &mark->gameObject(), "Text", {0, 1}, "!", 30, kRed, engine::TextAlign::Center,
             {40, 40});
    cover.saveWarningText = ui::text(scene, &warning->gameObject(), "Text", {22, 0}, "", 24, kWhite,
                                     engine::TextAlign::Center, {580, 44});
    // Cover keeps the badge's object and not its image, so one switch shows or hides the pill, the
    // mark and the text together.
    cover.saveWarning = &warning->gameObject();
    cover.saveWarning->setActive(false);

    auto& animator = root->addComponent<engine::Animator>();
    menuAnimations(animator);
    // The mode chooser opens once the menu has left.
    animator.onEnd = [&cover](const std::string& state) {
        // The callback receives the name of the state that ended, and the end of the appear state
        // must not open the chooser.
        if (state == Cover::kDisappearState) cover.onMode();
    };
    cover.animator = &animator;
    // The callback reads effect and cityPreview when it runs, so they may be set after this
    // function. It holds refs by reference, so refs must still exist at that time.
    refs.screens->add(cover, [&cover, &refs](const engine::Wiring& w) {
        w.fill(cover.diamondStore, cover.settings, cover.mode, cover.skin, cover.signIn);
        cover.effect = refs.effect;
        cover.cityMap = refs.cityPreview;
    });
}

// Builds the chooser, hidden, with one card per mode. A press is handled in two steps: onBtnMode
// gets the mode number at once, and onClose follows when the panel has finished leaving.
void buildModeChooser(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, parent, "Mode");
    auto& mode = root->addComponent<Mode>();
    mode.logic = refs.logic;
    overlay(scene, root);
    engine::GameObject* box = ui::node(scene, root, "Panel", {0, -20});
    // The animator fades the panel with all its children, which needs a group here. The quit
    // question only scales its panel and does without.
    box->addComponent<engine::CanvasGroup>();
    // The background takes taps so that a press between the cards does not fall through to what
    // lies behind the panel.
    panel(scene, box, "Bg", {0, 0}, {640, 840}, kPanel)->raycastTarget = true;
    caption(ribbonTitle(scene, box, {0, 412}, ""), &TextCfg::mode_title);
    closeButton(scene, box, {284, 372}, audio, [&mode] { mode.onBtnClose(); });

    // One row of the table below. The caption is the address of the Mode field that receives the
    // label, while desc names the text field that the description is tied to.
    struct Card {
        const char* name;
        int mode;
        engine::Color color;
        const char* picture;
        engine::Text** caption;
        const std::string TextCfg::*desc;
    };
    const std::array<Card, 3> cards{{
        {"Classic", 1, ui::rgb(236, 96, 70), "UI/mode_classic", &mode.classicText,
         &TextCfg::mode_classicDesc},
        {"Survival", 2, ui::rgb(30, 164, 210), "UI/mode_clear", &mode.survivalText,
         &TextCfg::mode_survivalDesc},
        {"Level", 3, kPurple, "UI/mode_level", &mode.levelText, &TextCfg::mode_levelDesc},
    }};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& c = cards[i];
        // The handler keeps its own copy of the number, because c refers to the local table, which
        // is gone by the time a card is pressed. The card centres fall at 206, -30 and -266,
        // leaving 22 between cards 214 high.
        const int m = c.mode;
        engine::GameObject* card = button(scene, box, std::string("Btn") + c.name,
                                          {0, 206 - 236.0f * static_cast<float>(i)}, {584, 214},
                                          c.color, audio, [&mode, m] { mode.onBtnMode(m); });
        picture(scene, card, "Picture", {-192, 4}, {170, 170}, c.picture);
        *c.caption = ui::text(scene, card, "Caption", {86, 42}, "", 50, kWhite,
                              engine::TextAlign::Center, {380, 64});
        caption(ui::text(scene, card, "Desc", {86, -26}, "", 21, ui::rgb(255, 255, 255, 0.9f),
                         engine::TextAlign::Center, {390, 40}),
                c.desc);
        engine::GameObject* mark =
            &picture(scene, card, "Last", {260, 76}, {56, 56}, "UI/icon_check")->gameObject();
        mark->setActive(false);
        // Marks are stored in card order, so the mark for mode m is entry m - 1.
        mode.modeMarks[i] = mark;
    }

    auto& animator = root->addComponent<engine::Animator>();
    using engine::Ease;
    // The overlay fades to the alpha of kDim and not to 1, so the scene behind stays visible
    // through it.
    animator.addState(Mode::kAppearState,
                      {fade("Overlay", 0, kDim.a, 0.16f), fade("Panel", 0, 1, 0.14f),
                       scale("Panel", Vec3(0.72f), Vec3(1.0f), 0.32f)});
    animator.addState(Mode::kDisappearState,
                      {scale("Panel", Vec3(1.0f), Vec3(0.8f), 0.2f, 0.0f, Ease::InQuad),
                       fade("Panel", 1, 0, 0.2f), fade("Overlay", kDim.a, 0, 0.22f)});
    // Once the panel has gone, the choice is carried out: exactly once per press.
    animator.onEnd = [&mode](const std::string& state) {
        if (state == Mode::kDisappearState) mode.onClose();
    };
    mode.animator = &animator;
    root->setActive(false);
    // The cover and the level select are separate screens, so their pointers are filled in through
    // the callback and must not be relied on before it has run.
    refs.screens->add(mode,
                      [&mode](const engine::Wiring& w) { w.fill(mode.cover, mode.levelSelect); });
}

// Builds the question with its two answers, hidden at first. The three texts start empty and
// QuitAsk holds pointers to them, as they are not tied to TextCfg fields here.
void buildQuitAsk(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, parent, "QuitAsk");
    auto& ask = root->addComponent<QuitAsk>();
    overlay(scene, root);
    engine::GameObject* box = ui::node(scene, root, "Panel");
    // Takes taps for the same reason as the chooser's background: a press beside the buttons stops
    // at the panel.
    panel(scene, box, "Bg", {0, 0}, {560, 340}, kPanel)->raycastTarget = true;
    ask.question = ui::text(scene, box, "Question", {0, 64}, "", 38, kWhite,
                            engine::TextAlign::Center, {520, 60});
    engine::GameObject* no = button(scene, box, "BtnNo", {-128, -72}, {232, 96}, kGrey, audio,
                                    [&ask] { ask.onBtnNo(); });
    ask.noText =
        ui::text(scene, no, "Text", {0, 4}, "", 38, kWhite, engine::TextAlign::Center, {220, 60});
    engine::GameObject* yes = button(scene, box, "BtnYes", {128, -72}, {232, 96}, kRed, audio,
                                     [&ask] { ask.onBtnYes(); });
    ask.yesText =
        ui::text(scene, yes, "Text", {0, 4}, "", 38, kWhite, engine::TextAlign::Center, {220, 60});
    auto& animator = root->addComponent<engine::Animator>();
    // This is the only state, with no leaving animation and no end callback, so closing cannot
    // wait for an animation to end as the other two screens do.
    animator.addState("appear", {fade("Overlay", 0, kDim.a, 0.14f),
                                 scale("Panel", Vec3(0.6f), Vec3(1.0f), 0.28f)});
    ask.animator = &animator;
    root->setActive(false);
    refs.screens->add(ask);
}

}  // namespace game

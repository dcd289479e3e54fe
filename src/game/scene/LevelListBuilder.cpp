/*
 * Builds the level selection page and the template its scrolling list makes entries from. The
 * template must be registered before the page is built, because the page looks it up once and
 * stores the result. Building only wires things together: the page gets its title, close button,
 * scroll view and appear animation, starts hidden and is handed to the screen table. Each entry
 * gets its parts and a button that passes presses to its LevelItem, and its texts start empty.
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
#include "game/screens/LevelItem.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/ScreenTable.h"

namespace game {

namespace {

using namespace kit;

constexpr Vec2 kEntry{150.0f, 150.0f};
constexpr Vec2 kListViewport{680.0f, 940.0f};
// The number's box, and the lock badge under it: apart for any two-digit number.
constexpr Vec2 kNumberPos{0.0f, 16.0f};
constexpr Vec2 kNumberSize{140.0f, 80.0f};
constexpr Vec2 kLockBadgeSize{44.0f, 44.0f};
// The badge spans y from -70 to -26 and the number's box from -24 to 56, so 2 units keep them
// apart; moving or enlarging either can close that gap.
constexpr Vec2 kLockBadgePos{0.0f, -48.0f};

engine::ObjectTemplate levelItemTemplate() {
    return {kLevelItemTemplate, [](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                auto& item = root.addComponent<LevelItem>();
                auto& bg = root.addComponent<engine::Image>();
                bg.size = kEntry;
                item.bg = &bg;
                static const std::array<const char*, 5> kBackgrounds{
                    "UI/level_locked", "UI/level_next", "UI/level_passed", "UI/level_reward_next",
                    "UI/level_reward_passed"};
                // Pushed in array order without skipping, so an index into bgTextrues always means
                // the same picture; a new background needs this bound and the array's size raised
                // together.
                for (int s = 0; s < 5; ++s) {
                    item.bgTextrues.push_back(sprite(scene, kBackgrounds[static_cast<size_t>(s)]));
                }
                item.levelTxt = ui::text(scene, &root, "Level", kNumberPos, "", 66, kWhite,
                                         engine::TextAlign::Center, kNumberSize);
                item.maxScoreTxt =
                    ui::text(scene, &root, "Score", {0, -34}, "", 22, ui::rgb(255, 255, 255, 0.9f),
                             engine::TextAlign::Center, {130, 28});
                // Spans y from -62 to -50, just under the score line's box, which ends at -48. The
                // lock badge covers the middle of both.
                item.scoreBar = pillBar(scene, &root, "Bar", {0, -56}, {112, 12},
                                        ui::rgb(0, 0, 0, 0.3f), kGold);
                // Over the number, which stays readable through the veil; not a raycast
                // target, so a press still reaches the entry's button (which ignores it).
                engine::GameObject* lock = ui::node(scene, &root, "Lock");
                picture(scene, lock, "Veil", {0, 0}, kEntry, "UI/level_lock_veil");
                picture(scene, lock, "Badge", kLockBadgePos, kLockBadgeSize,
                        "UI/level_lock_badge");
                // Veil and badge hang under one node, so a single switch shows or hides both; an
                // entry starts without them.
                lock->setActive(false);
                item.lockOverlay = lock;
                root.addComponent<engine::Button>().onClick = [&item] { item.onBtnClick(); };
            }};
}

}  // namespace

void buildLevelList(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs) {
    AudioPlayer* audio = refs.audioPlayer;
    engine::GameObject* root = ui::node(scene, parent, "LevelSelect");
    root->addComponent<engine::CanvasGroup>();
    auto& list = root->addComponent<LevelSelect>();
    list.logic = refs.logic;
    backdrop(scene, root);
    engine::GameObject* header = ui::node(scene, root, "Header");
    list.title = ribbonTitle(scene, header, {0, 500}, "");
    closeButton(scene, header, kPageClose, audio, [&list] { list.onBtnClose(); });

    engine::GameObject* body = ui::node(scene, root, "Body");
    // Shares the list's centre and is 24 larger each way, which leaves a rim of 12 units around
    // the viewport.
    panel(scene, body, "Bg", {0, -70}, kListViewport + Vec2(24, 24), kPanelDeep);
    engine::GameObject* view = ui::node(scene, body, "List", {0, -70});
    auto& scroll = view->addComponent<engine::ScrollView>();
    scroll.viewportSize = kListViewport;
    scroll.content = ui::node(scene, view, "Content");
    list.scrollView = &scroll;
    // Looked up once, at build time: a template registered afterwards would not reach this page.
    list.levelItemTemplate = scene.resources().findTemplate(kLevelItemTemplate);

    auto& animator = root->addComponent<engine::Animator>();
    // Header and Body are moved by name and come to rest at zero, so their contents carry the real
    // offsets, such as the title's 500. Renaming either node means changing its move as well.
    animator.addState(LevelSelect::kAppearState,
                      {fade("", 0, 1, 0.16f), move("Header", {0, 160, 0}, {0, 0, 0}, 0.34f),
                       move("Body", {0, -160, 0}, {0, 0, 0}, 0.34f, 0.03f)});
    list.animator = &animator;
    root->setActive(false);
    // The callback holds a reference to the component, not to a local, so it may run after this
    // function returns, for as long as the page exists.
    refs.screens->add(list, [&list](const engine::Wiring& w) { w.fill(list.cover); });
}

void registerLevelItemTemplate(engine::Resources& resources) {
    resources.registerTemplate(levelItemTemplate());
}

}  // namespace game

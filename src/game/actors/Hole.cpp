/*
 * Keeps a hole's level, size, look and guide arrows, and animates its growth, swallowing and
 * revival. setLevel, beSwallow and revive do not resize the body themselves: they set destScale,
 * offsetScale and isScale, and updateAction moves show's scale there over the following late
 * frames, then runs actionListener once. The labels, the pit and the skin are placed from that
 * scale in the same late hook, so they follow a transition without code of their own.
 */
#include "game/actors/Hole.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "game/actors/AddScore.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"

namespace game {

namespace {
constexpr engine::Color kBoxGuideColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kPlantGuideColor{1.0f, 0.82f, 0.1f, 1.0f};

// The engine has no object copy: a box arrow repeats the arrow's placement and renderers, each
// with a material of its own so that recolouring it leaves the direction arrow alone.
void copyLook(engine::Scene& scene, const engine::GameObject& from, engine::GameObject& to) {
    to.transform().localPosition = from.transform().localPosition;
    to.transform().localEulerAngles = from.transform().localEulerAngles;
    to.transform().localScale = from.transform().localScale;
    if (const auto* r = from.getComponent<engine::MeshRenderer>()) {
        auto& copy = to.addComponent<engine::MeshRenderer>();
        copy.mesh = r->mesh;
        copy.castShadows = r->castShadows;
        if (r->material) copy.material = std::make_shared<engine::Material>(*r->material);
    }
    for (const auto& child : from.children()) {
        copyLook(scene, *child, *scene.createObject(child->name(), &to));
    }
}

void paint(engine::GameObject& object, engine::Color color) {
    std::vector<engine::MeshRenderer*> renderers;
    object.getComponentsInChildren(renderers);
    for (auto* r : renderers)
        r->ownMaterial().color = color;
}
}  // namespace

Hole::Hole() : mGameConfig(&GameConfig::getInstance()), mGameData(&GameData::getInstance()) {}

void Hole::init(int id, const std::string& name) {
    mName = name;
    if (nameTxt) nameTxt->text = name;
    mId = id;
    if (heroMark) heroMark->setActive(id == 0);
    mIsActive = true;
    mExp = 0;
    mReviveTime = 0.0f;
    mIsStartRevive = false;
    setLevel(1);
    setDirShow(Vec3(0.0f, 0.0f, 1.0f));
}

// Level 1 gives 3 outside the level mode, 2 on a reward level and 1 on an ordinary level; there
// each further level adds only 0.5.
float Hole::sizeForLevel(int level) const {
    const float l = static_cast<float>(level);
    if (toGameMode(mGameData->getSelectMode()) != GameMode::Level) return l + 2.0f;
    if (isRewardLevel(mGameData->getSelectLevel())) return l + 1.0f;
    return 0.5f + 0.5f * l;
}

void Hole::setLevel(int level) {
    mLevel = std::min(level, kMaxLevel);
    // The size follows the level asked for, so a capped hole still grows once more.
    const float s = sizeForLevel(level);
    destScale = Vec3(s);
    const Vec3 current = show ? show->transform().localScale : Vec3(0.0f);
    // A tenth of the way per frame, so a change takes about ten frames whatever their length: from
    // 3 to 4 it moves 0.1 a frame.
    offsetScale = (destScale - current) / 10.0f;
    isScale = true;
}

void Hole::addExp(int addValue) {
    int k = 10;
    const bool levelMode = toGameMode(mGameData->getSelectMode()) == GameMode::Level;
    if (levelMode) k = isRewardLevel(mGameData->getSelectLevel()) ? 50 : 100;
    mExp += addValue;
    // Read before setLevel changes mLevel, so that the price taken off is that of the level just
    // left. With k = 10 at level 2, 15 + 8 = 23 reaches 20, and level 3 starts with 3. One call
    // raises at most one level; a larger surplus waits for the next call.
    const int level = mLevel;
    if (mExp >= k * level) {
        setLevel(level + 1);
        mExp -= k * level;
    }
    if (mId == 0 && !levelMode && show) {
        engine::GameObject* o = scene().instantiate(addScoreTemplate, show);
        if (!o) return;
        o->transform().localPosition = Vec3(0.0f);
        if (auto* score = o->getComponentInChildren<AddScore>()) score->setScore(addValue);
    }
}

void Hole::setDir(Vec3 dir) {
    mDir = dir;
    setDirShow(dir);
}

void Hole::placeArrow(engine::GameObject& arrow, Vec3 dir) {
    const float a = engine::heading(dir);
    arrow.transform().localEulerAngles = Vec3(90.0f, a, 0.0f);
    const float rad = a * engine::kPi / 180.0f;
    // The heading counts from +z towards +x: 0 degrees gives (0, 0, 1.2) and 90 degrees gives
    // (1.2, 0, 0). These are local units, so arrows under show move outwards as the hole grows.
    arrow.transform().localPosition = Vec3(1.2f * std::sin(rad), 0.0f, 1.2f * std::cos(rad));
}

void Hole::setDirShow(Vec3 dir) {
    if (dirShow) placeArrow(*dirShow, dir);
}

void Hole::setSkin(int skinId, int index) {
    mSkinId = skinId;
    mSkinIndex = index;
    const std::string path = mGameConfig->getSkinFileName(skinId, index);
    if (skin) {
        const engine::Sprite* sprite = scene().resources().sprite(path);
        if (!sprite) engine::log("Hole: no skin picture at " + path);
        // Assigned even when null, so a missing picture does not leave the former skin's on the
        // hole.
        skin->ownMaterial().texture = sprite;
    }
    const engine::Color color = mGameConfig->getSkinColor(skinId, index);
    if (dirShow) paint(*dirShow, color);
    if (rim) rim->ownMaterial().color = color;
    // The lip catches the light: the skin's colour, lighter.
    if (lip) {
        // Each channel goes 45% of the way to white, so 0.2 becomes 0.56 and none passes 1.
        lip->ownMaterial().color = {color.r + (1.0f - color.r) * 0.45f,
                                    color.g + (1.0f - color.g) * 0.45f,
                                    color.b + (1.0f - color.b) * 0.45f, color.a};
    }
    if (nameTxt) nameTxt->color = color;
}

void Hole::setCrownVisible(bool visible) {
    if (crown) crown->setActive(visible);
}

// Zero in all axes when there is no body or no collider.
Vec3 Hole::getBoxSize() const {
    const auto* box = show ? show->getComponent<engine::BoxCollider>() : nullptr;
    return box ? box->worldBounds().size : Vec3(0.0f);
}

void Hole::addBoxGuide() {
    if (!show || !dirShow) return;
    engine::GameObject* arrow = scene().createObject("BoxGuide", show);
    copyLook(scene(), *dirShow, *arrow);
    arrow->transform().localScale = dirShow->transform().localScale;
    paint(*arrow, kBoxGuideColor);
    mBoxGuides.push_back(arrow);
}

void Hole::removeBoxGuide(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mBoxGuides.size()) return;
    scene().destroy(mBoxGuides[static_cast<std::size_t>(index)]);
    // Later arrows move down one index, so an index held from before the removal may now mean
    // another arrow.
    mBoxGuides.erase(mBoxGuides.begin() + index);
}

void Hole::setBoxGuide(int index, Vec3 dir, bool active) {
    if (index < 0 || static_cast<std::size_t>(index) >= mBoxGuides.size()) {
        engine::log("Hole: no box arrow " + std::to_string(index) + " of " +
                    std::to_string(mBoxGuides.size()));
        return;
    }
    engine::GameObject& arrow = *mBoxGuides[static_cast<std::size_t>(index)];
    if (!active) {
        arrow.setActive(false);
        return;
    }
    arrow.setActive(true);
    placeArrow(arrow, dir);
}

void Hole::setPlantGuide(Vec3 dir, bool active) {
    // Hiding comes before the creation below, so a guide that was never shown is not made just to
    // be hidden.
    if (!active) {
        if (mPlantGuide) mPlantGuide->setActive(false);
        return;
    }
    if (!mPlantGuide) {
        if (!show || !dirShow) return;
        mPlantGuide = scene().createObject("PlantGuide", show);
        copyLook(scene(), *dirShow, *mPlantGuide);
        paint(*mPlantGuide, kPlantGuideColor);
    }
    mPlantGuide->setActive(true);
    placeArrow(*mPlantGuide, dir);
}

int Hole::beSwallow() {
    mReviveTime = 5.0f;
    // Inactive from this moment, while the object itself stays on until the shrink has ended and
    // the listener switches it off.
    mIsActive = false;
    isScale = true;
    destScale = Vec3(0.0f);
    const Vec3 current = show ? show->transform().localScale : Vec3(0.0f);
    offsetScale = (Vec3(0.0f) - current) / 10.0f;
    actionListener = [this] { gameObject().setActive(false); };
    return mLevel;
}

void Hole::revive() {
    // Repeated calls during the growth are ignored; otherwise each would work out a new, smaller
    // step from the current scale and the growth would drag on.
    if (mIsStartRevive) return;
    gameObject().setActive(true);
    mIsStartRevive = true;
    isScale = true;
    // Back to the size of its level in this mode, in all three axes: the shrink left y at 0,
    // which would flatten the crown, the label's height and the floating scores.
    destScale = Vec3(sizeForLevel(mLevel));
    const Vec3 current = show ? show->transform().localScale : Vec3(0.0f);
    offsetScale = (destScale - current) / 10.0f;
    // The hole counts as active only at full size. Setting this listener also replaces a shrink's
    // pending one, so a revival begun in mid-shrink is not switched off at its end.
    actionListener = [this] {
        mIsActive = true;
        mIsStartRevive = false;
    };
}

void Hole::lateUpdate() {
    // The scale moves first, since the labels and the look below are worked out from it.
    updateAction();
    if (crown && crown->activeSelf()) {
        crown->transform().localEulerAngles.y += 180.0f * scene().time().deltaTime;
    }
    placeLabels();
    placeLook();
}

float Hole::liftFor(float scale) {
    // Scale 3 lifts by 0.002 + 0.004 * 27 = 0.11; from scale 30 up only the 0.002 over the ground
    // remains.
    return 0.002f + kLiftPerScale * std::max(0.0f, kLiftTop - scale);
}

void Hole::placeLook() {
    if (!show) return;
    const float s = show->transform().localScale.y;
    if (!(s > 1e-3f)) return;
    const float lift = liftFor(show->transform().localScale.x);
    // Divided by s because show's scale multiplies local offsets; the lift itself is in world
    // units.
    if (skin) skin->transform().localPosition.y = lift / s;
    if (!pit) return;
    pit->transform().localPosition.y = (lift + kPitLift) / s;
    if (const engine::Camera* camera = scene().mainCamera()) {
        // The pit's local -z towards the camera, along the ground.
        const Vec3 toCamera =
            camera->transform().worldPosition() - show->transform().worldPosition();
        // With the camera straight overhead there is no direction along the ground, and the pit
        // keeps its last heading.
        if (toCamera.x * toCamera.x + toCamera.z * toCamera.z > 1e-6f) {
            pit->transform().localEulerAngles.y =
                std::atan2(-toCamera.x, -toCamera.z) * 180.0f / engine::kPi;
        }
    }
}

float Hole::nameHeightFor(float scale) {
    // Constant at 1.4 up to scale 5, then 0.1 more per unit: 2.4 at scale 15.
    return std::max(1.4f, 0.9f + 0.1f * scale);
}

void Hole::placeLabels() {
    // Cleared first, so that either early return below leaves no stale place for HoleLabels to
    // use.
    mNamePlace.placed = false;
    if (!show || (!nameTxt && !crown)) return;
    const float s = show->transform().localScale.x;
    if (!(s > 1e-3f)) return;  // shrunk to nothing: nothing to place against
    // While it is swallowed or comes back, the labels shrink and grow with the hole.
    const float full = sizeForLevel(mLevel);
    // An active hole that is merely growing to its next level keeps full-sized labels; only an
    // inactive one scales them, to half when s is half of full.
    const float presence = mIsActive || full <= 0.0f ? 1.0f : std::clamp(s / full, 0.0f, 1.0f);
    const float h = nameHeightFor(s) * presence;
    const float gap = 0.15f * h;
    // Never much wider than a small hole itself (the level mode's first holes are tiny).
    const float crownWidth = std::min(kCrownToName * h, kCrownToHole * s * presence);

    const Vec3 centre = show->transform().worldPosition();
    const engine::Vec3 worldUp{0.0f, 1.0f, 0.0f};
    Vec3 away{0.0f, 0.0f, 1.0f};  // on the ground, away from the viewer
    Vec3 up = worldUp;            // the screen's up in the world
    if (const engine::Camera* camera = scene().mainCamera()) {
        const engine::Transform& ct = camera->transform();
        const Vec3 eye = ct.worldPosition();
        const Vec3 forward = ct.forward();
        up = engine::normalizedOrZero(Vec3(ct.worldMatrix() * engine::Vec4(0, 1, 0, 0)));
        // The points that show straight above the centre lie in the plane through the eye, the
        // centre and the screen's up; away is that plane's direction along the ground.
        const Vec3 n = glm::cross(centre - eye, up);
        Vec3 g = glm::cross(n, worldUp);
        // The cross products vanish when, for instance, the hole lies along the screen's up from
        // the eye; the view direction along the ground stands in.
        if (glm::length(g) < 1e-4f) g = Vec3(forward.x, 0.0f, forward.z);
        g = engine::normalizedOrZero(g);
        // The cross products give a line but not which way along it is far from the viewer, so the
        // view direction decides.
        if (glm::dot(g, forward) < 0.0f) g = -g;
        if (glm::length(g) > 0.0f) away = g;
        if (glm::length(up) == 0.0f) up = worldUp;
    }
    const Vec3 rimTop = centre + away * (kOuterRadius * s);
    const Vec3 namePos = rimTop + up * (0.5f * h + gap);
    if (nameTxt) {
        nameTxt->height = h;
        nameTxt->transform().setWorldPosition(namePos);
    }
    if (crown) {
        // The crown's picture reaches about 0.6 of its width below its origin and 0.7 above.
        crown->transform().setWorldPosition(namePos + up * (0.5f * h + gap + 0.6f * crownWidth));
        // Divided by s to cancel show's scale, as with the lift in placeLook.
        crown->transform().localScale = Vec3(crownWidth / s);
    }
    const bool crowned = crown && crown->activeSelf();
    // The 1.3 is the crown's 0.6 below its origin plus 0.7 above. At scale 3 with h = 1.4, gap is
    // 0.21 and the crown 1.8 wide, so a crowned name reaches 0.7 + 0.21 + 2.34 = 3.25 up.
    mNamePlace = {namePos, h, 0.5f * h + (crowned ? gap + 1.3f * crownWidth : 0.0f), true};
}

void Hole::liftLabels(Vec3 by) {
    if (nameTxt) nameTxt->transform().setWorldPosition(nameTxt->transform().worldPosition() + by);
    if (crown) crown->transform().setWorldPosition(crown->transform().worldPosition() + by);
    // Keeps the record in line with the moved label. The next placeLabels sets everything afresh,
    // so lifts do not add up over frames.
    mNamePlace.at += by;
}

void Hole::updateAction() {
    if (!isScale || !show) return;
    Vec3& scale = show->transform().localScale;
    // While more than one step is left, take a step; the last stretch is set exactly at the end,
    // so rounding in the sums cannot leave the scale off its target.
    if (glm::length(destScale - scale) > glm::length(offsetScale)) {
        scale += offsetScale;
        return;
    }
    // Copied, and isScale and the listener cleared, before the call: a transition or listener that
    // the callback sets up then survives it.
    const Vec3 target = destScale;
    isScale = false;
    if (actionListener) {
        auto listener = std::move(actionListener);
        actionListener = nullptr;
        listener();
    }
    show->transform().localScale = target;
}

}  // namespace game

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/match/BuildData.h"
#include "game/scene/BuildingCatalogue.h"
#include "game/scene/FrontEndBuilders.h"
#include "game/scene/GameScene.h"
#include "game/screens/Cover.h"

namespace game {

namespace {

constexpr const char* kMapPath = "Json/map0";
// How far past the picture's edges (as a share of its half-size) a building may stand and still
// be built, so that the sides of the view are not bare.
constexpr float kMargin = 0.25f;
// Tall buildings just behind the far edge reach into the picture: their tops are tested too.
constexpr float kTopHeight = 8.0f;
// Routes slower than this (units per second) are people walking.
constexpr float kWalkerSpeed = 2.0f;
// The portrait screen the menu is made for.
constexpr float kAspect = 720.0f / 1280.0f;

// Whether the menu camera sees a point (with the margin).
class MenuView {
  public:
    MenuView()
        : mView(glm::inverse(
              engine::trs(Cover::kCameraPosition, Cover::kCameraEuler, engine::Vec3(1.0f)))),
          mFocal(1.0f / std::tan(Cover::kCameraFieldOfView * engine::kDeg2Rad * 0.5f)) {}

    bool sees(const engine::Vec3& world) const {
        const engine::Vec3 c = engine::Vec3(mView * engine::Vec4(world, 1.0f));
        if (c.z < 1.0f) return false;
        const float x = c.x * mFocal / kAspect / c.z;
        const float y = c.y * mFocal / c.z;
        return std::abs(x) <= 1.0f + kMargin && std::abs(y) <= 1.0f + kMargin;
    }

  private:
    engine::Mat4 mView;
    float mFocal;
};

}  // namespace

engine::GameObject* buildCityPreview(engine::Scene& scene, GameSceneRefs& /*refs*/) {
    engine::GameObject* root = scene.createObject("CityPreview");
    engine::GameObject* decor = scene.createObject("Decor", root);
    const auto text = scene.resources().loadText(kMapPath);
    if (!text) {
        engine::log(std::string("city preview: map file '") + kMapPath +
                    "' not found; the menu shows the bare ground");
        return root;
    }
    JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
    if (!parseJsonPack(*text, pack, error, warnings)) {
        engine::log(std::string("city preview: map file '") + kMapPath + "' unreadable (" + error +
                    "); the menu shows the bare ground");
        return root;
    }
    const MenuView view;
    const std::string folder(kBuildTemplateFolder);
    for (const BuildData& b : pack.builds) {
        if (!view.sees(b.position) && !view.sees(b.position + engine::Vec3(0, kTopHeight, 0)))
            continue;
        // Walkers frozen mid-stride read as a crowd standing in line; parked cars look fine.
        if (b.turnings.size() > 1 && b.speed < kWalkerSpeed) continue;
        // Missing templates are the match's to report; the preview just leaves them out.
        const engine::ObjectTemplate* tpl = scene.resources().findTemplate(folder + b.name);
        engine::GameObject* o = tpl ? scene.instantiate(tpl, decor) : nullptr;
        if (!o) continue;
        engine::Transform& t = o->transform();
        t.localPosition = b.position;
        t.localEulerAngles = b.rotation;
        t.localScale = b.scale;
        // Still decoration: no routes, no swallowing; nothing of it runs per frame.
        if (auto* build = o->getComponent<Build>()) build->setEnabled(false);
    }
    return root;
}

}  // namespace game

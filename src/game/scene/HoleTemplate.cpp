#include "game/scene/HoleTemplate.h"

#include <memory>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "game/actors/AddScore.h"
#include "game/actors/Hole.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Vec3;

constexpr engine::Color kBody = ui::rgb(16, 16, 24);
constexpr engine::Color kDepth = ui::rgb(4, 4, 8);
constexpr engine::Color kGold = ui::rgb(255, 198, 40);
constexpr engine::Color kGoldDark = ui::rgb(222, 150, 20);
constexpr engine::Color kScore = ui::rgb(255, 236, 90);

engine::MeshRenderer& part(engine::GameObject& parent, const std::string& name, const char* mesh,
                           Vec3 pos, Vec3 scale, engine::Color color, bool seeThrough = false,
                           Vec3 euler = Vec3(0.0f)) {
    engine::Scene& scene = parent.scene();
    engine::Resources& res = scene.resources();
    engine::GameObject* o = scene.createObject(name, &parent);
    o->transform().localPosition = pos;
    o->transform().localEulerAngles = euler;
    o->transform().localScale = scale;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = res.mesh(mesh);
    r.material = std::make_shared<engine::Material>();
    r.material->shader = res.shader(seeThrough ? "transparent" : "opaque");
    r.material->color = color;
    r.castShadows = false;
    return r;
}

// Gold band with four points, turning about its own vertical axis.
engine::GameObject* buildCrown(engine::GameObject& show) {
    engine::Scene& scene = show.scene();
    engine::GameObject* crown = scene.createObject("Crown", &show);
    crown->transform().localPosition = {0.0f, 0.42f, 0.5f};
    crown->transform().localScale = Vec3(0.3f);
    part(*crown, "Band", "cylinder", {0, 0, 0}, {1.0f, 0.4f, 1.0f}, kGold).castShadows = true;
    part(*crown, "Base", "cylinder", {0, -0.22f, 0}, {1.08f, 0.08f, 1.08f}, kGoldDark);
    const Vec3 points[] = {{0.34f, 0, 0}, {-0.34f, 0, 0}, {0, 0, 0.34f}, {0, 0, -0.34f}};
    int n = 0;
    for (const Vec3& p : points) {
        const std::string name = "Point" + std::to_string(++n);
        part(*crown, name, "cone", {p.x, 0.45f, p.z}, {0.3f, 0.5f, 0.3f}, kGold);
        part(*crown, name + "Gem", "sphere", {p.x, 0.74f, p.z}, Vec3(0.13f), kGoldDark);
    }
    crown->setActive(false);
    return crown;
}
}  // namespace

engine::ObjectTemplate addScoreTemplate() {
    return {"AddScore", [](engine::GameObject& root) {
                auto& score = root.addComponent<AddScore>();
                // The score rises 5 of its local units; this node scales them down so that it
                // stays close over a big hole too (about 0.75 of the hole's scale).
                engine::GameObject* rise = root.scene().createObject("Rise", &root);
                rise->transform().localScale = Vec3(0.15f);
                engine::GameObject* o = root.scene().createObject("Text", rise);
                o->transform().localPosition = {0.0f, 2.0f, 0.0f};
                auto& label = o->addComponent<engine::Text3D>();
                label.height = 1.6f;
                label.color = kScore;
                score.show = &label;
                o->setActive(false);
            }};
}

engine::ObjectTemplate holeTemplate() {
    return {"Hole", [](engine::GameObject& root) {
                static const engine::ObjectTemplate kAddScore = addScoreTemplate();
                engine::Scene& scene = root.scene();
                auto& hole = root.addComponent<Hole>();

                engine::GameObject* show = scene.createObject("Show", &root);
                auto& box = show->addComponent<engine::BoxCollider>();
                box.center = {0.0f, 0.05f, 0.0f};
                box.size = {kHoleBoxSize, 0.1f, kHoleBoxSize};
                hole.show = show;

                // Flat layers, lowest first, a little apart so that they never fight for depth.
                hole.skin = &part(*show, "Skin", "disc", {0, 0.002f, 0}, {1.5f, 1.0f, 1.5f},
                                  {1, 1, 1, 1}, true);
                hole.rim =
                    &part(*show, "Rim", "disc", {0, 0.004f, 0}, {1.08f, 1.0f, 1.08f}, {1, 1, 1, 1});
                part(*show, "Body", "disc", {0, 0.006f, 0}, {1.0f, 1.0f, 1.0f}, kBody);
                part(*show, "Depth", "disc", {0, 0.008f, 0}, {0.78f, 1.0f, 0.78f}, kDepth);

                // The arrow is turned (90, a, 0) like a picture standing in the x-y plane; its
                // mesh lies in x-z, so the inner part tips it back onto the ground.
                engine::GameObject* dir = scene.createObject("DirShow", show);
                dir->transform().localScale = Vec3(0.45f);
                part(*dir, "Arrow", "arrow", {0, 0, -0.02f}, Vec3(1.0f), {1, 1, 1, 1}, false,
                     {-90.0f, 0.0f, 0.0f});
                hole.dirShow = dir;

                hole.crown = buildCrown(*show);

                engine::GameObject* name = scene.createObject("Name", show);
                name->transform().localPosition = {0.0f, 0.15f, 0.8f};
                auto& label = name->addComponent<engine::Text3D>();
                label.height = 1.4f;
                hole.nameTxt = &label;

                hole.addScoreTemplate = &kAddScore;
            }};
}

void registerHoleTemplates(engine::Resources& resources) {
    resources.registerTemplate(holeTemplate());
    resources.registerTemplate(addScoreTemplate());
}

}  // namespace game

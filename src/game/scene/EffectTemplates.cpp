/*
 * Builds three small effect objects in code and registers them as templates. Each template pairs a
 * name with a function that receives a fresh root, adds its behaviour component and hangs the
 * visible parts beneath it. Two are canvas pieces made with the ui helpers, while the third is
 * made of world meshes and a 3D label. Registration has to come before buildTopBar looks up
 * "FlyDiamond", or its reward diamonds will not fly.
 */
#include "game/scene/EffectTemplates.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "game/actors/AddDiamond.h"
#include "game/actors/Fly.h"
#include "game/actors/GameTip.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
constexpr engine::Color kDiamond = ui::rgb(70, 200, 255);
constexpr engine::Color kDiamondLight = ui::rgb(190, 240, 255);
constexpr engine::Color kDiamondDark = ui::rgb(30, 120, 210);

// A square stood on its corner.
engine::Image* gem(engine::Scene& scene, engine::GameObject* parent, const char* name,
                   engine::Vec2 pos, float side, engine::Color color) {
    engine::Image* img = ui::image(scene, parent, name, pos, {side, side}, color);
    // The quarter-turned square is wider than its side: a side of 40 measures about 57 units from
    // corner to corner.
    img->transform().localEulerAngles = {0.0f, 0.0f, 45.0f};
    return img;
}

void meshPart(engine::GameObject& parent, const char* name, const char* mesh, engine::Vec3 pos,
              engine::Vec3 scale, engine::Vec3 euler, engine::Color color) {
    engine::Scene& scene = parent.scene();
    engine::GameObject* o = scene.createObject(name, &parent);
    o->transform().localPosition = pos;
    o->transform().localEulerAngles = euler;
    o->transform().localScale = scale;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = scene.resources().mesh(mesh);
    // A new material per part lets the two halves of one gem hold different colours; a shared one
    // would give both the colour set last.
    r.material = std::make_shared<engine::Material>();
    r.material->shader = scene.resources().shader("opaque");
    r.material->color = color;
}
}  // namespace

engine::ObjectTemplate flyDiamondTemplate() {
    return {"FlyDiamond", [](engine::GameObject& root) {
                engine::Scene& scene = root.scene();
                root.addComponent<Fly>();
                gem(scene, &root, "Edge", {0, 0}, 40, kDiamondDark);
                // With sides of 40 and 32, the dark edge shows as a rim 4 units wide on each side
                // of the face.
                gem(scene, &root, "Face", {0, 0}, 32, kDiamond);
                gem(scene, &root, "Shine", {-4, 5}, 12, kDiamondLight);
            }};
}

engine::ObjectTemplate gameTipTemplate() {
    return {"GameTip", [](engine::GameObject& root) {
                auto& tip = root.addComponent<GameTip>();
                // The component keeps a pointer to its own label, which starts out empty.
                tip.show = ui::text(root.scene(), &root, "Text", {0, 0}, "", 44,
                                    ui::rgb(255, 255, 255), engine::TextAlign::Center, {680, 64});
            }};
}

engine::ObjectTemplate addDiamondTemplate() {
    return {
        "AddDiamond", [](engine::GameObject& root) {
            auto& marker = root.addComponent<AddDiamond>();
            engine::GameObject* show = root.scene().createObject("Show", &root);
            // Two cones point to point make the gem; its label rises with it.
            meshPart(*show, "Top", "cone", {0, 0.2f, 0}, {0.7f, 0.3f, 0.7f}, {0, 0, 0}, kDiamond);
            // The half turn about x makes this cone point the opposite way from the top one.
            meshPart(*show, "Bottom", "cone", {0, -0.15f, 0}, {0.7f, 0.4f, 0.7f}, {180, 0, 0},
                     kDiamondDark);
            engine::GameObject* o = root.scene().createObject("Text", show);
            o->transform().localPosition = {0.0f, 0.7f, 0.0f};
            auto& label = o->addComponent<engine::Text3D>();
            label.text = "+1";
            label.color = kDiamondLight;
            label.height = 1.0f;
            // The cones and the label are all children of this node, so moving it alone carries
            // the whole marker while the root stays put.
            marker.show = show;
        }};
}

void registerEffectTemplates(engine::Resources& resources) {
    resources.registerTemplate(flyDiamondTemplate());
    resources.registerTemplate(gameTipTemplate());
    resources.registerTemplate(addDiamondTemplate());
}

}  // namespace game

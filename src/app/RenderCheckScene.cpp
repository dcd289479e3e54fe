/*
 * Builds a fixed scene that puts opaque, see-through, textured and directly queued meshes, 3D
 * labels and a canvas side by side. buildRenderCheckSceneByName turns a scene name into an
 * instance count and calls buildRenderCheckScene, which makes the objects through small helpers
 * and returns pointers to the notable ones. The instance field works out its matrices once in
 * start, from values the builder has set, and queues them every frame. The sprites are made in
 * code and held by components, so their pixels live in the scene that shows them.
 */
#include "app/RenderCheckScene.h"

#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"

namespace app {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Queues a grid of small boxes every frame through the direct-drawing queue.
class InstanceField final : public engine::Component {
  public:
    // The builder sets these fields after adding the component. start reads count, origin and
    // extent once, so changing them later moves nothing.
    int count = 0;
    Vec3 origin{0.0f};
    Vec2 extent{6.0f, 3.0f};
    // Held here because the queue is handed only a bare pointer to it every frame.
    std::shared_ptr<engine::Material> material;
    const engine::Mesh* mesh = nullptr;

    void start() override {
        // The side of the smallest square grid that holds count boxes: 10 boxes need a side of 4.
        // At least 1, so that a count of 0 does not divide by zero below.
        const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
        // Cells are square and sized by the longer extent. With 10 boxes over 6 by 3 the step is 6
        // / 4 = 1.5 and a box is 0.9 wide, which leaves gaps between neighbours.
        const float step = std::max(extent.x, extent.y) / static_cast<float>(side);
        const float size = step * 0.6f;
        mMatrices.clear();
        for (int i = 0; i < count; ++i) {
            // Columns are centred on origin.x, while rows start at origin.z and run away from it.
            // With the step of 1.5 and the origin at (0, 0, 7), box 0 stands at x = -3 + 0.75 =
            // -2.25 and z = 7.75.
            const float x =
                origin.x - extent.x * 0.5f + step * (static_cast<float>(i % side) + 0.5f);
            const float z = origin.z + step * (static_cast<float>(i / side) + 0.5f);
            // Raised by half its size, so that the box stands on origin.y instead of being sunk
            // halfway into it.
            mMatrices.push_back(
                engine::trs(Vec3(x, origin.y + size * 0.5f, z), Vec3(0, 45, 0), Vec3(size)));
        }
    }
    void update() override {
        for (const auto& m : mMatrices)
            scene().graphics().drawMesh(mesh, material.get(), m);
    }

  private:
    std::vector<engine::Mat4> mMatrices;
};

// Owns the procedural sprite the canvas shows.
class CheckerSprite final : public engine::Component {
  public:
    // The canvas image keeps this sprite's address, so the component must exist for as long as the
    // image is drawn.
    engine::Sprite sprite;
    CheckerSprite() {
        sprite.path = "render-check/checker";
        sprite.width = sprite.height = 8;
        sprite.id = (1ull << 62) + 1;  // far from the ids the resources hand out
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Halving the coordinates makes squares of 2 by 2 pixels: (0, 0) and (2, 2) are
                // near white, (2, 0) is blue.
                const bool on = ((x / 2) + (y / 2)) % 2 == 0;
                const std::uint8_t c[4] = {static_cast<std::uint8_t>(on ? 250 : 40),
                                           static_cast<std::uint8_t>(on ? 250 : 40),
                                           static_cast<std::uint8_t>(on ? 250 : 200), 255};
                // Four bytes a pixel, row by row, 8 * 8 * 4 = 256 in all, which has to agree with
                // the width and height above.
                sprite.pixels.insert(sprite.pixels.end(), c, c + 4);
            }
    }
};

// Owns the two-colour picture laid on the ground disc: magenta on its left half, cyan on its
// right, so that a mirrored or missing texture shows at a glance.
class HalvesSprite final : public engine::Component {
  public:
    engine::Sprite sprite;
    HalvesSprite() {
        sprite.path = "render-check/halves";
        sprite.width = sprite.height = 16;
        // Differs from the checker's id, so that the two pictures are not taken for one.
        sprite.id = (1ull << 62) + 2;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint8_t magenta[4] = {230, 40, 200, 255}, cyan[4] = {30, 210, 230, 255};
                const std::uint8_t* c = x < 8 ? magenta : cyan;
                sprite.pixels.insert(sprite.pixels.end(), c, c + 4);
            }
    }
};

// Makes a new material on every call, so recolouring one object leaves the others alone. The
// shader follows seeThrough and not the colour's alpha: the glass box's 0.4 needs the flag as
// well.
std::shared_ptr<engine::Material> material(engine::Scene& scene, Color color,
                                           bool seeThrough = false) {
    auto m = std::make_shared<engine::Material>();
    m->shader = scene.resources().shader(seeThrough ? "transparent" : "opaque");
    m->color = color;
    return m;
}

engine::GameObject* box(engine::Scene& scene, const char* name, Vec3 pos, Vec3 size, Color color,
                        bool seeThrough = false) {
    engine::GameObject* o = scene.createObject(name);
    o->transform().localPosition = pos;
    o->transform().localScale = size;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = scene.resources().mesh("box");
    r.material = material(scene, color, seeThrough);
    return o;
}

engine::GameObject* label(engine::Scene& scene, const char* name, Vec3 pos, const char* text,
                          Color color) {
    engine::GameObject* o = scene.createObject(name);
    o->transform().localPosition = pos;
    auto& t = o->addComponent<engine::Text3D>();
    t.text = text;
    t.color = color;
    t.height = 0.7f;
    return o;
}

// The sprite stays the caller's: only its address is stored in the image.
engine::GameObject* image(engine::GameObject* parent, const char* name, Vec2 pos, Vec2 size,
                          Color color, const engine::Sprite* sprite = nullptr) {
    engine::GameObject* o = parent->createChild(name);
    o->transform().localPosition = Vec3(pos, 0.0f);
    auto& i = o->addComponent<engine::Image>();
    i.size = size;
    i.color = color;
    i.sprite = sprite;
    return o;
}

// The position is relative to the parent. Returns the component and not its object, so that a
// caller can change the words later, as the button does.
engine::Text& text(engine::GameObject* parent, const char* name, Vec2 pos, const char* utf8,
                   float fontSize, Color color, Vec2 size = Vec2(680.0f, 60.0f),
                   engine::TextAlign align = engine::TextAlign::Center) {
    engine::GameObject* o = parent->createChild(name);
    o->transform().localPosition = Vec3(pos, 0.0f);
    auto& t = o->addComponent<engine::Text>();
    t.text = utf8;
    t.fontSize = fontSize;
    t.color = color;
    t.size = size;
    t.align = align;
    return t;
}

}  // namespace

RenderCheckRefs buildRenderCheckScene(engine::Scene& scene, int instances) {
    // Lives until the function returns, so it spans every object and component added below.
    engine::Scene::AwakeHold hold(scene);
    RenderCheckRefs r;

    engine::GameObject* cam = scene.createObject("Camera");
    // From a height of 9, a pitch of 42 degrees meets the ground about 10 units ahead, near z = 1,
    // just in front of the red and blue boxes.
    cam->transform().localPosition = Vec3(0.0f, 9.0f, -9.0f);
    cam->transform().localEulerAngles = Vec3(42.0f, 0.0f, 0.0f);
    r.camera = &cam->addComponent<engine::Camera>();
    r.camera->fieldOfView = 60.0f;

    engine::GameObject* sun = scene.createObject("Light");
    sun->transform().localEulerAngles = Vec3(55.0f, -30.0f, 0.0f);
    sun->addComponent<engine::Light>();

    // The centre at -0.25 with a height of 0.5 puts the top of the ground at y = 0. The solid
    // boxes have their centres at half their height, so they stand on it.
    r.ground = box(scene, "Ground", Vec3(0.0f, -0.25f, 4.0f), Vec3(12.0f, 0.5f, 20.0f),
                   Color{0.36f, 0.72f, 0.38f, 1.0f});
    r.redBox =
        box(scene, "RedBox", Vec3(-2.2f, 0.75f, 1.5f), Vec3(1.5f), Color{0.9f, 0.15f, 0.12f, 1.0f});
    r.blueBox = box(scene, "BlueBox", Vec3(2.2f, 1.0f, 2.5f), Vec3(1.5f, 2.0f, 1.5f),
                    Color{0.15f, 0.3f, 0.9f, 1.0f});
    box(scene, "YellowBox", Vec3(0.0f, 0.5f, 5.0f), Vec3(1.0f), Color{0.95f, 0.85f, 0.1f, 1.0f});
    // Nearer the camera than the red box and overlapping it on screen.
    r.glassBox = box(scene, "GlassBox", Vec3(-2.2f, 1.0f, -0.6f), Vec3(2.4f, 2.0f, 0.5f),
                     Color{0.85f, 0.95f, 1.0f, 0.4f}, true);

    // A textured disc on the ground between the red and the blue box.
    engine::GameObject* disc = scene.createObject("TexturedDisc");
    // Lifted 0.01 above the ground's top; at the same height the two surfaces would flicker
    // through each other.
    disc->transform().localPosition = Vec3(0.0f, 0.01f, 2.0f);
    disc->transform().localScale = Vec3(2.0f, 1.0f, 2.0f);
    auto& discRenderer = disc->addComponent<engine::MeshRenderer>();
    discRenderer.mesh = scene.resources().mesh("disc");
    discRenderer.material = material(scene, Color{1, 1, 1, 1});
    // The sprite's component sits on the disc itself, so the picture exists as long as the object
    // that shows it.
    discRenderer.material->texture = &disc->addComponent<HalvesSprite>().sprite;

    auto& field = scene.createObject("Instances")->addComponent<InstanceField>();
    field.count = instances;
    field.origin = Vec3(0.0f, 0.0f, 7.0f);
    // A large count gets a wider field, so its boxes shrink less: 1600 have a side of 40 and a
    // step of 10 / 40 = 0.25, where a width of 6 would give 0.15.
    field.extent = instances > 1000 ? Vec2(10.0f, 6.0f) : Vec2(6.0f, 3.0f);
    field.mesh = scene.resources().mesh("box");
    field.material = material(scene, Color{0.95f, 0.55f, 0.1f, 1.0f});

    // Shares x and z with the blue box, whose top is at 2.0, so the label floats above it.
    r.englishLabel = label(scene, "EnglishLabel", Vec3(2.2f, 2.7f, 2.5f), "Hello",
                           Color{1.0f, 1.0f, 1.0f, 1.0f});
    r.chineseLabel = label(scene, "ChineseLabel", Vec3(-2.2f, 2.6f, 1.5f), "你好，世界",
                           Color{1.0f, 0.95f, 0.3f, 1.0f});

    engine::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto& checker = canvas->addComponent<CheckerSprite>();
    // Covers y from 500 to 640, which takes in both lines of text, centred at 600 and 535.
    r.topPanel = image(canvas, "TopPanel", Vec2(0.0f, 570.0f), Vec2(720.0f, 140.0f),
                       Color{0.08f, 0.08f, 0.2f, 0.85f});
    text(canvas, "Title", Vec2(0.0f, 600.0f), "Render check", 48.0f, Color{1, 1, 1, 1});
    text(canvas, "Chinese", Vec2(0.0f, 535.0f), "渲染检查：中文与 English", 36.0f,
         Color{1.0f, 0.85f, 0.2f, 1.0f});
    r.sprite = image(canvas, "Checker", Vec2(-250.0f, -330.0f), Vec2(128.0f, 128.0f),
                     Color{1, 1, 1, 1}, &checker.sprite);
    text(canvas, "Clock", Vec2(250.0f, -330.0f), "01:23", 56.0f, Color{1, 1, 1, 1},
         Vec2(200.0f, 70.0f));

    // Three rows in a viewport that shows two: the third is clipped away.
    r.scrollView = canvas->createChild("Scroll");
    r.scrollView->transform().localPosition = Vec3(0.0f, -330.0f, 0.0f);
    auto& sv = r.scrollView->addComponent<engine::ScrollView>();
    sv.viewportSize = Vec2(200.0f, 160.0f);
    engine::GameObject* content = r.scrollView->createChild("Content");
    sv.content = content;
    // The content is 80 taller than the viewport, so the whole scroll distance is one row.
    sv.contentSize = Vec2(200.0f, 240.0f);
    const Color rows[3] = {{0.9f, 0.3f, 0.6f, 1}, {0.3f, 0.8f, 0.9f, 1}, {0.2f, 0.2f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i)
        image(content, "Row", Vec2(100.0f, -40.0f - 80.0f * static_cast<float>(i)),
              Vec2(200.0f, 76.0f), rows[i]);

    r.button = image(canvas, "Button", Vec2(0.0f, -520.0f), Vec2(320.0f, 110.0f),
                     Color{0.98f, 0.5f, 0.1f, 1.0f});
    auto& button = r.button->addComponent<engine::Button>();
    r.buttonText =
        &text(r.button, "Label", Vec2(0.0f), "OK", 48.0f, Color{1, 1, 1, 1}, Vec2(300.0f, 90.0f));
    // The handler captures this pointer and not r, a local of this function that must not be
    // referred to when a click comes.
    engine::Text* caption = r.buttonText;
    button.onClick = [caption] { caption->text = "Clicked"; };
    return r;
}

// Names are matched exactly. False for any other name, the empty one included, means that nothing
// was built and the caller can build its own scene.
bool buildRenderCheckSceneByName(engine::Scene& scene, std::string_view name) {
    if (name == "render-check") {
        buildRenderCheckScene(scene, kRenderCheckInstances);
        return true;
    }
    if (name == "render-check-10k") {
        buildRenderCheckScene(scene, kRenderCheckBenchInstances);
        return true;
    }
    return false;
}

}  // namespace app

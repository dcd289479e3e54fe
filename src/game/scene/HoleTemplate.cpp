#include "game/scene/HoleTemplate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Text3D.h"
#include "game/actors/AddScore.h"
#include "game/actors/HeroMark.h"
#include "game/actors/Hole.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Vec3;

// The pit's wall from its lip down to the bottom, lighter where the light still reaches.
constexpr engine::Color kWall[] = {ui::rgb(70, 64, 92), ui::rgb(54, 49, 72), ui::rgb(40, 36, 55),
                                   ui::rgb(29, 26, 41), ui::rgb(20, 18, 29), ui::rgb(12, 11, 18)};
constexpr engine::Color kBottom = ui::rgb(4, 4, 8);
// The pit's opening and the circles of its wall: each deeper circle is smaller and shifted
// towards the viewer (local -z, the pit node is turned to face the camera) until it touches the
// opening's near edge, so the far wall shows and the near one hides behind the rim.
constexpr float kOpening = 0.5f;
constexpr float kWallStep = 0.04f;
constexpr float kLipInner = kOpening, kLipOuter = 0.515f, kRimOuter = 0.56f;
constexpr engine::Color kGold = ui::rgb(255, 198, 40);
constexpr engine::Color kGoldDark = ui::rgb(222, 150, 20);
constexpr engine::Color kScore = ui::rgb(255, 224, 40);
constexpr engine::Color kScoreRim = ui::rgb(40, 18, 52);
constexpr engine::Color kHeroRing = ui::rgb(255, 255, 255);
constexpr engine::Color kHeroGlow{1.0f, 0.84f, 0.2f, HeroMark::kGlowHigh};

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
    r.material->mouth = engine::MouthRole::OverPit;
    r.castShadows = false;
    return r;
}

engine::MeshRenderer& flatPart(engine::GameObject& parent, const std::string& name,
                               const engine::Mesh* mesh, engine::Color color,
                               engine::MouthRole mouth = engine::MouthRole::OverPit) {
    engine::Scene& scene = parent.scene();
    engine::GameObject* o = scene.createObject(name, &parent);
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = std::make_shared<engine::Material>();
    r.material->shader = scene.resources().shader("opaque");
    r.material->color = color;
    r.material->mouth = mouth;
    r.castShadows = false;
    return r;
}

// A flat band between two circles on the ground, facing up: the outer one of radius ro about
// (0, 0, -zo), the inner one of radius ri about (0, 0, -zi), the inner inside the outer. The
// bands of one hole never overlap, so they lie at one height and never fight for depth.
const engine::Mesh* band(engine::Resources& res, const std::string& name, float ro, float zo,
                         float ri, float zi) {
    if (const engine::Mesh* m = res.mesh(name)) return m;
    auto m = std::make_unique<engine::Mesh>();
    m->name = name;
    constexpr int kSegments = 48;
    auto add = [&](Vec3 a, Vec3 b, Vec3 c) {
        // Wound to face +y.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        for (const Vec3& p : {a, b, c}) {
            m->positions.push_back(p);
            m->normals.push_back({0.0f, 1.0f, 0.0f});
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    };
    auto at = [](float r, float z, float a) {
        return Vec3(r * std::sin(a), 0.0f, r * std::cos(a) - z);
    };
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 2.0f * engine::kPi * static_cast<float>(k) / kSegments;
        const float a1 = 2.0f * engine::kPi * static_cast<float>(k + 1) / kSegments;
        const Vec3 o0 = at(ro, zo, a0), o1 = at(ro, zo, a1);
        if (ri <= 0.0f) {
            add(Vec3(0.0f, 0.0f, -zo), o0, o1);
            continue;
        }
        const Vec3 i0 = at(ri, zi, a0), i1 = at(ri, zi, a1);
        add(o0, o1, i1);
        add(o0, i1, i0);
    }
    m->recomputeBounds();
    return res.registerMesh(std::move(m));
}

// The wall's bands and the bottom look the same in every hole: one material each for all of
// them, so that the renderer draws a band of every hole at once. A kept material is used again
// only while it names this scene's shader, so a later scene never sees a stale one.
std::shared_ptr<engine::Material> pitMaterial(engine::Resources& res, std::size_t band,
                                              engine::Color color) {
    static std::vector<std::shared_ptr<engine::Material>> kept;
    if (kept.size() <= band) kept.resize(band + 1);
    const engine::Shader* shader = res.shader("opaque");
    std::shared_ptr<engine::Material>& m = kept[band];
    if (!m || m->shader != shader || !(m->color == color)) {
        m = std::make_shared<engine::Material>();
        m->shader = shader;
        m->color = color;
        m->mouth = engine::MouthRole::Pit;
    }
    return m;
}

// The rim in the skin's colour, its lip in a lighter one, then the pit: its wall in bands that
// darken downwards and its bottom.
void buildPit(engine::GameObject& show, Hole& hole) {
    engine::Scene& scene = show.scene();
    engine::Resources& res = scene.resources();
    engine::GameObject* pit = scene.createObject("Pit", &show);
    hole.pit = pit;
    // The rim, its lip and the pit mark where the mouth shows, so low scenery over it is not
    // drawn there.
    constexpr engine::MouthRole kPit = engine::MouthRole::Pit;
    hole.rim = &flatPart(*pit, "Rim", band(res, "hole/rim", kRimOuter, 0, kLipOuter, 0),
                         {1, 1, 1, 1}, kPit);
    hole.lip = &flatPart(*pit, "Lip", band(res, "hole/lip", kLipOuter, 0, kLipInner, 0),
                         {1, 1, 1, 1}, kPit);
    float r = kOpening;
    std::size_t k = 0;
    for (const engine::Color& c : kWall) {
        const float inner = r - kWallStep;
        const std::string name = "hole/wall" + std::to_string(k);
        flatPart(*pit, "Wall" + std::to_string(k),
                 band(res, name, r, kOpening - r, inner, kOpening - inner), c)
            .material = pitMaterial(res, k, c);
        r = inner;
        ++k;
    }
    flatPart(*pit, "Bottom", band(res, "hole/bottom", r, kOpening - r, 0.0f, 0.0f), kBottom)
        .material = pitMaterial(res, k, kBottom);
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

// A white ring just outside the skin with a breathing glow round it, in no skin's colour and
// wider than any hole's look, so that it tells the hero apart whatever the bots wear.
engine::GameObject* buildHeroMark(engine::GameObject& show, Hole& hole) {
    engine::Scene& scene = show.scene();
    engine::Resources& res = scene.resources();
    engine::GameObject* o = scene.createObject("HeroMark", &show);
    auto& mark = o->addComponent<HeroMark>();
    mark.hole = &hole;
    constexpr float kIn = Hole::kOuterRadius + 0.02f, kMid = kIn + 0.07f, kOut = kMid + 0.13f;
    mark.ring = &flatPart(*o, "Ring", band(res, "hole/mark", kMid, 0, kIn, 0), kHeroRing);
    mark.glow = &flatPart(*o, "Glow", band(res, "hole/markGlow", kOut, 0, kMid, 0), kHeroGlow);
    mark.glow->material->shader = res.shader("transparent");
    o->setActive(false);
    return o;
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
                // Bright gold in a dark rim: it reads over the pit and the pale ground alike.
                label.color = kScore;
                label.outline = kScoreRim;
                label.outlineWidth = 0.08f;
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

                // The skin's picture under the rim and the pit; the hole lifts the pit a little
                // above it (and smaller holes above bigger ones) every frame.
                const float skinSize = 2.0f * Hole::kOuterRadius;
                hole.skin = &part(*show, "Skin", "disc", {0, 0, 0}, {skinSize, 1.0f, skinSize},
                                  {1, 1, 1, 1}, true);
                buildPit(*show, hole);

                // The arrow is turned (90, a, 0) like a picture standing in the x-y plane; its
                // mesh lies in x-z, so the inner part tips it back onto the ground.
                engine::GameObject* dir = scene.createObject("DirShow", show);
                dir->transform().localScale = Vec3(0.45f);
                part(*dir, "Arrow", "arrow", {0, 0, -0.02f}, Vec3(1.0f), {1, 1, 1, 1}, false,
                     {-90.0f, 0.0f, 0.0f});
                hole.dirShow = dir;

                hole.crown = buildCrown(*show);
                hole.heroMark = buildHeroMark(*show, hole);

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

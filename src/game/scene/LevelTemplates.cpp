/*
 * Builds the meshes, materials and object templates of a level's fence and pickup crates, and
 * hands them to the match controller together with the plant looks. wireLevelLooks runs the whole
 * path: it calls buildLevelLooks, which finds or creates the scene's LevelLooks component and
 * registers what is missing, then it points the controller at the results. Meshes and templates
 * are looked up by name in the scene's resources before they are made, so repeated calls reuse
 * them. Plant materials belong to the LevelLooks component, while fence and box materials are
 * shared between the template lambdas and the renderers those create.
 */
#include "game/scene/LevelTemplates.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/actors/Box.h"
#include "game/match/Logic.h"
#include "game/scene/MeshBuilder.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using shapes::MeshBuilder;

// Both template names serve as keys twice, once when buildLevelLooks checks and registers and once
// when wireLevelLooks looks the template up, so each use has to go through the constant.
const char* const kFenceTemplate = "LevelFence";
const char* const kBoxTemplate = "Box";

// --- Fence and box ---

std::unique_ptr<Mesh> fencePickets() {
    MeshBuilder b;
    constexpr int kPickets = 20;
    constexpr float step = kFenceSegmentLength / kPickets;
    const std::vector<Vec2> point = {{-0.085f, 0.0f}, {0.085f, 0.0f}, {0.0f, 0.11f}};
    for (int k = 0; k < kPickets; ++k) {
        // The half step centres each picket in its own slot, which keeps the spacing even across
        // the joint between two segments. With a step of 5.8 / 20 = 0.29 the first picket stands
        // at -2.9 + 0.145 = -2.755 and the last at 2.755.
        const float x = -kFenceSegmentLength / 2.0f + step * (static_cast<float>(k) + 0.5f);
        // A picket is 0.17 wide in a 0.29 slot, leaving a gap of 0.12. Centred at 0.45 and 0.86
        // high, it reaches from 0.02 to 0.88, which is where the pointed tip below starts.
        b.box({x, 0.45f, -0.05f}, {0.17f, 0.86f, 0.05f});
        b.prism(point, 0.05f, engine::trs({x, 0.88f, -0.05f}, Vec3(0.0f), Vec3(1.0f)));
    }
    // The two rails run the full segment length at z = 0. They are 0.05 thick, so their face at
    // -0.025 just meets the backs of the pickets, which are centred at -0.05.
    for (float y : {0.3f, 0.68f})
        b.box({0.0f, y, 0.0f}, {kFenceSegmentLength, 0.09f, 0.05f});
    return b.finish("LevelFencePickets");
}

// A post at each end; neighbouring segments share theirs, so the ring has one at every joint.
std::unique_ptr<Mesh> fencePosts() {
    MeshBuilder b;
    for (float x : {-kFenceSegmentLength / 2.0f, kFenceSegmentLength / 2.0f}) {
        b.box({x, 0.52f, 0.0f}, {0.17f, 1.04f, 0.17f});
        // A four-sided frustum that closes to radius 0 is a pyramid cap. The eighth of a turn
        // lines its corners up with those of the post, and the radius of 0.125 is just over the
        // post's half diagonal of about 0.120, so the cap covers the top.
        b.frustum({x, 1.04f, 0.0f}, {x, 1.16f, 0.0f}, 0.125f, 0.0f, 4, engine::kPi / 4.0f);
    }
    return b.finish("LevelFencePosts");
}

// Emblems face +z from z = 0, about 0.9 across.
std::unique_ptr<Mesh> boltMesh(float grow, float depth, const char* name) {
    MeshBuilder b;
    // Only x and y are scaled by grow; the thickness is set by depth alone. Moving the prism by
    // half its depth puts its back on z = 0, so a wide thin edge piece and a narrower thick emblem
    // can share one origin, with the emblem standing out in front.
    const Mat4 m = engine::trs({0.0f, 0.0f, depth / 2.0f}, Vec3(0.0f), {grow, grow, 1.0f});
    // Two overlapping convex pieces: the upper stroke slanting down to the left, and the
    // lower one, set off to the right, ending in the point.
    b.prism({{0.0f, 0.5f}, {0.3f, 0.5f}, {0.04f, 0.05f}, {-0.24f, 0.05f}}, depth, m);
    b.prism({{-0.08f, 0.05f}, {0.28f, 0.05f}, {-0.26f, -0.5f}}, depth, m);
    return b.finish(name);
}

// Walks ten points round the centre in steps of 36 degrees, starting straight up, with even points
// on the outer radius and odd ones on the inner, which gives five tips.
std::unique_ptr<Mesh> starMesh(float grow, float depth, const char* name) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 ? 0.19f : 0.44f) * grow;
        // The shift of 0.02 down is left out of the scaling by grow, so the star and its larger
        // edge keep the same centre and the border stays even all round.
        outline.push_back({std::sin(a) * r, std::cos(a) * r - 0.02f});
    }
    MeshBuilder b;
    b.prism(outline, depth, engine::trs({0.0f, 0.0f, depth / 2.0f}, Vec3(0.0f), Vec3(1.0f)));
    return b.finish(name);
}

// Returns the registered mesh of that name and calls make only when there is none. Registration
// receives nothing but the mesh, so make has to finish it under the same name that is asked for
// here, or the next lookup would miss it and build another.
const Mesh* meshNamed(engine::Resources& res, const std::string& name,
                      const std::function<std::unique_ptr<Mesh>()>& make) {
    if (const Mesh* m = res.mesh(name)) return m;
    return res.registerMesh(make());
}

// Makes a new material on every call; sharing comes from handing the one pointer to many parts. An
// alpha below 1 selects the transparent shader, as for the box shadow at 0.22.
std::shared_ptr<engine::Material> sharedMaterial(engine::Resources& res, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->shader = res.shader(c.a < 1.0f ? "transparent" : "opaque");
    m->color = c;
    return m;
}

// Adds one child with a mesh renderer under parent. The transform is local, so a part follows any
// move, turn or scale of its parent, and shadow casting is switched off for each part made here.
void part(engine::GameObject& parent, const char* name, const Mesh* mesh,
          const std::shared_ptr<engine::Material>& material, Vec3 pos, Vec3 scale,
          Vec3 euler = Vec3(0.0f)) {
    engine::GameObject* o = parent.scene().createObject(name, &parent);
    o->transform().localPosition = pos;
    o->transform().localEulerAngles = euler;
    o->transform().localScale = scale;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
}

// The name and colours of one box type. The template's lambda holds a copy, and its shared
// pointers keep the materials alive for boxes created later.
struct BoxLook {
    const char* name;
    std::shared_ptr<engine::Material> body, frame, emblem, emblemEdge;
};

// What a box type wears on each face and on its lid.
enum class Emblem { Bolt, Star, Clock };

}  // namespace

// Takes ownership of both and returns a plain pointer. Each object sits in its own allocation, so
// pointers given out earlier stay valid while the vectors grow; they last only as long as this
// component. A null picture is not stored.
const engine::Material* LevelLooks::addMaterial(std::unique_ptr<engine::Material> material,
                                                std::unique_ptr<engine::Sprite> picture) {
    if (picture) mPictures.push_back(std::move(picture));
    mMaterials.push_back(std::move(material));
    return mMaterials.back().get();
}


engine::ObjectTemplate levelFenceTemplate(engine::Resources& res) {
    const Mesh* pickets = meshNamed(res, "LevelFencePickets", fencePickets);
    const Mesh* posts = meshNamed(res, "LevelFencePosts", fencePosts);
    auto white = sharedMaterial(res, ui::rgb(244, 241, 234));
    auto wood = sharedMaterial(res, ui::rgb(196, 150, 104));
    // The lambda captures by value because it runs after this function has returned. It keeps the
    // two materials alive itself, but holds the meshes only as plain pointers into the resources.
    return {kFenceTemplate, [=](engine::GameObject& root) {
                part(root, "Pickets", pickets, white, Vec3(0.0f), Vec3(1.0f));
                part(root, "Posts", posts, wood, Vec3(0.0f), Vec3(1.0f));
            }};
}

// Prepares the meshes and materials once; the returned lambda then builds all three looks under
// each new box. They are added in type order and left inactive, so type 1 is entry 0 of shows and
// nothing is visible until one look is activated.
engine::ObjectTemplate boxTemplate(engine::Resources& res) {
    const Mesh* cube = res.mesh("box");
    const Mesh* cylinder = res.mesh("cylinder");
    const Mesh* disc = res.mesh("disc");
    const Mesh* bolt = meshNamed(res, "BoxBolt", [] { return boltMesh(1.0f, 0.06f, "BoxBolt"); });
    const Mesh* boltEdge =
        meshNamed(res, "BoxBoltEdge", [] { return boltMesh(1.14f, 0.035f, "BoxBoltEdge"); });
    const Mesh* star = meshNamed(res, "BoxStar", [] { return starMesh(1.0f, 0.06f, "BoxStar"); });
    const Mesh* starEdge =
        meshNamed(res, "BoxStarEdge", [] { return starMesh(1.16f, 0.035f, "BoxStarEdge"); });
    auto shadow = sharedMaterial(res, {0.0f, 0.0f, 0.0f, 0.22f});
    auto face = sharedMaterial(res, ui::rgb(252, 250, 240));
    auto hands = sharedMaterial(res, ui::rgb(34, 42, 64));
    // Types 1 to 3: speed, score, time.
    const std::array<BoxLook, 3> looks = {{
        {"Speed", sharedMaterial(res, ui::rgb(255, 132, 24)),
         sharedMaterial(res, ui::rgb(196, 78, 12)), sharedMaterial(res, ui::rgb(255, 240, 120)),
         sharedMaterial(res, ui::rgb(150, 52, 8))},
        {"Score", sharedMaterial(res, ui::rgb(160, 84, 236)),
         sharedMaterial(res, ui::rgb(102, 44, 178)), sharedMaterial(res, ui::rgb(255, 214, 48)),
         sharedMaterial(res, ui::rgb(84, 28, 140))},
        {"Time", sharedMaterial(res, ui::rgb(56, 156, 250)),
         sharedMaterial(res, ui::rgb(28, 96, 206)), sharedMaterial(res, ui::rgb(255, 210, 60)),
         sharedMaterial(res, ui::rgb(20, 64, 150))},
    }};
    // Runs parallel to looks: the same index t picks the colours and the emblem, so both lists
    // must keep the same order and length.
    const Emblem emblems[3] = {Emblem::Bolt, Emblem::Star, Emblem::Clock};

    return {
        kBoxTemplate, [=](engine::GameObject& root) {
            engine::Scene& scene = root.scene();
            auto& box = root.addComponent<Box>();
            for (size_t t = 0; t < looks.size(); ++t) {
                const BoxLook& l = looks[t];
                // The look turns about its own y; everything in it stands on y = 0.
                engine::GameObject* look = scene.createObject(l.name, &root);
                look->transform().localScale = Vec3(1.1f);  // a 1.6 crate
                // A flat translucent disc stands in for the shadow that the parts do not cast. It
                // is raised by 0.01 so that it does not lie in the same plane as the ground.
                part(*look, "Shadow", disc, shadow, {0.0f, 0.01f, 0.0f}, {2.1f, 1.0f, 2.1f});
                // The body spans 0.08 to 1.38 in height and ends at 0.65 sideways. The frame
                // reaches 0.74, so the sides lie recessed and an emblem 0.06 deep stays within the
                // frame.
                part(*look, "Body", cube, l.body, {0.0f, 0.73f, 0.0f}, Vec3(1.3f));
                // The crate's frame: corner posts, then the rims round the foot and the lid.
                for (float x : {-0.65f, 0.65f})
                    for (float z : {-0.65f, 0.65f})
                        part(*look, "Post", cube, l.frame, {x, 0.73f, z}, {0.18f, 1.46f, 0.18f});
                for (float y : {0.09f, 1.37f}) {
                    for (float s : {-0.65f, 0.65f}) {
                        part(*look, "Rim", cube, l.frame, {0.0f, y, s}, {1.3f, 0.18f, 0.18f});
                        part(*look, "Rim", cube, l.frame, {s, y, 0.0f}, {0.18f, 0.18f, 1.3f});
                    }
                }
                // One emblem on every side and on the lid.
                const std::pair<Vec3, Vec3> faces[5] = {
                    {{0.0f, 0.73f, 0.65f}, {0.0f, 0.0f, 0.0f}},
                    {{0.0f, 0.73f, -0.65f}, {0.0f, 180.0f, 0.0f}},
                    {{0.65f, 0.73f, 0.0f}, {0.0f, 90.0f, 0.0f}},
                    {{-0.65f, 0.73f, 0.0f}, {0.0f, -90.0f, 0.0f}},
                    {{0.0f, 1.38f, 0.0f}, {-90.0f, 0.0f, 0.0f}},
                };
                // Each entry gives the centre of a face and the turn that brings an emblem's +z to
                // point outwards, for example -90 degrees about x for the lid.
                for (const auto& [pos, euler] : faces) {
                    engine::GameObject* e = scene.createObject("Emblem", look);
                    e->transform().localPosition = pos;
                    e->transform().localEulerAngles = euler;
                    switch (emblems[t]) {
                        case Emblem::Bolt:
                            part(*e, "Edge", boltEdge, l.emblemEdge, Vec3(0.0f), Vec3(1.0f));
                            part(*e, "Bolt", bolt, l.emblem, Vec3(0.0f), Vec3(1.0f));
                            break;
                        case Emblem::Star:
                            part(*e, "Edge", starEdge, l.emblemEdge, Vec3(0.0f), Vec3(1.0f));
                            part(*e, "Star", star, l.emblem, Vec3(0.0f), Vec3(1.0f));
                            break;
                        case Emblem::Clock:
                            // Cylinders stand along y: tip them over to face +z.
                            part(*e, "Rim", cylinder, l.emblem, {0.0f, 0.0f, 0.02f},
                                 {0.92f, 0.04f, 0.92f}, {90.0f, 0.0f, 0.0f});
                            part(*e, "Face", cylinder, face, {0.0f, 0.0f, 0.035f},
                                 {0.76f, 0.04f, 0.76f}, {90.0f, 0.0f, 0.0f});
                            part(*e, "Hour", cube, hands, {0.09f, 0.0f, 0.065f},
                                 {0.2f, 0.07f, 0.03f});
                            part(*e, "Minute", cube, hands, {0.0f, 0.13f, 0.07f},
                                 {0.06f, 0.28f, 0.03f});
                            part(*e, "Pin", cylinder, l.emblemEdge, {0.0f, 0.0f, 0.075f},
                                 {0.1f, 0.03f, 0.1f}, {90.0f, 0.0f, 0.0f});
                            break;
                    }
                }
                box.shows.push_back(look);
                look->setActive(false);
            }
        }};
}

LevelLooks& buildLevelLooks(engine::Scene& scene) {
    // An existing component means that the work is done for this scene, and its materials may
    // already be in use, so it is returned as it is.
    for (engine::Component* c : scene.components()) {
        if (auto* existing = dynamic_cast<LevelLooks*>(c)) return *existing;
    }
    engine::Resources& res = scene.resources();
    auto& looks = scene.createObject("LevelLooks")->addComponent<LevelLooks>();
    for (int k = 0; k < kPlantDrawKinds; ++k) {
        looks.meshes.push_back(
            meshNamed(res, plantMeshName(k), [k] { return makePlantMesh(k); }));
        auto material = std::make_unique<engine::Material>();
        material->shader = res.shader("opaque");
        auto picture = makePlantPicture(k);
        // The plain pointer has to be taken before the picture is moved away on the next line; the
        // move changes the owner and not the address.
        material->texture = picture.get();
        looks.materials.push_back(looks.addMaterial(std::move(material), std::move(picture)));
    }
    // Templates live in the resources and not in the component, so each is checked by name on its
    // own.
    if (!res.findTemplate(kFenceTemplate)) res.registerTemplate(levelFenceTemplate(res));
    if (!res.findTemplate(kBoxTemplate)) res.registerTemplate(boxTemplate(res));
    return looks;
}

void wireLevelLooks(engine::Scene& scene, Logic& logic) {
    LevelLooks& looks = buildLevelLooks(scene);
    // The fence ring stands 3 units outside the soil: a verge of mown grass under the field,
    // scaled with it, keeps the fence and the field's edge from standing over the sky.
    if (logic.levelMap && !looks.verge) {
        // Stored in looks.verge at the end, which stops a second call from laying another verge.
        // Without a level map nothing is made, and a later call can still do it.
        engine::GameObject* o = scene.createObject("Verge", &logic.levelMap->gameObject());
        o->transform().localPosition = {0.0f, -0.06f, 0.0f};
        o->transform().localScale = {18.0f, 0.1f, 18.0f};
        auto& r = o->addComponent<engine::MeshRenderer>();
        // Open under the soil but for a tenth of a unit's overlap: only its rim is ever seen.
        r.mesh = meshNamed(scene.resources(), "LevelVerge",
                           [] { return engine::makeBoxFrame("LevelVerge", 9.8f / 18.0f); });
        r.material = sharedMaterial(scene.resources(), ui::rgb(92, 158, 80));
        r.castShadows = false;
        looks.verge = o;
    }
    logic.levelMeshes = looks.meshes;
    logic.levelMaterials = looks.materials;
    // These lookups have to come after buildLevelLooks, which registers both templates.
    logic.fenceTemplate = scene.resources().findTemplate(kFenceTemplate);
    logic.boxTemplate = scene.resources().findTemplate(kBoxTemplate);
}

}  // namespace game

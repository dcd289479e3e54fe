/*
 * Builds the fixed part of the match scene: camera, two lights, city ground, plant field, the
 * Logic object and the plant beacons. The order follows the dependencies, because Logic is handed
 * pointers to the camera, colliders and lights, and the beacons are handed Logic. The city and its
 * light start active while the field and the level light start inactive, so the scene opens in its
 * classic state. refs works both ways: it receives pointers for the caller, but its audioPlayer is
 * read here and must already be set.
 */
#include <memory>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/PlantBeacons.h"
#include "game/match/Logic.h"
#include "game/scene/GameScene.h"
#include "game/scene/Outskirts.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
// The city is 100 x 100 units; the plant field's box is 10 x 10 and the controller scales it
// to 50 x 50 (ordinary level) or 100 x 100 (reward level).
constexpr float kCitySize = 100.0f;
constexpr float kFieldBox = 10.0f;

// Makes a new material on each call, so recolouring one slab leaves the others as they are.
std::shared_ptr<engine::Material> material(engine::Resources& res, engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->shader = res.shader("opaque");
    m->color = c;
    return m;
}

// The box mesh gets its size from the object's scale. The renderer is returned so that a caller
// can swap the mesh, as the border does.
engine::MeshRenderer& slab(engine::Scene& scene, engine::GameObject* parent, const char* name,
                           engine::Vec3 pos, engine::Vec3 size,
                           const std::shared_ptr<engine::Material>& mat) {
    engine::GameObject* o = scene.createObject(name, parent);
    o->transform().localPosition = pos;
    o->transform().localScale = size;
    auto& r = o->addComponent<engine::MeshRenderer>();
    r.mesh = scene.resources().mesh("box");
    r.material = mat;
    r.castShadows = false;
    return r;
}

engine::GameObject* light(engine::Scene& scene, const char* name, engine::Vec3 euler,
                          engine::Color color, engine::Color ambient) {
    engine::GameObject* o = scene.createObject(name);
    o->transform().localEulerAngles = euler;
    auto& l = o->addComponent<engine::Light>();
    l.color = color;
    l.ambient = ambient;
    return o;
}
}  // namespace

void buildWorld(engine::Scene& scene, GameSceneRefs& refs) {
    engine::Resources& res = scene.resources();

    engine::GameObject* cameraObj = scene.createObject("Main Camera");
    auto& camera = cameraObj->addComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    // The match camera stands 35 or more from the hero: a faded tower nearer than this would
    // only tint the view.
    camera.seeThroughNear = 14.0f;
    refs.camera = &camera;

    engine::GameObject* classicLight = light(scene, "Classic Light", {50, -30, 0},
                                             {1.0f, 0.96f, 0.88f, 1}, {0.5f, 0.52f, 0.58f, 1});
    engine::GameObject* levelLight =
        light(scene, "Level Light", {55, 20, 0}, {1.0f, 0.98f, 0.92f, 1}, {0.55f, 0.58f, 0.5f, 1});
    levelLight->setActive(false);

    // The city ground: its collider's bounds are the map; pavement and asphalt are drawn on it.
    engine::GameObject* mapObj = scene.createObject("Map");
    auto& map = mapObj->addComponent<engine::BoxCollider>();
    // Centre -0.5 with height 1 puts the top face at y = 0, the height the field's collider also
    // has.
    map.center = {0, -0.5f, 0};
    map.size = {kCitySize, 1.0f, kCitySize};
    slab(scene, mapObj, "Ground", {0, -0.5f, 0}, {kCitySize, 1.0f, kCitySize},
         material(res, ui::rgb(112, 118, 128)));
    // The border shows only round the ground: open under it but for a unit's overlap.
    slab(scene, mapObj, "Border", {0, -0.6f, 0}, {kCitySize + 8, 1.0f, kCitySize + 8},
         material(res, ui::rgb(96, 170, 96)))
        .mesh =
        res.registerMesh(engine::makeBoxFrame("CityBorder", (kCitySize - 2) / (kCitySize + 8)));

    engine::GameObject* fieldObj = scene.createObject("LevelMap");
    auto& field = fieldObj->addComponent<engine::BoxCollider>();
    field.center = {0, -0.05f, 0};
    field.size = {kFieldBox, 0.1f, kFieldBox};
    // Soil hangs under the field object, so scaling that object by 5 stretches the drawn ground to
    // 50 x 50 as well.
    slab(scene, fieldObj, "Soil", {0, -0.05f, 0}, {kFieldBox, 0.1f, kFieldBox},
         material(res, ui::rgb(126, 190, 88)));
    fieldObj->setActive(false);
    buildOutskirts(scene, *mapObj, *fieldObj, camera);

    engine::GameObject* logicObj = scene.createObject("Logic");
    auto& logic = logicObj->addComponent<Logic>();
    logic.map = &map;
    logic.levelMap = &field;
    logic.mainCamera = &camera;
    // Copied by value, so the camera's angle must be set before this.
    logic.fieldOfView = camera.fieldOfView;
    logic.classicLight = classicLight;
    logic.levelLight = levelLight;
    refs.classicLight = classicLight;
    refs.levelLight = levelLight;
    logic.shader1 = res.shader("opaque");
    logic.shader2 = res.shader("transparent");
    logic.audioPlayer = refs.audioPlayer;
    refs.logic = &logic;

    auto& beacons = scene.createObject("PlantBeacons")->addComponent<PlantBeacons>();
    beacons.logic = &logic;
    beacons.columnMesh = res.mesh("cylinder");
    beacons.pinMesh = res.mesh("cone");
    // Built by hand because material() gives the opaque shader, while the column has an alpha of
    // 0.5.
    beacons.columnMaterial = std::make_shared<engine::Material>();
    beacons.columnMaterial->shader = res.shader("transparent");
    beacons.columnMaterial->color = {1.0f, 0.9f, 0.35f, 0.5f};
    beacons.pinMaterial = material(res, ui::rgb(255, 196, 36));
}

}  // namespace game

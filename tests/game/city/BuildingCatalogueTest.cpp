/*
 * Checks how a JSON catalogue of buildings becomes templates that a scene can instantiate. Small
 * catalogues are put together from text by the helpers, registered into a fresh Resources, and
 * then judged by the templates found, the objects made from them and the captured log lines. A bad
 * entry costs one log line and is skipped, while a catalogue that can't be used as a whole makes
 * registration return false. The last test works on the real catalogue and recomputes from its
 * JSON what the baked meshes should measure.
 */
#include "game/scene/BuildingCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"

using engine::Vec3;

namespace {

// Two opaque parts and one see-through part, so that both ways of drawing are covered. The opaque
// two share a colour, written once in small and once in capital hex digits, which lets the first
// test expect the same colour at every baked vertex. Other tests rely on the sphere being the one
// child object, so a change here reaches beyond the first test.
const char* kGood =
    R"({"name":"good","collider":{"center":{"x":0,"y":1,"z":0},"size":{"x":3,"y":2,"z":4}},
  "parts":[{"mesh":"box","position":{"x":0,"y":1,"z":0},"rotation":{"x":0,"y":0,"z":0},
            "scale":{"x":3,"y":2,"z":4},"color":"#ff8000"},
           {"mesh":"cone","position":{"x":0,"y":2.5,"z":0},"rotation":{"x":0,"y":45,"z":0},
            "scale":{"x":3,"y":1,"z":4},"color":"#FF8000"},
           {"mesh":"sphere","position":{"x":1,"y":0.5,"z":1},"rotation":{"x":0,"y":0,"z":0},
            "scale":{"x":1,"y":1,"z":1},"color":"#00ff00","transparent":true}]})";

// Entries are pasted in as they are, without a check, so a test can pass something that is no
// object at all, such as a bare 42.
std::string catalogue(const std::vector<std::string>& entries) {
    std::string out = R"({"templates":[)";
    for (size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out + "]}";
}

// The collider and parts are raw JSON text, and the name is not escaped, so it must hold no quotes
// or backslashes.
std::string entry(const std::string& name, const std::string& collider, const std::string& parts) {
    return R"({"name":")" + name + R"(","collider":)" + collider + R"(,"parts":)" + parts + "}";
}

// A valid collider and, below it, a valid part list. The broken entries vary one of them at a
// time, so each is refused for a single reason. The part gives no position, rotation or scale,
// which shows that these may be left out.
const std::string kBox = R"({"center":{"x":0,"y":0.5,"z":0},"size":{"x":1,"y":1,"z":1}})";
const std::string kPart = R"([{"mesh":"box","color":"#102030"}])";

TEST(BuildingCatalogue, TemplateBuildsColliderBuildAndParts) {
    engine::Resources res(".");
    ASSERT_TRUE(game::registerBuildingTemplates(res, catalogue({kGood}), "test"));
    // Templates are stored under "Build/" plus the entry's name; the bare name must find nothing.
    const auto* tpl = res.findTemplate("Build/good");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(res.findTemplate("good"), nullptr);

    engine::Scene scene;
    engine::GameObject* parent = scene.createObject("city");
    engine::GameObject* obj = scene.instantiate(tpl, parent);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "Build/good");
    const auto* box = obj->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_EQ(box->size, Vec3(3, 2, 4));
    auto* build = obj->getComponent<game::Build>();
    ASSERT_NE(build, nullptr);
    build->init(Vec3(5, 0, 5), Vec3(0, 90, 0), Vec3(1), 5, {}, 0.0f);
    EXPECT_EQ(build->getMass(), 5);  // 3 x 4 turned a quarter: still a 5 diagonal

    // The opaque box and cone are baked into one mesh drawn by the root, coloured per vertex;
    // the see-through sphere stays a part of its own.
    auto* body = obj->getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const engine::Mesh* boxMesh = res.mesh("box");
    const engine::Mesh* cone = res.mesh("cone");
    // Baking keeps the vertices and indices of both parts here, so the counts simply add up.
    ASSERT_EQ(body->mesh->positions.size(), boxMesh->positions.size() + cone->positions.size());
    ASSERT_EQ(body->mesh->indices.size(), boxMesh->indices.size() + cone->indices.size());
    ASSERT_EQ(body->mesh->colors.size(), body->mesh->positions.size());
    for (const auto& c : body->mesh->colors) {
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        // The hex pair 80 is 128, and 128 / 255 is about 0.502.
        EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
        EXPECT_FLOAT_EQ(c.b, 0.0f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
    // The box spans y 0..2, the cone 2..3; the cone turned 45 degrees reaches past the box.
    float coneX = 0.0f, coneZ = 0.0f;
    for (const Vec3& p : cone->positions) {
        // The cone's reach is worked out from its own vertices, moved as the catalogue says, so
        // the test doesn't depend on how finely the cone mesh is cut. The fourth component of 1 is
        // what lets the translation take effect.
        const Vec3 w = Vec3(engine::trs(Vec3(0, 2.5f, 0), Vec3(0, 45, 0), Vec3(3, 1, 4)) *
                            engine::Vec4(p, 1.0f));
        coneX = std::max(coneX, w.x);
        coneZ = std::max(coneZ, w.z);
    }
    const engine::Bounds& merged = body->mesh->localBounds;
    EXPECT_NEAR(merged.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(merged.max().y, 3.0f, 1e-5f);
    // The box reaches 3 / 2 = 1.5 in x and 4 / 2 = 2 in z; the merged bounds must follow whichever
    // part goes further.
    EXPECT_NEAR(merged.max().x, std::max(1.5f, coneX), 1e-4f);
    EXPECT_NEAR(merged.max().z, std::max(2.0f, coneZ), 1e-4f);
    EXPECT_EQ(body->material->shader, res.shader("opaque"));
    // The part colours now sit in the vertices, so the body's material keeps its default colour.
    // The sphere, which is not baked, carries its colour in its material instead.
    EXPECT_EQ(body->material->color, engine::Color{});

    ASSERT_EQ(obj->children().size(), 1u);
    std::vector<engine::MeshRenderer*> drawers;
    obj->getComponentsInChildren(drawers);
    // The root's own renderer is listed before those of its children; the checks below index by
    // that order.
    ASSERT_EQ(drawers.size(), 2u);
    EXPECT_EQ(drawers[0], body);
    EXPECT_EQ(drawers[1]->mesh, res.mesh("sphere"));
    const auto& sphere = obj->children()[0]->transform();
    EXPECT_EQ(sphere.localPosition, Vec3(1, 0.5f, 1));
    EXPECT_EQ(sphere.localScale, Vec3(1));
    EXPECT_EQ(drawers[1]->material->shader, res.shader("transparent"));
    EXPECT_FLOAT_EQ(drawers[1]->material->color.g, 1.0f);
    EXPECT_FLOAT_EQ(drawers[1]->material->color.r, 0.0f);
}

// Materials are shared between copies; fading one building must leave the others as they are.
TEST(BuildingCatalogue, FadingOneCopyLeavesTheOthersOpaque) {
    engine::Resources res(".");
    ASSERT_TRUE(game::registerBuildingTemplates(res, catalogue({kGood}), "test"));
    engine::Scene scene;
    engine::GameObject* a = scene.instantiate(res.findTemplate("Build/good"));
    engine::GameObject* b = scene.instantiate(res.findTemplate("Build/good"));
    auto* drawerB = b->getComponentInChildren<engine::MeshRenderer>();
    // Both copies must start out on the very same material, or the checks after the fade would
    // prove nothing.
    EXPECT_EQ(a->getComponentInChildren<engine::MeshRenderer>()->material, drawerB->material);

    a->getComponent<game::Build>()->setOpacity(0.2f, res.shader("transparent"));
    // The renderer's material is read again after the fade, because the faded copy has to end up
    // on a material of its own: one alpha is 0.2 while the other is still 1.
    EXPECT_FLOAT_EQ(a->getComponentInChildren<engine::MeshRenderer>()->material->color.a, 0.2f);
    EXPECT_FLOAT_EQ(drawerB->material->color.a, 1.0f);
    EXPECT_EQ(drawerB->material->shader, res.shader("opaque"));
}

TEST(BuildingCatalogue, BrokenEntriesAreLoggedByNameAndTheRestLoad) {
    struct Case {
        std::string text;
        const char* logged;  // what the log line must name
    };
    // Log lines are matched to these cases by position, so the order matters. An entry without a
    // usable name is logged by its place in the catalogue, counted from 0 with kGood at 0: the
    // nameless one is the twelfth case here and so entry 12. A case added above it shifts both
    // numbers.
    const std::vector<Case> bad = {
        {entry("pyramid", kBox, R"([{"mesh":"pyramid","color":"#102030"}])"), "\"pyramid\""},
        {entry("badcolour", kBox, R"([{"mesh":"box","color":"red"}])"), "\"badcolour\""},
        {entry("shortcolour", kBox, R"([{"mesh":"box","color":"#12345"}])"), "\"shortcolour\""},
        {entry("nocolour", kBox, R"([{"mesh":"box"}])"), "\"nocolour\""},
        {entry("flat", R"({"size":{"x":1,"y":0,"z":1}})", kPart), "\"flat\""},
        {entry("nosize", R"({"center":{"x":0,"y":0,"z":0}})", kPart), "\"nosize\""},
        {entry("wordsize", R"({"size":"big"})", kPart), "\"wordsize\""},
        {entry("noparts", kBox, "[]"), "\"noparts\""},
        {entry("partsobject", kBox, "{}"), "\"partsobject\""},
        {entry("badscale", kBox, R"([{"mesh":"box","color":"#102030","scale":[1,2,3]}])"),
         "\"badscale\""},
        {entry("badflag", kBox, R"([{"mesh":"box","color":"#102030","transparent":"yes"}])"),
         "\"badflag\""},
        {R"({"collider":)" + kBox + R"(,"parts":)" + kPart + "}", "entry 12"},
        {"42", "entry 13"},
        {entry("good", kBox, kPart), "\"good\""},  // a second "good"
    };
    std::vector<std::string> entries{kGood};
    for (const auto& c : bad)
        entries.push_back(c.text);
    // A valid entry after the broken ones shows that loading carries on past them.
    entries.push_back(entry("last", kBox, kPart));

    engine::Resources res(".");
    engine::LogCapture log;
    ASSERT_TRUE(game::registerBuildingTemplates(res, catalogue(entries), "Build/catalogue"));
    // One line for each broken entry and none for the good ones. It is an ASSERT because the loop
    // below indexes the lines by case.
    ASSERT_EQ(log.lines().size(), bad.size());
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_NE(log.lines()[i].find(bad[i].logged), std::string::npos) << log.lines()[i];
        EXPECT_NE(log.lines()[i].find("Build/catalogue"), std::string::npos) << log.lines()[i];
    }
    EXPECT_NE(res.findTemplate("Build/good"), nullptr);
    EXPECT_NE(res.findTemplate("Build/last"), nullptr);
    EXPECT_EQ(res.findTemplate("Build/pyramid"), nullptr);
    EXPECT_EQ(res.findTemplate("Build/flat"), nullptr);
    // The first "good" stands; the duplicate did not replace it.
    engine::Scene scene;
    // The child count tells the two apart: the first "good" has a see-through sphere as its child,
    // whereas the second has a single opaque box and would give 0.
    EXPECT_EQ(scene.instantiate(res.findTemplate("Build/good"))->children().size(), 1u);
}

TEST(BuildingCatalogue, AVeryLongNameIsShortenedInTheLog) {
    const std::string name(5000, 'n');
    engine::Resources res(".");
    engine::LogCapture log;
    // The empty part list gets the entry refused, which puts its name in the log. Registration
    // still returns true although no entry loaded, since the catalogue itself was readable.
    ASSERT_TRUE(game::registerBuildingTemplates(res, catalogue({entry(name, kBox, "[]")}), "test"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 200u);
    EXPECT_NE(log.lines()[0].find("nnnn..."), std::string::npos);
}

TEST(BuildingCatalogue, UnusableFilesFailWithOneLine) {
    // Text that breaks off, a root that is no object, and "templates" of the wrong type or absent
    // all fail the whole load. Resources and log are made anew for each text, so the count of one
    // line belongs to that text alone.
    for (const char* text : {"{\"templates\":[", "[]", "{\"templates\":{}}", "{}", ""}) {
        engine::Resources res(".");
        engine::LogCapture log;
        EXPECT_FALSE(game::registerBuildingTemplates(res, text, "Build/catalogue")) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("Build/catalogue"), std::string::npos);
    }
}

TEST(BuildingCatalogue, MissingCatalogueFailsWithOneLine) {
    // This directory is kept apart from the one in the next test, which writes a catalogue into
    // its own. Sharing one would make the outcome depend on which test ran first, as neither
    // cleans up.
    const auto dir = std::filesystem::temp_directory_path() / "devour_no_catalogue";
    std::filesystem::create_directories(dir);
    engine::Resources res(dir);
    engine::LogCapture log;
    EXPECT_FALSE(game::registerBuildingTemplates(res));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Build/catalogue"), std::string::npos);
}

TEST(BuildingCatalogue, ReadsTheCatalogueResourceByPath) {
    const auto dir = std::filesystem::temp_directory_path() / "devour_catalogue_file";
    std::filesystem::create_directories(dir / "Build");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is loaded. Opening it also empties any file left by an earlier run.
    std::ofstream(dir / "Build" / "catalogue.json") << catalogue({kGood});
    engine::Resources res(dir);
    EXPECT_TRUE(game::registerBuildingTemplates(res));
    EXPECT_NE(res.findTemplate("Build/good"), nullptr);
}

// The real catalogue: every entry loads, and the drawn parts stay over the collider's footprint.
TEST(BuildingCatalogue, RealCataloguePartsStayOverTheFootprint) {
    engine::Resources res(engine::Resources::defaultRoot());
    const auto text = res.loadText(game::kBuildCataloguePath);
    ASSERT_TRUE(text.has_value());
    const auto parsed = engine::parseJson(*text);
    ASSERT_TRUE(parsed.ok());
    const auto& entries = (*parsed.value)["templates"];
    // Loose limits on the size of the catalogue; adding a 36th building means raising the upper
    // one.
    EXPECT_GE(entries.size(), 15u);
    EXPECT_LE(entries.size(), 35u);
    engine::LogCapture log;
    ASSERT_TRUE(game::registerBuildingTemplates(res));
    EXPECT_TRUE(log.lines().empty());

    engine::Scene scene;
    for (const auto& e : entries) {
        const std::string name = e["name"].get<std::string>();
        engine::GameObject* obj = scene.instantiate(res.findTemplate("Build/" + name));
        ASSERT_NE(obj, nullptr) << name;
        const engine::Bounds box = obj->getComponent<engine::BoxCollider>()->worldBounds();
        std::vector<engine::MeshRenderer*> drawers;
        obj->getComponentsInChildren(drawers);
        // One baked body for the opaque parts, one drawer per see-through part; the body holds
        // the vertices of the parts it replaces (less those hidden inside other parts), and its
        // bounds are theirs together.
        size_t seeThrough = 0, vertices = 0;
        // Starting from inverted extremes lets the first vertex set both corners. They are taken
        // over the opaque parts alone, as those make up the body.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const auto& part : e["parts"]) {
            if (part.value("transparent", false)) {
                ++seeThrough;
                continue;
            }
            const engine::Mesh* mesh = res.mesh(part["mesh"].get<std::string>());
            ASSERT_NE(mesh, nullptr);
            // A part that leaves a field out sits at the origin, unturned and at scale 1; these
            // defaults have to agree with the loader's or the bounds below won't match.
            Vec3 pos(0.0f), rot(0.0f), scale(1.0f);
            if (part.contains("position")) engine::readVec3(part["position"], pos);
            if (part.contains("rotation")) engine::readVec3(part["rotation"], rot);
            if (part.contains("scale")) engine::readVec3(part["scale"], scale);
            vertices += mesh->positions.size();
            for (const Vec3& p : mesh->positions) {
                const Vec3 w = Vec3(engine::trs(pos, rot, scale) * engine::Vec4(p, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
        // The extra one is the body, so an entry made up of see-through parts alone would not pass
        // here.
        ASSERT_EQ(drawers.size(), seeThrough + 1) << name;
        const engine::Mesh* body = drawers[0]->mesh;
        EXPECT_EQ(&drawers[0]->gameObject(), obj) << name;
        EXPECT_LE(body->positions.size(), vertices) << name;
        // Leaving out hidden vertices may shrink the body, but not to a third or less: from 300
        // vertices, 101 to 300 may remain.
        EXPECT_GT(body->positions.size(), vertices / 3) << name;
        // Whatever was left out must have been inside, so the outer corners may not move.
        EXPECT_LT(glm::length(body->localBounds.min() - lo), 1e-3f) << name;
        EXPECT_LT(glm::length(body->localBounds.max() - hi), 1e-3f) << name;
        for (const auto* d : drawers) {
            // Bounds are taken to world space before the comparison, because a see-through part
            // has its own transform while the collider's box is already in world space. Height is
            // checked at the bottom only, so a roof may rise above the collider.
            const engine::Bounds b =
                engine::transformBounds(d->transform().worldMatrix(), d->mesh->localBounds.center,
                                        d->mesh->localBounds.size);
            // A little slack for windows and trims laid on the walls.
            EXPECT_GE(b.min().x, box.min().x - 0.1f) << name << " " << d->mesh->name;
            EXPECT_LE(b.max().x, box.max().x + 0.1f) << name << " " << d->mesh->name;
            EXPECT_GE(b.min().z, box.min().z - 0.1f) << name << " " << d->mesh->name;
            EXPECT_LE(b.max().z, box.max().z + 0.1f) << name << " " << d->mesh->name;
            EXPECT_GE(b.min().y, -0.01f) << name << " stands on the ground";
        }
    }
}

}  // namespace

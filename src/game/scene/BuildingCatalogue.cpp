/*
 * Turns a JSON catalogue of buildings into object templates. Registration parses the text, reads
 * one TemplateShape per entry through readEntry and readPart, and hands the shape to a closure
 * that runs buildFromShape on a new object. Faults travel up as text: the readers fill an error
 * string, and the registering loop logs it and skips that building while the others go on. Opaque
 * parts are merged once, when the entry is read; see-through ones become child objects when a
 * building is made.
 */
#include "game/scene/BuildingCatalogue.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "game/actors/Build.h"

namespace game {

namespace {

using engine::Json;
using engine::Vec3;

// One part as read from the catalogue. The initial position, rotation and scale stand when the
// entry leaves them out; mesh is a plain pointer to what the resources returned and is not owned
// here.
struct PartShape {
    const engine::Mesh* mesh = nullptr;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};
    engine::Color color;
    std::shared_ptr<engine::Material> material;
};

// What the closure needs to make a building, shared by the objects it makes. parts keeps the
// opaque ones too, although they are drawn through body; body stays null when no part is opaque.
struct TemplateShape {
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    std::vector<PartShape> parts;
    // The opaque parts baked into one mesh coloured per vertex, drawn by the root: one object
    // for the renderer per building instead of one per part (a city has thousands of parts).
    std::unique_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Material> bodyMaterial;
};

// Materials are shared by every part of the same colour and shader, across the whole catalogue;
// a building that fades takes its own copies (MeshRenderer::ownMaterial).
class MaterialCache {
  public:
    explicit MaterialCache(engine::Resources& res)
        : mOpaque(res.shader("opaque")), mTransparent(res.shader("transparent")) {}

    // Makes the material on the first request for a colour and shader, then returns that same
    // object, so a change made to it shows on every part that holds it.
    std::shared_ptr<engine::Material> get(const engine::Color& c, bool transparent) {
        const auto key = std::make_pair(packed(c), transparent);
        auto& slot = mMaterials[key];
        if (!slot) {
            slot = std::make_shared<engine::Material>();
            slot->shader = transparent ? mTransparent : mOpaque;
            slot->color = c;
        }
        return slot;
    }

  private:
    static unsigned packed(const engine::Color& c) {
        // Rounds, since v * 255 can land just under the whole number and a cast would then lose
        // one. A colour read from "#ff8000" packs back to 0xff8000.
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
        return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }

    const engine::Shader* mOpaque;
    const engine::Shader* mTransparent;
    std::map<std::pair<unsigned, bool>, std::shared_ptr<engine::Material>> mMaterials;
};

bool parseHexColor(const std::string& text, engine::Color& out) {
    // Exactly '#' and six digits are accepted, and out is written only after all six have passed.
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char ch = text[i];
        unsigned digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = static_cast<unsigned>(ch - '0');
        } else if (ch >= 'a' && ch <= 'f') {
            digit = static_cast<unsigned>(ch - 'a' + 10);
        } else if (ch >= 'A' && ch <= 'F') {
            digit = static_cast<unsigned>(ch - 'A' + 10);
        } else {
            return false;
        }
        // Moves the digits so far up by four bits: "ff" gives 15, then 15 * 16 + 15 = 255.
        value = value * 16 + digit;
    }
    out.r = static_cast<float>((value >> 16) & 0xff) / 255.0f;
    out.g = static_cast<float>((value >> 8) & 0xff) / 255.0f;
    out.b = static_cast<float>(value & 0xff) / 255.0f;
    out.a = 1.0f;
    return true;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A vector member that must be present (or may be absent, keeping out) and hold three numbers.
bool readVector(const Json& object, const char* key, bool required, Vec3& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error = std::string("no '") + key + "'";
        return !required;
    }
    // Read into a copy, so a vector that fails leaves out as it was.
    Vec3 v = out;
    if (!engine::readVec3(*it, v) || !finite(v)) {
        error = std::string("'") + key + "' is not a vector of three numbers";
        return false;
    }
    out = v;
    return true;
}

// Fills part from one element of the list and stops at the first fault with error set. A false
// return can leave part half filled; the caller drops it.
bool readPart(const Json& j, engine::Resources& res, MaterialCache& materials, PartShape& part,
              std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    std::string meshName;
    auto mesh = j.find("mesh");
    if (mesh == j.end() || !mesh->is_string()) {
        error = "no mesh name";
        return false;
    }
    meshName = mesh->get<std::string>();
    part.mesh = res.mesh(meshName);
    if (!part.mesh) {
        error = "unknown mesh \"" + meshName.substr(0, 40) + "\"";
        return false;
    }
    if (!readVector(j, "position", false, part.position, error) ||
        !readVector(j, "rotation", false, part.rotation, error) ||
        !readVector(j, "scale", false, part.scale, error)) {
        return false;
    }
    engine::Color color;
    auto c = j.find("color");
    if (c == j.end() || !c->is_string() || !parseHexColor(c->get<std::string>(), color)) {
        error = "colour is not \"#rrggbb\"";
        return false;
    }
    bool transparent = false;
    if (auto t = j.find("transparent"); t != j.end()) {
        // A wrong type is refused rather than taken as false, so "true" in quotes is reported
        // instead of being drawn opaque.
        if (!t->is_boolean()) {
            error = "'transparent' is not true or false";
            return false;
        }
        transparent = t->get<bool>();
    }
    part.color = color;
    part.material = materials.get(color, transparent);
    return true;
}

// Reads the collider, then the parts, then merges the opaque ones. One bad part fails the whole
// building. A false return must come with error set, since the caller goes by the text and not by
// the return value.
bool readEntry(const Json& j, std::string_view name, engine::Resources& res,
               MaterialCache& materials, TemplateShape& shape, std::string& error) {
    auto collider = j.find("collider");
    if (collider == j.end() || !collider->is_object()) {
        error = "no collider";
        return false;
    }
    if (!readVector(*collider, "center", false, shape.center, error) ||
        !readVector(*collider, "size", true, shape.size, error)) {
        error = "collider: " + error;
        return false;
    }
    if (!(shape.size.x > 0.0f && shape.size.y > 0.0f && shape.size.z > 0.0f)) {
        error = "collider size must be above zero on every axis";
        return false;
    }
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        error = "no parts";
        return false;
    }
    shape.parts.reserve(parts->size());
    size_t index = 0;
    for (const Json& p : *parts) {
        PartShape part;
        if (!readPart(p, res, materials, part, error)) {
            // Parts count from zero, so a fault reads like "part 2: no mesh name".
            error = "part " + std::to_string(index) + ": " + error;
            return false;
        }
        shape.parts.push_back(std::move(part));
        ++index;
    }
    // trs bakes a part's placement into its piece, so the root can draw the merged mesh without a
    // transform per part.
    std::vector<engine::MeshPiece> pieces;
    for (const PartShape& p : shape.parts)
        if (!p.material->isTransparent())
            pieces.push_back(
                engine::MeshPiece{p.mesh, engine::trs(p.position, p.rotation, p.scale), p.color});
    if (!pieces.empty()) {
        shape.body = engine::mergeMeshes(std::string(name), pieces);
        // The part colours are in the merged mesh already, so the material is asked for with the
        // default colour.
        shape.bodyMaterial = materials.get(engine::Color{}, false);
    }
    return true;
}

// Equips a new object from the shape. The root's renderer gets a plain pointer to body, so the
// shape has to outlive the buildings made from it.
void buildFromShape(const TemplateShape& shape, engine::GameObject& root) {
    auto& box = root.addComponent<engine::BoxCollider>();
    box.center = shape.center;
    box.size = shape.size;
    root.addComponent<Build>();
    if (shape.body) {
        auto& drawer = root.addComponent<engine::MeshRenderer>();
        drawer.mesh = shape.body.get();
        drawer.material = shape.bodyMaterial;
    }
    // See-through parts stay objects of their own, sorted one by one with the rest of the scene.
    for (size_t i = 0; i < shape.parts.size(); ++i) {
        const PartShape& p = shape.parts[i];
        if (!p.material->isTransparent()) continue;
        // Named by its place in the full list, so the numbers can have gaps: with part 0 opaque
        // and part 1 see-through, the one child is "part1".
        engine::GameObject* child = root.createChild("part" + std::to_string(i));
        auto& t = child->transform();
        t.localPosition = p.position;
        t.localEulerAngles = p.rotation;
        t.localScale = p.scale;
        auto& drawer = child->addComponent<engine::MeshRenderer>();
        drawer.mesh = p.mesh;
        drawer.material = p.material;
    }
}

// Names come from a data file: keep log lines short whatever it holds.
std::string shown(std::string_view name) {
    constexpr size_t kMax = 48;
    if (name.size() <= kMax) return std::string(name);
    return std::string(name.substr(0, kMax)) + "...";
}

}  // namespace

bool registerBuildingTemplates(engine::Resources& res) {
    const auto text = res.loadText(kBuildCataloguePath);
    if (!text) {
        engine::log(std::string(kBuildCataloguePath) +
                    ": building catalogue not found; the city has no buildings");
        return false;
    }
    return registerBuildingTemplates(res, *text, kBuildCataloguePath);
}

bool registerBuildingTemplates(engine::Resources& res, std::string_view text,
                               std::string_view source) {
    const std::string where(source);
    const engine::JsonParse parsed = engine::parseJson(text);
    if (!parsed.ok()) {
        engine::log(where + ": building catalogue unreadable: " + parsed.error);
        return false;
    }
    const Json& root = *parsed.value;
    // Points into parsed, which therefore has to stay alive through the loop below.
    const Json* entries = nullptr;
    if (root.is_object()) {
        if (auto it = root.find("templates"); it != root.end() && it->is_array()) entries = &*it;
    }
    if (!entries) {
        engine::log(where + ": building catalogue has no \"templates\" list");
        return false;
    }

    // Lasts for this call alone; the shapes keep their materials alive through shared pointers.
    MaterialCache materials(res);
    std::set<std::string, std::less<>> seen;
    size_t index = 0;
    for (const Json& entry : *entries) {
        std::string name;
        std::string error;
        if (!entry.is_object()) {
            error = "not an object";
        } else if (auto n = entry.find("name");
                   n == entry.end() || !n->is_string() || n->get<std::string>().empty()) {
            error = "no name";
        } else {
            name = n->get<std::string>();
        }
        auto shape = std::make_shared<TemplateShape>();
        if (error.empty() && seen.count(name)) error = "a second entry of that name";
        // The return value is left unused: whether error is empty decides below.
        if (error.empty()) readEntry(entry, name, res, materials, *shape, error);
        if (!error.empty()) {
            const std::string label =
                name.empty() ? "entry " + std::to_string(index) : "\"" + shown(name) + "\"";
            engine::log(where + ": building " + label + " skipped: " + error);
        } else {
            // Noted on success only, so a skipped entry leaves its name free for a later one.
            seen.insert(name);
            // The closure holds the shape by shared pointer, which keeps the merged mesh alive for
            // as long as the closure or a copy of it exists.
            res.registerTemplate(engine::ObjectTemplate{
                std::string(kBuildTemplateFolder) + name,
                [shape](engine::GameObject& obj) { buildFromShape(*shape, obj); }});
        }
        ++index;
    }
    // True even when entries were skipped or the list was empty: it tells that the list itself
    // could be read.
    return true;
}

}  // namespace game

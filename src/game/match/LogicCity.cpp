// The city map of the match controller: the map file's records, the buildings made from them
// and their grid.
#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/match/Logic.h"

namespace game {

namespace {
// Loads the building records and revival points from the map file, turns records into scene
// objects, and tears them down after the match. Loading only appends records to the pending list;
// createBuild makes one building per record. Buildings with several turnings become runners, the
// others go into the grid by position, and the hole pass looks for both there.
constexpr const char* kMapPath = "Json/map0";
constexpr const char* kTemplateFolder = "Build/";
}  // namespace

void Logic::initClassicMap() {
    mCity.revives.clear();
    const auto text = scene().resources().loadText(kMapPath);
    if (!text) {
        // A missing or unreadable map is logged and not fatal: the revival points stay empty, so
        // swallowed holes do not come back.
        engine::log(std::string("map file '") + kMapPath +
                    "' not found; the city has no buildings");
        return;
    }
    JsonPack pack;
    std::string error;
    std::vector<std::string> warnings;
    if (!parseJsonPack(*text, pack, error, warnings)) {
        engine::log(std::string("map file '") + kMapPath + "' unreadable (" + error +
                    "); the city has no buildings");
        return;
    }
    for (const auto& w : warnings)
        engine::log(std::string("map file '") + kMapPath + "': " + w);
    mCity.revives = std::move(pack.revives);
    mCity.pending.insert(mCity.pending.end(), std::make_move_iterator(pack.builds.begin()),
                         std::make_move_iterator(pack.builds.end()));
}

void Logic::createBuild(const BuildData& bData) {
    const engine::ObjectTemplate* tpl =
        scene().resources().findTemplate(kTemplateFolder + bData.name);
    if (!tpl) {
        engine::log(bData.name);
        return;
    }
    engine::GameObject* object = scene().instantiate(tpl, &gameObject());
    Build* build = object ? object->getComponent<Build>() : nullptr;
    if (!build) {
        engine::log("building template '" + bData.name +
                    "' has no Build component; record dropped");
        scene().destroy(object);
        return;
    }
    build->init(bData.position, bData.rotation, bData.scale, bData.mass, bData.turnings,
                bData.speed);
    if (bData.turnings.size() > 1) {
        mCity.runners.push_back(build);
        return;
    }
    // The report is asked for only when the cell lookup failed, so buildings on the map never
    // touch its state.
    if (!mCity.addStanding(mGrid, build, bData.position) && mCity.firstOffMapReport(bData.name)) {
        engine::log("building '" + bData.name +
                    "' stands outside the map; kept in the nearest cell");
    }
    // A standing building stays switched off until swallowBuildings enables it on being swallowed.
    // Runners returned above and keep running.
    build->setEnabled(false);
}

void Logic::clearBuilds() {
    for (Build* b : mCity.takeAll())
        scene().destroy(&b->gameObject());
    mAllMass = 0;
}

}  // namespace game

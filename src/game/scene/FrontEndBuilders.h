#pragma once

namespace engine {
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace game {

struct GameSceneRefs;

// The pieces of buildFrontEnd, one file per screen. Each builds its screen under parent, adds it
// to refs.screens with the step that links it to the other screens, and leaves it hidden, except
// the menu, which is shown at start.
void buildMenu(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);
void buildModeChooser(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);
void buildLevelList(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);
void buildSkinScreen(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);
void buildSkinGetTip(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);
// The panel that asks before quitting.
void buildQuitAsk(engine::Scene& scene, engine::GameObject* parent, GameSceneRefs& refs);

// The level entry ("LevelItem") and skin tile ("SkinItem") templates.
void registerLevelItemTemplate(engine::Resources& resources);
void registerSkinItemTemplate(engine::Resources& resources);
inline constexpr const char* kLevelItemTemplate = "LevelItem";
inline constexpr const char* kSkinItemTemplate = "SkinItem";

// The city behind the menu: the map file's buildings that the menu camera sees, built once as
// still decoration under the returned object's child "Decor".
engine::GameObject* buildCityPreview(engine::Scene& scene, GameSceneRefs& refs);

}  // namespace game

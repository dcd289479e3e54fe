#pragma once

#include <string_view>

namespace engine {
class Resources;
}

namespace game {

// Where the city's building templates live among the resources: "Build/" + the map's name.
inline constexpr std::string_view kBuildTemplateFolder = "Build/";
// The catalogue text resource that describes every building template.
inline constexpr std::string_view kBuildCataloguePath = "Build/catalogue";

// Registers one object template per catalogue entry, named kBuildTemplateFolder + its name: a root
// with the entry's BoxCollider, a Build component and one MeshRenderer drawing every opaque part
// baked into one mesh (coloured per vertex, under a shared white material), and one child per
// see-through part. A broken entry is logged with its name and skipped; the others are still
// registered. False (and one log line) when the catalogue is missing or is not a catalogue at all.
bool registerBuildingTemplates(engine::Resources& res);

// The same from catalogue text already read; source names it in log lines.
bool registerBuildingTemplates(engine::Resources& res, std::string_view text,
                               std::string_view source);

}  // namespace game

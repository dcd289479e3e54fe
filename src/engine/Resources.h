#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Template.h"

namespace engine {

// An RGBA image loaded from a PNG under the assets root.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, rows top to bottom
    std::uint64_t id = 0;
};

// A sound file found under the assets root; the platform decodes and plays it.
struct AudioClip {
    std::string path;            // as asked for, e.g. "Sound/button"
    std::filesystem::path file;  // the file found
};

// Everything the game loads by path. Paths are relative to the assets root and written without
// an extension ("Json/map0", "Skin/cloth_07"); a path that names nothing gives an empty result.
class Resources final {
  public:
    explicit Resources(std::filesystem::path root);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // $DEVOUR_ASSETS, else the installed assets beside the program, else the source tree's.
    static std::filesystem::path defaultRoot();
    const std::filesystem::path& root() const { return mRoot; }

    // The text of path, path.json or path.txt.
    std::optional<std::string> loadText(std::string_view path) const;

    void registerTemplate(ObjectTemplate tpl);
    const ObjectTemplate* findTemplate(std::string_view name) const;

    // path.png, cached; null when missing or unreadable.
    const Sprite* sprite(std::string_view path);
    // path.wav or path.ogg; null when missing.
    const AudioClip* sound(std::string_view path);

    // Procedural meshes by name, then meshes registered by the game; null when unknown.
    const Mesh* mesh(std::string_view name);
    const Mesh* registerMesh(std::unique_ptr<Mesh> mesh);

    // "opaque" and "transparent" exist from the start; others can be added.
    const Shader* shader(std::string_view name) const;
    const Shader* registerShader(Shader shader);

  private:
    std::filesystem::path mRoot;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> mTemplates;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> mSprites;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> mSounds;
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> mMeshes;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> mShaders;
};

}  // namespace engine

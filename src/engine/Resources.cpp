/*
 * Finds assets under one root folder and keeps what it loads or is given in maps by name, which
 * own the objects and hand out plain pointers. Sprites and sounds are looked up on disk at the
 * first request and answered from the map after that, while text is read anew on each call. Paths
 * for all three must pass safeRelative() before they are joined to the root.
 */
#include "engine/Resources.h"

#include <stb_image.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

// The installed assets, relative to the program's own folder (set by the build).
#ifndef DEVOUR_INSTALLED_ASSETS
#define DEVOUR_INSTALLED_ASSETS "../share/devour/assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
std::uint64_t nextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Paths come from our own code and data, but a stray "../" must never reach outside the root.
bool safeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    const fs::path p{std::string(path)};
    // Whole path parts are compared: "Skin/../x" is refused, but a name such as "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

Resources::Resources(fs::path root) : mRoot(std::move(root)) {
    registerShader(Shader{"opaque", false});
    registerShader(Shader{"transparent", true});
}

fs::path Resources::defaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DEVOUR_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // With the default setting, a program at /usr/bin/x gives /usr/share/devour/assets;
        // normalising removes the ".." from the result.
        const fs::path installed = (exe.parent_path() / DEVOUR_INSTALLED_ASSETS).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed;
    }
    return fs::path(DEVOUR_SOURCE_ASSETS);
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    if (!safeRelative(path)) return std::nullopt;
    // The bare path is tried first: "Json/map0" looks for Json/map0, then Json/map0.json, then
    // Json/map0.txt. Folders of that name are passed over.
    for (const char* ext : {"", ".json", ".txt"}) {
        const fs::path file = mRoot / (std::string(path) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

void Resources::registerTemplate(ObjectTemplate tpl) {
    // The name is copied out first because tpl is moved from in the next statement. Registering a
    // name again frees the earlier template.
    std::string name = tpl.name;
    mTemplates[name] = std::make_unique<ObjectTemplate>(std::move(tpl));
}

const ObjectTemplate* Resources::findTemplate(std::string_view name) const {
    auto it = mTemplates.find(name);
    return it == mTemplates.end() ? nullptr : it->second.get();
}

const Sprite* Resources::sprite(std::string_view path) {
    if (auto it = mSprites.find(path); it != mSprites.end()) return it->second.get();
    std::unique_ptr<Sprite> s;
    if (safeRelative(path)) {
        const fs::path file = mRoot / (std::string(path) + ".png");
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds, so a 64 x 32
        // image is 8192 bytes.
        if (stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
            s = std::make_unique<Sprite>();
            s->path = std::string(path);
            s->width = w;
            s->height = h;
            s->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
            s->id = nextSpriteId();
            stbi_image_free(data);
        }
    }
    const Sprite* result = s.get();
    mSprites.emplace(std::string(path), std::move(s));  // a miss is cached too
    return result;
}

const AudioClip* Resources::sound(std::string_view path) {
    if (auto it = mSounds.find(path); it != mSounds.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (safeRelative(path)) {
        for (const char* ext : {".wav", ".ogg"}) {
            const fs::path file = mRoot / (std::string(path) + ext);
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) {
                // Only the location is stored; nothing is read from the file here. A .wav wins
                // over an .ogg of the same name.
                clip = std::make_unique<AudioClip>(AudioClip{std::string(path), file});
                break;
            }
        }
    }
    const AudioClip* result = clip.get();
    mSounds.emplace(std::string(path), std::move(clip));
    return result;
}

const Mesh* Resources::mesh(std::string_view name) {
    if (auto it = mMeshes.find(name); it != mMeshes.end()) return it->second.get();
    // Reached only when the map has no such name, so a mesh registered as "box" takes the place of
    // the built one. Unlike sprites, a miss is not stored, and a mesh registered later is found.
    auto m = makeProceduralMesh(name);
    if (!m) return nullptr;
    return registerMesh(std::move(m));
}

const Mesh* Resources::registerMesh(std::unique_ptr<Mesh> mesh) {
    if (!mesh) return nullptr;
    if (mesh->id == 0) {
        // Starting at 2^32 keeps these ids apart from those that Mesh.cpp counts up from 1.
        static std::atomic<std::uint64_t> next{1ull << 32};
        mesh->id = next++;
    }
    std::string name = mesh->name;
    auto& slot = mMeshes[name];
    // Replacing a mesh of the same name destroys it, so pointers handed out for it must no longer
    // be used.
    slot = std::move(mesh);
    return slot.get();
}

const Shader* Resources::shader(std::string_view name) const {
    auto it = mShaders.find(name);
    return it == mShaders.end() ? nullptr : it->second.get();
}

const Shader* Resources::registerShader(Shader shader) {
    std::string name = shader.name;
    auto& slot = mShaders[name];
    slot = std::make_unique<Shader>(std::move(shader));
    return slot.get();
}

}  // namespace engine

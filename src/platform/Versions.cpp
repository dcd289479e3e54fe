/*
 * Builds one line of text from the versions of SDL, SDL_ttf and SDL_mixer found at run time, which
 * can differ from the headers compiled against.
 */
#include "platform/Versions.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

namespace {
std::string text(const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
}  // namespace

std::string libraryVersions() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    return "SDL " + text(sdl) + ", SDL_ttf " + text(*TTF_Linked_Version()) + ", SDL_mixer " +
           text(*Mix_Linked_Version());
}

}  // namespace platform

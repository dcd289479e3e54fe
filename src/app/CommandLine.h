#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Options of the devour program.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;          // run this many frames then exit; -1: until closed
    float dt = 1.0f / 60.0f;  // fixed frame time of headless runs
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::uint64_t> seed;
    std::string dataDir;     // empty: the user data folder
    std::string screenshot;  // write the last frame to this PNG, then exit
    bool mute = false;
    std::string scene = "game";  // which scene to build
    bool autopilot = false;
    std::string ads;       // empty: no host; "demo": the desktop demo host
    std::string assets;    // empty: the default assets root
    int match = 0;         // start straight into a match of this mode (1-3); 0: the menu
    int level = 1;         // level of --match 3
    int matches = -1;      // how many matches --match plays; -1: one headless, no end in a window
    std::string screen;    // open this screen or panel at start (see --help); empty: the menu
    std::string lang;      // "zh" or "en" for this run; empty: the stored setting
    bool showFps = false;  // the frame-rate label from the start (F3 toggles it)
    bool fullscreen = false;  // start in fullscreen (F11 toggles it)
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Reads the whole line; refuses bad values, empty values, unknown names and options that make
// no sense together (the error says which and why).
ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// The scenes --scene can build.
const std::vector<std::string>& sceneNames();

}  // namespace app

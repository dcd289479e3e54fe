#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "game/scene/ScreenOpener.h"

namespace app {

namespace {
template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string usage() {
    return "Usage: devour [options]\n"
           "\n"
           "A casual 3D arcade game: steer a hole, swallow the city, outgrow the other holes.\n"
           "\n"
           "Options:\n"
           "  --help               print this help and exit\n"
           "  --version            print the program and library versions and exit\n"
           "  --headless           run the frame loop without a window, GL or audio\n"
           "  --frames N           run N frames, then exit\n"
           "  --dt SECONDS         fixed frame time of a headless run (default 1/60)\n"
           "  --window WxH         window size in pixels (default 540x960)\n"
           "  --screenshot FILE    write the last drawn frame to FILE (PNG) and exit\n"
           "  --seed N             seed of the random numbers (default: from the clock)\n"
           "  --data-dir DIR       folder of the save store (default $XDG_DATA_HOME/devour)\n"
           "  --assets DIR         folder of the game's assets\n"
           "  --mute               no sound (overrides the settings for this run)\n"
           "  --lang zh|en         language of this run (default: the settings, else zh)\n"
           "  --fps                show the frame-rate label (F3 toggles it)\n"
           "  --fullscreen         start in fullscreen (F11 toggles it)\n"
           "  --scene NAME         scene to build: game (default) or render-check\n"
           "  --autopilot          the hero steers itself like a bot\n"
           "  --match MODE         start straight into a match: 1 classic, 2 clear, 3 level\n"
           "  --level N            level (1-24) of --match 3 (default 1)\n"
           "  --matches K          play K matches of --match, then exit; headless, the run\n"
           "                       fails (status 1) if they are not all played: --frames ran\n"
           "                       out, or a match did not end within 1000000 frames\n"
           "  --ads demo           show placeholder adverts through a desktop demo host\n"
           "  --screen NAME        open a screen over the saved record: menu, mode, levels,\n"
           "                       skins, sign-in, store, classic-over, clear-over,\n"
           "                       level-over, gift\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--fps") {
            o.showFps = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--lang") {
            if (!value(o.lang)) break;
            if (o.lang != "zh" && o.lang != "en")
                r.error = "--lang needs zh or en, got '" + o.lang + "'";
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            if (!parseNumber(v, o.frames) || o.frames < 0)
                r.error = "--frames needs a whole number >= 0, got '" + v + "'";
        } else if (a == "--dt") {
            if (!value(v)) break;
            float dt = 0;
            if (!parseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                r.error = "--dt needs seconds in (0, 1], got '" + v + "'";
            } else {
                o.dt = dt;
            }
        } else if (a == "--window") {
            if (!value(v)) break;
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
                !parseNumber(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                r.error = "--window needs WIDTHxHEIGHT (64..16384), got '" + v + "'";
            } else {
                o.windowWidth = w;
                o.windowHeight = h;
            }
        } else if (a == "--seed") {
            if (!value(v)) break;
            std::uint64_t s = 0;
            if (!parseNumber(v, s)) {
                r.error = "--seed needs a whole number, got '" + v + "'";
            } else {
                o.seed = s;
            }
        } else if (a == "--match") {
            if (!value(v)) break;
            if (!parseNumber(v, o.match) || o.match < 1 || o.match > 3) {
                r.error = "--match needs a mode 1, 2 or 3, got '" + v + "'";
            }
        } else if (a == "--level") {
            if (!value(v)) break;
            if (!parseNumber(v, o.level) || o.level < 1 || o.level > 24) {
                r.error = "--level needs a level from 1 to 24, got '" + v + "'";
            }
        } else if (a == "--matches") {
            if (!value(v)) break;
            if (!parseNumber(v, o.matches) || o.matches < 1) {
                r.error = "--matches needs a whole number >= 1, got '" + v + "'";
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--assets") {
            if (!value(o.assets)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--screen") {
            if (!value(o.screen)) break;
            const auto& names = game::screenNames();
            if (std::find(names.begin(), names.end(), o.screen) == names.end())
                r.error = "--screen: unknown screen '" + o.screen + "' (try --help)";
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--ads") {
            if (!value(o.ads)) break;
            if (o.ads != "demo") r.error = "--ads knows only 'demo', got '" + o.ads + "'";
        } else {
            r.error = "unknown option '" + a + "' (try --help)";
        }
        if (!r.error.empty()) break;
    }
    return r;
}

}  // namespace app

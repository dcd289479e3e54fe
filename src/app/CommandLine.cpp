/*
 * Turns the argument list into an Options value or one error message, and composes the help text.
 * The list is walked once from left to right, with each value checked as it is read, and the walk
 * stops at the first error. Rules between options wait until the whole line is known, so the order
 * in which options are given does not matter to them. They work from the list of names seen,
 * because an option set to its default value looks the same as one left out. The help text and the
 * check of --screen draw on the same list of screen names.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/CharConv.h"
#include "game/scene/ScreenOpener.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Succeeds only if the whole text is one number: for "12x" the conversion stops at the x, short of
// the end, and the result is false. By then out may already hold 12, so a caller must not use it
// after a failure. A number too large for T fails through ec.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = engine::fromChars(s.data(), s.data() + s.size(), out);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), out);
    auto [p, ec] = r;
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// A name added here also has to go into the help text and into the error message for --scene,
// which both spell the scenes out by hand. "game" is special: checkCombination compares against
// it.
const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names{"game", "render-check", "render-check-10k"};
    return names;
}

std::string usage() {
    // The screen names, wrapped under the option's description.
    const std::string indent(23, ' ');
    std::string screens = indent;
    size_t lineStart = 0;
    const auto& names = game::screenNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
        // The current line's length, indent included, plus the item with its comma and one space
        // may reach 79 but not pass it. On a line of 70 characters an item of 8 still fits (70 + 8
        // + 1 = 79), while one of 9 starts a new line. lineStart is taken after the newline, so
        // that character is not counted.
        if (screens.size() - lineStart + item.size() + 1 > 79) {
            screens += "\n";
            lineStart = screens.size();
            screens += indent;
        } else if (i > 0) {
            // The first name needs no space because it follows the indent directly, as does a name
            // that opens a new line.
            screens += ' ';
        }
        screens += item;
    }
    // The limits and defaults quoted here are plain text. The ranges are enforced separately in
    // parseCommandLine, such as 64..16384 for the window and 1..24 for the level, so a change
    // there has to be repeated here.
    return "Usage: devour [options]\n"
           "\n"
           "A casual 3D arcade game: steer a hole, swallow the city, outgrow the other holes.\n"
           "With no options it opens the main menu in a window.\n"
           "\n"
           "General:\n"
           "  --help, -h           print this help and exit\n"
           "  --version            print the program and library versions and the assets\n"
           "                       folder in use, then exit\n"
           "  --data-dir DIR       folder of the save store (default $XDG_DATA_HOME/devour,\n"
           "                       usually ~/.local/share/devour); made if missing; a\n"
           "                       --headless run without it keeps nothing (memory only)\n"
           "  --assets DIR         folder of the game's assets (default: $DEVOUR_ASSETS, else\n"
           "                       the installed assets beside the program, else the source\n"
           "                       tree's); must be an existing folder\n"
           "  --seed N             seed of the random numbers, 0..2^64-1 (default: the clock)\n"
           "  --lang zh|en         language of this run: zh Chinese, en English (default: the\n"
           "                       settings, else zh); the setting itself is not changed\n"
           "  --mute               no music or sounds in this run (the settings are kept)\n"
           "\n"
           "Window (not with --headless):\n"
           "  --window WxH         window size in pixels, each 64..16384 (default 540x960);\n"
           "                       the game keeps its portrait shape in any window\n"
           "  --fullscreen         start in fullscreen (F11 toggles it)\n"
           "  --fps                show the frame-rate label (F3 toggles it)\n"
           "  --screenshot FILE    draw --frames frames (default 1) at the fixed frame time\n"
           "                       --dt, write the last one to FILE (PNG) and exit\n"
           "\n"
           "What to run:\n"
           "  --scene NAME         scene to build: game (default), render-check or\n"
           "                       render-check-10k (test pictures; only the window, frame and\n"
           "                       screenshot options apply to them)\n"
           "  --match MODE         start straight into a match: 1 classic, 2 clear, 3 level;\n"
           "                       the result and the gift follow as usual\n"
           "  --level N            level 1..24 of --match 3 (default 1)\n"
           "  --matches K          play K >= 1 matches of --match, then exit (default: one\n"
           "                       headless, no end in a window); a headless run fails (status\n"
           "                       1) if they are not all played: --frames ran out, or a match\n"
           "                       did not end within 1000000 frames\n"
           "  --screen NAME        open a screen over the saved record instead of the menu\n"
           "                       (not with --match), one of:\n" +
           screens +
           "\n"
           "  --autopilot          the hero steers itself like a bot and the screens after a\n"
           "                       match press their own buttons; with neither --match nor\n"
           "                       --screen it is attract mode, walking the menus into matches\n"
           "  --ads demo           show placeholder adverts through a desktop demo host\n"
           "\n"
           "Frames:\n"
           "  --headless           run the frame loop without a window, GL or audio; the\n"
           "                       screens play themselves and each match prints a JSON line\n"
           "  --frames N           run N >= 0 frames, then exit (default: until closed; a\n"
           "                       headless run ends after its matches, or 10 s of game time)\n"
           "  --dt SECONDS         fixed frame time in (0, 1] of --headless and --screenshot\n"
           "                       runs (default 1/60); a window otherwise runs on the clock\n"
           "\n"
           "Exit status: 0 done, 1 the run failed, 2 the command line was refused.\n";
}

namespace {
// The picture is written at the end of the run: a path that cannot take it is refused now,
// before a window opens or anything is made.
std::string checkScreenshotPath(const std::string& path) {
    // With an error_code these queries return false on failure instead of throwing. A path that
    // cannot be queried therefore passes the first test, but a parent folder that cannot be
    // queried is refused as not existing.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "--screenshot: '" + path + "' is a folder, not a file";
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent and means the current folder, so only a
    // path with a folder part is tested.
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return "--screenshot: the folder '" + parent.string() + "' does not exist";
    return {};
}

// Options that only mean something together with others; checked once the whole line is read.
std::string checkCombination(const Options& o, const std::vector<std::string>& seen) {
    // Asks whether the option was typed, not what it holds: "--level 1" without --match 3 is
    // refused although 1 is also the default.
    auto given = [&](std::string_view name) {
        return std::find(seen.begin(), seen.end(), name) != seen.end();
    };
    if (o.headless) {
        for (const char* windowOnly : {"--screenshot", "--window", "--fullscreen"}) {
            if (given(windowOnly))
                return std::string(windowOnly) +
                       " needs a window; it cannot be used with --headless";
        }
    }
    // An empty screenshot path reliably means the option was not given, because empty values are
    // refused while parsing.
    if (given("--dt") && !o.headless && o.screenshot.empty())
        return "--dt sets the frame time of --headless and --screenshot runs; a window runs on "
               "the clock";
    // This tests the value rather than the name, so an explicit "--scene game" still allows the
    // match and screen options.
    if (o.scene != "game") {
        for (const char* gameOnly :
             {"--match", "--level", "--matches", "--screen", "--autopilot", "--ads"}) {
            if (given(gameOnly))
                return std::string(gameOnly) + " applies to the game scene, not to --scene " +
                       o.scene;
        }
    }
    // A match of 0 means no --match, since parsing accepts only 1 to 3. With "--level 4 --match 1"
    // the message ends in ", not of --match 1"; without --match that part is dropped.
    if (given("--level") && o.match != 3)
        return "--level picks the level of --match 3" +
               (o.match ? ", not of --match " + std::to_string(o.match) : std::string());
    if (given("--matches") && o.match == 0) return "--matches needs --match MODE";
    if (!o.screen.empty() && o.match != 0)
        return "--screen and --match both choose what starts; give one of them";
    return {};
}
}  // namespace

// Every element of args is read as an option or a value, so the program's own name must not be
// among them. After an error the options hold whatever was read up to that point, so error has to
// be looked at first.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i on, so the loop does not read it again
        // as an option. Whatever follows is taken, even if it looks like an option: "--lang
        // --mute" is refused because "--mute" is not a language. On failure the error is already
        // set and the caller only has to break.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            if (out.empty()) {
                r.error = "option " + a + " needs a value, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        // A second value would silently win over the first: which one was meant is unclear.
        if (std::find(seen.begin(), seen.end(), a) != seen.end()) {
            r.error = "option " + a + " is given twice";
            break;
        }
        // Only option names get here, as values are consumed by the lambda above. Spellings are
        // compared as typed, so --help and -h count as two different names.
        seen.push_back(a);
        if (a == "--help" || a == "-h") {
            // Reading goes on after this, so "--help" followed by an unknown option still ends in
            // an error.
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
            // The test for a leading minus also refuses "-0", which would otherwise parse as 0.
            // Reading v[0] is fine because value() refuses empty text.
            if (v[0] == '-' || !parseNumber(v, o.frames) || o.frames < 0)
                r.error = "--frames needs a whole number >= 0, got '" + v + "'";
        } else if (a == "--dt") {
            if (!value(v)) break;
            float dt = 0;
            // NaN would slip through both range comparisons, since each is false for it, so
            // isfinite has to be asked as well.
            if (!parseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                r.error = "--dt needs seconds in (0, 1], got '" + v + "'";
            } else {
                o.dt = dt;
            }
        } else if (a == "--window") {
            if (!value(v)) break;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "800x600" splits into 800 and 600. "x600" fails on its empty left part, and
            // "800x600x2" fails because "600x2" is not a number to its end. The test for a missing
            // x must come first, as npos + 1 wraps to 0.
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
            // The unsigned type makes from_chars refuse a minus sign, and 2^64 is out of range.
            // The seed is optional, so a given 0 stays distinct from no seed at all.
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
            std::error_code ec;
            // A folder that does not exist yet is accepted; only an existing path of another kind
            // is refused.
            if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
                r.error = "--data-dir: '" + o.dataDir + "' exists and is not a folder";
        } else if (a == "--assets") {
            if (!value(o.assets)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
            // An empty result means the path was accepted and leaves the error empty.
            r.error = checkScreenshotPath(o.screenshot);
        } else if (a == "--screen") {
            if (!value(o.screen)) break;
            const auto& names = game::screenNames();
            if (std::find(names.begin(), names.end(), o.screen) == names.end())
                r.error = "--screen: unknown screen '" + o.screen + "' (try --help)";
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
            const auto& names = sceneNames();
            if (std::find(names.begin(), names.end(), o.scene) == names.end())
                r.error = "--scene: unknown scene '" + o.scene +
                          "' (game, render-check or render-check-10k)";
        } else if (a == "--ads") {
            if (!value(o.ads)) break;
            if (o.ads != "demo") r.error = "--ads knows only 'demo', got '" + o.ads + "'";
        } else {
            r.error = "unknown option '" + a + "' (try --help)";
        }
        // Stopping here keeps the first error: a later option could replace it, and an accepted
        // --screenshot path would even clear it.
        if (!r.error.empty()) break;
    }
    // Help and version requests skip the rules between options, so "--help --level 4" is accepted
    // without --match 3.
    if (r.error.empty() && !o.help && !o.version) r.error = checkCombination(o, seen);
    return r;
}

}  // namespace app

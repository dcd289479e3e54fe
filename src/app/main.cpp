/*
 * Turns the command line into a headless or windowed run and returns its exit code. Help and
 * version requests end early with 0, while bad arguments or a missing assets folder end with 2 and
 * a message on stderr. The assets folder is checked before either kind of run starts.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/QuitSignal.h"
#include "app/StartClock.h"
#include "app/WindowedRun.h"
#include "engine/Resources.h"
#include "engine/Version.h"
#include "platform/Versions.h"

int main(int argc, char** argv) {
    // Comes first so that the first-frame time also covers parsing and the asset checks.
    app::markProcessStart();
    app::installQuitSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "devour: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable path ends in the same message.
    if (std::error_code ec; !o.assets.empty() && !std::filesystem::is_directory(o.assets, ec)) {
        std::fprintf(stderr, "devour: --assets: '%s' is not a folder\n", o.assets.c_str());
        return 2;
    }
    // Without --assets: $DEVOUR_ASSETS, the installed assets beside the program, or the source
    // tree's. A program moved away from all of them says so rather than open an empty game.
    const std::filesystem::path assets =
        o.assets.empty() ? engine::Resources::defaultRoot() : std::filesystem::path(o.assets);
    // Answered before the folder check, so the version and the assets path can be printed even
    // when that folder is missing.
    if (o.version) {
        std::printf("devour %s (%s)\nassets: %s\n", engine::kVersion,
                    platform::libraryVersions().c_str(), assets.c_str());
        return 0;
    }
    // A folder given with --assets has already passed this test, so this mainly catches a default
    // root that does not exist.
    if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr,
                     "devour: the game's assets are not at '%s' (nor installed beside the "
                     "program); give their folder with --assets DIR\n",
                     assets.c_str());
        return 2;
    }
    if (o.headless) return app::runHeadless(o);
    return app::runWindowed(o);
}

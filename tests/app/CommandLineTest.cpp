/*
 * Checks app::parseCommandLine from three sides: lines it must refuse with a telling message,
 * lines it must accept, and the values it stores from accepted lines. Arguments go in as a vector
 * of strings without the program's name, and an empty error in the result means the line was
 * accepted. The two tables are walked with checks that do not stop the test, so one bad row does
 * not hide the others, and each failure prints its line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// One row of the refusal table. The piece is searched for inside the message, so the wording round
// it may change without breaking the row.
struct Refused {
    Args args;
    const char* why;  // a piece of the message the player reads
};

// A row often carries a partner option so that the intended rule is the one that answers: "--dt 0"
// comes with --headless, because --dt without a partner is refused for another reason, as the
// "0.02" row shows. The --headless and --screenshot pair stands in both orders and expects the
// same message.
TEST(CommandLine, RefusesLinesThatMakeNoSense) {
    // Several values sit just past a limit: width 63 against 64, level 25 against 24, and
    // 18446744073709551616, which is 2^64, one more than an unsigned 64-bit seed holds. The last
    // rows depend on the file system: /dev/null must exist and not be a folder, /tmp must be a
    // folder, and /no/such/folder must be absent.
    const std::vector<Refused> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"match"}, "unknown option 'match'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--dt", "0", "--headless"}, "--dt needs seconds in (0, 1]"},
        {{"--dt", "nan", "--headless"}, "--dt needs seconds"},
        {{"--dt", "0.02"}, "--dt sets the frame time of --headless and --screenshot"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "63x960"}, "--window needs WIDTHxHEIGHT (64..16384)"},
        {{"--window", "540x99999"}, "--window needs WIDTHxHEIGHT"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--match", "0"}, "--match needs a mode 1, 2 or 3"},
        {{"--match", "4"}, "--match needs a mode 1, 2 or 3"},
        {{"--match", "3", "--level", "25"}, "--level needs a level from 1 to 24"},
        {{"--match", "1", "--matches", "0"}, "--matches needs a whole number >= 1"},
        {{"--lang", "fr"}, "--lang needs zh or en, got 'fr'"},
        {{"--ads", "real"}, "--ads knows only 'demo'"},
        {{"--screen", "nowhere"}, "--screen: unknown screen 'nowhere'"},
        {{"--scene", "castle"}, "--scene: unknown scene 'castle'"},
        // Empty values would silently mean "the default"; a script that lost a variable
        // should hear about it.
        {{"--data-dir", ""}, "--data-dir needs a value, got an empty one"},
        {{"--assets", ""}, "--assets needs a value, got an empty one"},
        {{"--screenshot", ""}, "--screenshot needs a value, got an empty one"},
        {{"--scene", ""}, "--scene needs a value, got an empty one"},
        // Options that cannot work together.
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
        {{"--headless", "--window", "720x1280"}, "--window needs a window"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
        {{"--scene", "render-check", "--match", "1"}, "--match applies to the game scene"},
        {{"--scene", "render-check-10k", "--autopilot"}, "--autopilot applies to the game scene"},
        {{"--level", "4"}, "--level picks the level of --match 3"},
        {{"--match", "1", "--level", "4"},
         "--level picks the level of --match 3, not of --match 1"},
        {{"--headless", "--matches", "2"}, "--matches needs --match MODE"},
        {{"--screen", "skins", "--match", "2"}, "--screen and --match both choose"},
        {{"--frames", "-0"}, "--frames needs a whole number >= 0, got '-0'"},
        {{"--match", "1", "--match", "2"}, "option --match is given twice"},
        {{"--mute", "--headless", "--mute"}, "option --mute is given twice"},
        {{"--data-dir", "/dev/null"}, "--data-dir: '/dev/null' exists and is not a folder"},
        {{"--screenshot", "/no/such/folder/a.png"}, "the folder '/no/such/folder' does not exist"},
        {{"--screenshot", "/tmp"}, "--screenshot: '/tmp' is a folder, not a file"},
    };
    for (const Refused& c : cases) {
        std::string line;
        // Each argument is quoted so that an empty one still shows, as ''.
        for (const auto& a : c.args)
            line += " '" + a + "'";
        const app::ParseResult r = app::parseCommandLine(c.args);
        // This also catches a line wrongly accepted: its error is empty, and no expected piece can
        // be found in an empty text.
        EXPECT_NE(r.error.find(c.why), std::string::npos)
            << "line:" << line << "\n  error: '" << r.error << "'\n  expected: " << c.why;
    }
}

TEST(CommandLine, AcceptsTheRunsTheToolsAndReadmeUse) {
    // The first row is a bare start without arguments. Level 24 and 0 frames show that these
    // limits are themselves allowed. The last row holds the --headless and --screenshot pair
    // refused above, and passes only because of --help.
    const std::vector<Args> cases = {
        {},
        {"--help"},
        {"--version"},
        {"--headless", "--autopilot", "--seed", "3", "--data-dir", "/tmp/x", "--match", "1",
         "--matches", "2"},
        {"--headless", "--match", "3", "--level", "24", "--frames", "0", "--dt", "0.05"},
        {"--headless", "--mute", "--lang", "en", "--fps"},
        {"--match", "2", "--autopilot", "--ads", "demo", "--fullscreen", "--fps"},
        {"--scene", "render-check", "--screenshot", "out.png", "--frames", "30", "--mute"},
        {"--screenshot", "city.png", "--match", "1", "--frames", "120", "--dt", "0.1"},
        {"--screen", "skins", "--data-dir", "/tmp/save", "--window", "1280x720"},
        {"--autopilot"},
        // --help is read whatever else the line says, so a user can always ask for it.
        {"--headless", "--screenshot", "x.png", "--help"},
    };
    for (const Args& args : cases) {
        std::string line;
        for (const auto& a : args)
            line += " " + a;
        // Comparing with "" rather than testing for emptiness makes a failure print the parser's
        // message. The options themselves are not looked at here.
        EXPECT_EQ(app::parseCommandLine(args).error, "") << "line:" << line;
    }
}

TEST(CommandLine, ReadsTheValuesGiven) {
    // The numbers differ from one another (3, 7, 4, 9), so a value stored in the wrong field shows
    // up.
    const app::ParseResult r =
        app::parseCommandLine({"--headless", "--match", "3", "--level", "7", "--matches", "4",
                               "--seed", "18446744073709551615", "--dt", "0.25", "--frames", "9",
                               "--lang", "en", "--data-dir", "save", "--assets", "art"});
    // Stops the test on a refusal, since the checks below would then only add noise.
    ASSERT_EQ(r.error, "");
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.match, 3);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.matches, 4);
    // The seed is optional, and reading it while empty is undefined, so this check must stop the
    // test before the next line.
    ASSERT_TRUE(o.seed.has_value());
    // This is 2^64 - 1, the largest seed, one below the value refused above. Reading it through a
    // signed integer or a double would not give it back.
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(o.dt, 0.25f);
    EXPECT_EQ(o.frames, 9);
    EXPECT_EQ(o.lang, "en");
    EXPECT_EQ(o.dataDir, "save");
    EXPECT_EQ(o.assets, "art");

    // Window options need a line of their own, because --window and --fullscreen are refused
    // together with --headless.
    const app::ParseResult w = app::parseCommandLine({"--window", "1280x720", "--fullscreen"});
    ASSERT_EQ(w.error, "");
    // Width and height differ, so swapping the two sides of the "x" would fail here.
    EXPECT_EQ(w.options.windowWidth, 1280);
    EXPECT_EQ(w.options.windowHeight, 720);
    EXPECT_TRUE(w.options.fullscreen);
    EXPECT_FALSE(w.options.headless);
}

}  // namespace

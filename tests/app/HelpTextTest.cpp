#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The option names on the help's option lines ("  --data-dir DIR   text", "  --help, -h  text").
std::vector<std::string> optionsInHelp(const std::string& help) {
    std::vector<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word && word[0] == '-';) {
            const bool more = word.back() == ',';
            if (more) word.pop_back();
            names.push_back(word);
            if (!more) break;
        }
    }
    return names;
}

// The manual page is written from the help, so an option the help lists but the parser does not
// know would be documented twice and refused.
TEST(HelpText, EveryOptionItListsIsOneTheParserKnows) {
    const std::vector<std::string> names = optionsInHelp(app::usage());
    ASSERT_GE(names.size(), 20u) << app::usage();
    for (const std::string& name : names) {
        const std::string error = app::parseCommandLine({name}).error;
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << name << ": " << error;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "-h"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "--data-dir"), names.end());
}

// The manual page reads the layout: an option's text starts after two spaces and goes on over
// lines indented deeper than the option; nothing but headings and prose stands at the margin.
TEST(HelpText, KeepsTheLayoutTheManualPageReads) {
    std::istringstream lines(app::usage());
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        if (line.empty() || line[0] != ' ') continue;
        if (line.rfind("  -", 0) == 0) {
            EXPECT_NE(line.find("  ", 3), std::string::npos) << "line " << n << ": " << line;
        } else {
            EXPECT_EQ(line.rfind("   ", 0), 0u) << "line " << n << ": " << line;
        }
    }
}

}  // namespace

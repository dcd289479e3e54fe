// Stored records that were damaged or tampered with: each member is read on its own, so one bad
// member never costs the player the others.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RecordFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/ui/Utf8.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/MyData.h"
#include "game/screens/Cover.h"
#include "game/screens/VideoReward.h"

using engine::KeyValueStore;
using game::GameData;
using game::MyData;

namespace {

// Feeds damaged JSON records to the loader and checks what each member becomes, what is logged and
// whether the original text is copied aside. Most tests start from one good record, splice a raw
// value over one member, store the text and load it into the shared GameData. The expected record
// is the same good record with a small edit applied, so comparing whole records also proves that
// the other members survived. The last tests cover long lists, several faults at once, and diamond
// sums at the integer limits.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

static_assert(game::kMaxNameLength == static_cast<std::size_t>(game::Cover::kNameLimit),
              "a stored name is held to what the name field accepts");

// Each value has to be one the loader accepts, because tests count log lines and backups and a
// second faulty member would add to them. SeveralBadMembersAreEachNamedAndEveryGoodOneIsKept
// spells the same values out in raw JSON, so a change here has to be repeated there.
MyData goodRecord() {
    MyData d;
    d.mDiamond = 4321;
    d.mName = "Runner";
    d.mMaxScores = {3.0f, 87.53f, 7.0f};
    d.mMode = 2;
    d.mLevel = 6;
    d.mLevelMaxScores = {100.0f, 55.5f, 0.0f, 12.25f};
    d.mSkinId = 14;
    d.mSkinIndex = 7;
    d.mIsSkinUnlocks = {true, false, true};
    d.mClassicWinCount = 12;
    d.mClearCount = 5;
    d.mLevelCount = 9;
    d.mSpeedLevel = 4;
    d.mScoreLevel = 3;
    d.mSignInCount = 2;
    d.mLastSignInTime = 20000;
    return d;
}

// Sets one member back to its initial value.
using Fix = std::function<void(MyData&)>;
// The names must match the keys that toJson writes: withMember compares against those keys, and a
// name that matches none would leave the good record unchanged. A new stored member needs a row
// here to be covered by the missing and wrong-type tests.
const std::vector<std::pair<const char*, Fix>>& initialOf() {
    // Static, so the lambdas can use it without a capture and it outlives the table that holds
    // them.
    static const MyData i;
    static const std::vector<std::pair<const char*, Fix>> table = {
        {"mDiamond", [](MyData& d) { d.mDiamond = i.mDiamond; }},
        {"mName", [](MyData& d) { d.mName = i.mName; }},
        {"mMaxScores", [](MyData& d) { d.mMaxScores = i.mMaxScores; }},
        {"mMode", [](MyData& d) { d.mMode = i.mMode; }},
        {"mLevel", [](MyData& d) { d.mLevel = i.mLevel; }},
        {"mLevelMaxScores", [](MyData& d) { d.mLevelMaxScores = i.mLevelMaxScores; }},
        {"mSkinId", [](MyData& d) { d.mSkinId = i.mSkinId; }},
        {"mSkinIndex", [](MyData& d) { d.mSkinIndex = i.mSkinIndex; }},
        {"mIsSkinUnlocks", [](MyData& d) { d.mIsSkinUnlocks = i.mIsSkinUnlocks; }},
        {"mClassicWinCount", [](MyData& d) { d.mClassicWinCount = i.mClassicWinCount; }},
        {"mClearCount", [](MyData& d) { d.mClearCount = i.mClearCount; }},
        {"mLevelCount", [](MyData& d) { d.mLevelCount = i.mLevelCount; }},
        {"mSpeedLevel", [](MyData& d) { d.mSpeedLevel = i.mSpeedLevel; }},
        {"mScoreLevel", [](MyData& d) { d.mScoreLevel = i.mScoreLevel; }},
        {"mSignInCount", [](MyData& d) { d.mSignInCount = i.mSignInCount; }},
        {"mLastSignInTime", [](MyData& d) { d.mLastSignInTime = i.mLastSignInTime; }},
    };
    return table;
}

// Adds to the fixture's fresh store a way to build a record with one altered member and a way to
// load it, both usable many times within one test.
class HostileRecord : public testing_support::RecordFixture {
  protected:
    // The good record with one member replaced by raw JSON text (empty: left out).
    static std::string withMember(const char* member, const std::string& value) {
        std::string text = "{";
        const engine::Json good = game::toJson(goodRecord());
        for (auto it = good.begin(); it != good.end(); ++it) {
            // The value is spliced in as text and not parsed first, so the loader meets the exact
            // spelling, such as a number of 59 digits or a list with mixed types.
            std::string v = it.key() == member ? value : it.value().dump();
            // Skipping before the comma is added keeps the JSON well formed when a member is left
            // out.
            if (it.key() == member && value.empty()) continue;
            // A size above 1 means a member already follows the opening brace, so the first member
            // written gets no comma, even if the one before it was left out.
            if (text.size() > 1) text += ",";
            text += "\"" + it.key() + "\":" + v;
        }
        return text + "}";
    }
    void load(const std::string& text) {
        // Tests call this in loops, so the store is emptied each time; otherwise copies from
        // earlier rounds would remain and the checks for exactly one backup would fail. The text
        // must be in the store before initData reads it.
        KeyValueStore::resetSharedInMemory();
        data.reset();
        store().set("data", text);
        data.initData();
    }
};

// One row of the range test: the member to replace, its raw text, the edit that turns the good
// record into the expected one, and a fragment that must appear in the log.
struct Case {
    const char* member;
    std::string value;  // raw JSON
    Fix expect;         // what the good record becomes
    const char* logged;
};

Fix initial(const char* member) {
    for (const auto& [name, fix] : initialOf())
        if (std::string(name) == member) return fix;
    // ADD_FAILURE is used because FAIL returns without a value and so cannot stand in a function
    // that returns one. The edit returned below does nothing, so the table can still be built
    // after a misspelt name.
    ADD_FAILURE() << "no member " << member;
    return [](MyData&) {};
}

}  // namespace

TEST_F(HostileRecord, AMissingMemberTakesItsInitialValueAndTheOthersAreKept) {
    for (const auto& [member, fix] : initialOf()) {
        SCOPED_TRACE(member);
        engine::LogCapture log;
        load(withMember(member, ""));
        MyData want = goodRecord();
        fix(want);
        EXPECT_EQ(data.mData, want);
        // Exactly one line: the missing member is reported, and with no backup made there is no
        // second line about a copy.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(std::string(member) + " is missing"));
        EXPECT_TRUE(backupKeys().empty()) << "nothing of the text is lost";
    }
}

TEST_F(HostileRecord, AMemberOfTheWrongTypeTakesItsInitialValueAndTheOthersAreKept) {
    for (const auto& [member, fix] : initialOf()) {
        // None of these texts suits any member, apart from "x" as a name: 1.5 is a number but not
        // an integer, and it is neither a list nor a string. With 16 members that makes 63 loads.
        for (const std::string& value :
             {std::string(R"("x")"), std::string("null"), std::string("{}"), std::string("1.5")}) {
            if (std::string(member) == "mName" && value == R"("x")") continue;  // a good name
            SCOPED_TRACE(std::string(member) + " = " + value);
            const std::string text = withMember(member, value);
            engine::LogCapture log;
            load(text);
            MyData want = goodRecord();
            fix(want);
            EXPECT_EQ(data.mData, want);
            EXPECT_TRUE(log.contains(std::string("stored record: ") + member + " is "));
            const auto backups = backupKeys();
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_EQ(store().get(backups[0]), text) << "the original is kept aside";
        }
    }
}

TEST_F(HostileRecord, OutOfRangeAndNonFiniteValuesTakeTheNearestOrInitialValue) {
    // 1 << 20 is 1048576 one-byte characters, the count the expected log message quotes.
    const std::string bigName(1 << 20, 'n');
    // Forty characters of three UTF-8 bytes each, 120 bytes in all. The limit counts characters,
    // so 12 of them (36 bytes) must stay; a cut at 12 bytes would leave only four.
    std::string wideName;
    for (int i = 0; i < 40; ++i)
        wideName += "名";
    // Amounts outside their range move to the nearest limit, while mMode, mLevel, mSkinId and
    // mSkinIndex go back to their initial value, as does 1e39 for an integer. 18446744073709551615
    // is 2^64 - 1: squeezed into a signed 64-bit integer it would turn into -1 and end at 0, but
    // the maximum is expected.
    const std::vector<Case> cases = {
        {"mDiamond", "-1", [](MyData& d) { d.mDiamond = 0; }, "mDiamond -1 is below 0"},
        {"mDiamond", "2147483648", [](MyData& d) { d.mDiamond = kIntMax; }, "above 2147483647"},
        {"mDiamond", "1e39", initial("mDiamond"), "not an integer"},
        {"mDiamond", "-9223372036854775808", [](MyData& d) { d.mDiamond = 0; }, "below 0"},
        {"mDiamond", "18446744073709551615", [](MyData& d) { d.mDiamond = kIntMax; }, "above"},
        {"mScoreLevel", "2147483647", [](MyData& d) { d.mScoreLevel = 1000; }, "above 1000"},
        {"mScoreLevel", "-2147483648", [](MyData& d) { d.mScoreLevel = 1; }, "below 1"},
        {"mScoreLevel", "0", [](MyData& d) { d.mScoreLevel = 1; }, "mScoreLevel 0 is below 1"},
        {"mScoreLevel", "1001", [](MyData& d) { d.mScoreLevel = 1000; }, "mScoreLevel 1001"},
        {"mSpeedLevel", "2147483647", [](MyData& d) { d.mSpeedLevel = 1000; }, "above 1000"},
        {"mSpeedLevel", "-2147483648", [](MyData& d) { d.mSpeedLevel = 1; }, "below 1"},
        {"mClassicWinCount", "-4", [](MyData& d) { d.mClassicWinCount = 0; }, "below 0"},
        {"mClassicWinCount", "2147483647",
         [](MyData& d) { d.mClassicWinCount = game::kMaxMatchCount; }, "above 1000000000"},
        {"mClearCount", "-1", [](MyData& d) { d.mClearCount = 0; }, "mClearCount -1"},
        {"mLevelCount", "4000000000", [](MyData& d) { d.mLevelCount = game::kMaxMatchCount; },
         "mLevelCount 4000000000"},
        {"mSignInCount", "7", [](MyData& d) { d.mSignInCount = 6; }, "above 6"},
        {"mSignInCount", "-1", [](MyData& d) { d.mSignInCount = 0; }, "below 0"},
        {"mLastSignInTime", "-5", [](MyData& d) { d.mLastSignInTime = 0; }, "below 0"},
        {"mLastSignInTime", "18446744073709551615",
         [](MyData& d) { d.mLastSignInTime = std::numeric_limits<std::int64_t>::max(); },
         "above 9223372036854775807"},
        {"mMode", "4", initial("mMode"), "mMode 4"},
        {"mLevel", "25", initial("mLevel"), "mLevel 25"},
        {"mSkinId", "0", initial("mSkinId"), "mSkinId 0"},
        {"mSkinIndex", "11", initial("mSkinIndex"), "mSkinIndex 11"},
        {"mMaxScores", "[11, 100.5, 25]",
         [](MyData& d) {
             // Each position has its own upper limit, so 11, 100.5 and 25 become 10, 100 and 24.
             d.mMaxScores = {10, 100, 24};
         },
         "entry 0 is 11, above 10"},
        {"mMaxScores", "[-1, -0.5, -3]",
         [](MyData& d) {
             // All three entries are negative, yet the check on the number of log lines below
             // leaves no room for a line per entry.
             d.mMaxScores = {0, 0, 0};
         },
         "entry 1 is -0.5, below 0"},
        {"mMaxScores", "[1e39, 50, -1e39]",
         [](MyData& d) {
             // 1e39 is larger than a float can hold (about 3.4e38), and such an entry becomes 0
             // instead of the limit of 10 that a merely large value gets.
             d.mMaxScores = {0, 50, 0};
         },
         "beyond the float range"},
        {"mMaxScores", "[1, 2, 3, 4]",
         [](MyData& d) {
             d.mMaxScores = {1, 2, 3};
         },
         "only the first 3"},
        {"mLevelMaxScores", R"([50, 1e39, "x", -3, 150, null])",
         [](MyData& d) { d.mLevelMaxScores = {50, 0, 0, 0, 100, 0}; },
         "entry 1 is 1e+39, beyond the float range"},
        {"mLevelMaxScores", "[" + std::string(59, '1') + "]",  // one entry of 59 ones
         [](MyData& d) { d.mLevelMaxScores = {0}; }, "beyond the float range"},
        {"mIsSkinUnlocks", R"([1, true, null, false])",
         [](MyData& d) {
             // The list keeps its length: the wrong-typed entries 0 and 2 are settled in place, so
             // the good ones at 1 and 3 do not shift to another skin.
             d.mIsSkinUnlocks = {true, true, false, false};
         },
         "entry 0 is number"},
        {"mName", "\"" + bigName + "\"", [](MyData& d) { d.mName = std::string(12, 'n'); },
         "mName has 1048576 characters, more than 12"},
        {"mName", "\"" + wideName + "\"",
         [](MyData& d) {
             // The edit starts from the good record, whose name is "Runner", so that has to go
             // before the characters are appended.
             d.mName.clear();
             for (int i = 0; i < 12; ++i)
                 d.mName += "名";
         },
         "cut to its first 12"},
        {"mName", R"("a\u0001b\u007f")", [](MyData& d) { d.mName = "ab"; }, "control characters"},
        {"mName", R"("")", initial("mName"), "mName is empty"},
    };
    for (const Case& c : cases) {
        // Shortened because one of the names is a megabyte long and would flood a failure message.
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.substr(0, 60));
        const std::string text = withMember(c.member, c.value);
        engine::LogCapture log;
        load(text);
        MyData want = goodRecord();
        c.expect(want);
        EXPECT_EQ(data.mData, want);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0]);
        // Checked separately since some fragments, such as "below 0", do not say which member they
        // are about.
        EXPECT_TRUE(log.contains(c.member));
        EXPECT_LE(log.lines().size(), 2u) << "one line for the member, one for the copy";
        for (const auto& line : log.lines())
            EXPECT_LT(line.size(), 300u) << "a huge value is not copied into the log";
        EXPECT_TRUE(engine::utf8::isValid(data.mData.mName));
        const auto backups = backupKeys();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(store().get(backups[0]), text);
    }
}

TEST_F(HostileRecord, ValuesAtTheirLimitsAreKeptWithoutAWord) {
    MyData edge = goodRecord();
    edge.mDiamond = kIntMax;
    edge.mName = std::string(12, 'x');
    edge.mMaxScores = {10.0f, 100.0f, 24.0f};
    // 24 levels and 35 skins are the longest lists kept whole; the next test shows longer ones cut
    // to these lengths.
    edge.mLevelMaxScores = std::vector<float>(24, 100.0f);
    edge.mIsSkinUnlocks = std::vector<bool>(35, true);
    edge.mClassicWinCount = game::kMaxMatchCount;
    edge.mSpeedLevel = game::kMaxUpgradeLevel;
    edge.mScoreLevel = game::kMaxUpgradeLevel;
    edge.mSignInCount = 6;
    engine::LogCapture log;
    load(engine::dumpJson(game::toJson(edge)));
    EXPECT_EQ(data.mData, edge);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list here.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(backupKeys().empty());
}

TEST_F(HostileRecord, OverlongListsAreCutToOneEntryPerLevelAndSkin) {
    const std::string levels = "[" + [] {
        std::string s;
        for (int i = 0; i < 100000; ++i)
            s += (i ? ",50" : "50");
        return s;
    }() + "]";
    const std::string skins = "[" + [] {
        std::string s;
        for (int i = 0; i < 1000; ++i)
            s += (i ? ",true" : "true");
        return s;
    }() + "]";
    std::string text = withMember("mLevelMaxScores", levels);
    // withMember replaces a single member, so the closing brace is taken off and a second
    // mIsSkinUnlocks is appended. The object then holds that key twice, first with the good
    // record's three entries and then with 1000, and the later one is expected to count.
    text = text.substr(0, text.size() - 1) + ",\"mIsSkinUnlocks\":" + skins + "}";
    engine::LogCapture log;
    load(text);
    EXPECT_EQ(data.mData.mLevelMaxScores, std::vector<float>(game::GameConfig::kLevelCount, 50.0f));
    EXPECT_EQ(data.mData.mIsSkinUnlocks, std::vector<bool>(game::GameConfig::kSkinCount, true));
    EXPECT_TRUE(log.contains("mLevelMaxScores has 100000 entries; only the first 24 are kept"));
    EXPECT_TRUE(log.contains("mIsSkinUnlocks has 1000 entries; only the first 35 are kept"));
    EXPECT_EQ(data.mData.mDiamond, goodRecord().mDiamond);
    EXPECT_EQ(backupKeys().size(), 1u);
}

TEST_F(HostileRecord, SeveralBadMembersAreEachNamedAndEveryGoodOneIsKept) {
    // The good record's values with four members spoiled and one unknown member added at the end.
    const std::string text =
        R"({"mDiamond":-7,"mName":"Runner","mMaxScores":[3,87.53,7],"mMode":"two","mLevel":6,)"
        R"("mLevelMaxScores":[100,55.5,0,12.25],"mSkinId":14,"mSkinIndex":7,)"
        R"("mIsSkinUnlocks":[true,false,true],"mClassicWinCount":12,"mClearCount":5,)"
        R"("mLevelCount":9,"mSpeedLevel":2147483647,"mScoreLevel":-2147483648,"mSignInCount":2,)"
        R"("mLastSignInTime":20000,"mFuture":{"a":[1]}})";
    engine::LogCapture log;
    load(text);
    MyData want = goodRecord();
    // The two kinds of repair side by side: -7 moves to the nearest limit, 0, while the text "two"
    // has no nearest value and gives the initial mode, 1.
    want.mDiamond = 0;
    want.mMode = 1;
    want.mSpeedLevel = game::kMaxUpgradeLevel;
    want.mScoreLevel = 1;
    EXPECT_EQ(data.mData, want);
    for (const char* named : {"mDiamond -7", "mMode is string", "mSpeedLevel 2147483647",
                              "mScoreLevel -2147483648", "unknown member 'mFuture' dropped"})
        EXPECT_TRUE(log.contains(named)) << named;
    EXPECT_TRUE(log.contains("kept every other member"));
    const auto backups = backupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(store().get(backups[0]), text);

    // The fixed record saves and reads back clean, and the copy stays aside.
    ASSERT_TRUE(data.saveData());
    // Dropping the record in memory makes the next initData read what saveData wrote.
    data.reset();
    engine::LogCapture again;
    data.initData();
    EXPECT_EQ(data.mData, want);
    EXPECT_TRUE(again.lines().empty()) << again.lines().front();
    EXPECT_EQ(store().get(backups[0]), text);
}

TEST_F(HostileRecord, DiamondSumsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(game::addDiamonds(kIntMax, 1000), kIntMax);
    EXPECT_EQ(game::addDiamonds(kIntMax - 10, 1000), kIntMax);
    // This sum is too large even for 64 bits, so widening the operands before adding would not be
    // enough to saturate correctly.
    EXPECT_EQ(game::addDiamonds(kIntMax, std::numeric_limits<std::int64_t>::max()), kIntMax);
    EXPECT_EQ(game::addDiamonds(5, -10), 0);
    EXPECT_EQ(game::addDiamonds(kIntMin, -1), 0);
    EXPECT_EQ(game::addDiamonds(100, 25), 125);
    EXPECT_EQ(game::clampUpgradeLevel(kIntMax), game::kMaxUpgradeLevel);
    EXPECT_EQ(game::clampUpgradeLevel(kIntMin), 1);
    EXPECT_EQ(game::clampUpgradeLevel(17), 17);
    // The dearest upgrade step fits an int with room to spare.
    EXPECT_EQ(game::GameConfig::getInstance().getBuffPrice(game::kMaxUpgradeLevel), 49960);

    // An advert paid to a balance at the top keeps it there, and the record still reads back.
    load(withMember("mDiamond", std::to_string(kIntMax - 10)));
    // The balance starts 10 below the maximum, so a reward larger than that must stop at kIntMax
    // instead of wrapping to a negative number.
    game::payVideoReward(data, game::GameConfig::getInstance(), nullptr, nullptr);
    EXPECT_EQ(data.getDiamond(), kIntMax);
    // The stored text began at kIntMax - 10, so reading kIntMax back after this reset shows that
    // the payment itself saved the record.
    data.reset();
    engine::LogCapture log;
    data.initData();
    EXPECT_EQ(data.getDiamond(), kIntMax);
    EXPECT_TRUE(log.lines().empty());
}

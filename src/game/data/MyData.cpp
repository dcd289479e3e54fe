/*
 * Converts the player's record to JSON and back, repairing stored values on the way in. toJson
 * writes the members straight out, while readRecord fills a fresh MyData through a RecordReader,
 * whose calls each check one member and add a line to the shared RecordReport for what they
 * changed. The lines for absent and unknown members come last, once the known ones have been asked
 * for. fromJson runs the same reading but refuses the result if anything stored was altered. A new
 * member has to be added to toJson, kMembers and readRecord together.
 */
#include "game/data/MyData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/CharConv.h"
#include "engine/Format.h"
#include "engine/ui/Utf8.h"
#include "game/data/GameConfig.h"

namespace game {

namespace {

// JSON numbers carry doubles: write the double nearest to the float's shortest decimal form,
// so 87.53f is stored as 87.53, not 87.52999877929688, and still reads back to the same float.
double shortFloat(float v) {
    if (!std::isfinite(v)) return v;
    const std::string text = engine::toDecimal(v);
    // d starts as v, and the parsed value is used only if it narrows back to exactly v; otherwise
    // the plain widening is stored, which reads back to v as well.
    double d = v;
    engine::fromChars(text.data(), text.data() + text.size(), d);
    return static_cast<float>(d) == v ? d : static_cast<double>(v);
}

template <class Container>
engine::Json floatArray(const Container& values) {
    engine::Json a = engine::Json::array();
    for (float v : values)
        a.push_back(shortFloat(v));
    return a;
}

// The names unknownMembers() accepts. A member that toJson writes but this list lacks would be
// reported as unknown and set altered, so fromJson would refuse the program's own output.
constexpr std::array<const char*, 16> kMembers = {
    "mDiamond",        "mName",       "mMaxScores",  "mMode",          "mLevel",
    "mLevelMaxScores", "mSkinId",     "mSkinIndex",  "mIsSkinUnlocks", "mClassicWinCount",
    "mClearCount",     "mLevelCount", "mSpeedLevel", "mScoreLevel",    "mSignInCount",
    "mLastSignInTime"};

// Stored texts can be anything: a log line shows a short, valid piece of them.
std::string shortText(const std::string& text) {
    constexpr std::size_t kShown = 24;
    if (!engine::utf8::isValid(text)) return "(not UTF-8)";
    const std::string_view head = engine::utf8::prefix(text, kShown);
    // The prefix is shorter than the text exactly when something was cut, so the dots appear only
    // then.
    return head.size() < text.size() ? std::string(head) + "..." : text;
}

std::string decimal(std::int64_t v) {
    return std::to_string(v);
}
std::string decimal(float v) {
    return engine::toDecimal(v);
}

// Problems of list entries, a few named and the rest counted, so a long broken list gives
// one readable line.
class EntryNotes {
  public:
    void add(std::size_t index, const std::string& what) {
        // The count goes up for every entry, but only the first four add text. Six bad entries
        // give four descriptions followed by "and 2 more".
        if (mCount++ < kNamed) {
            if (!mText.empty()) mText += ", ";
            mText += "entry " + std::to_string(index) + " " + what;
        }
    }
    bool empty() const { return mCount == 0; }
    std::string text() const {
        if (mCount <= kNamed) return mText;
        return mText + " and " + std::to_string(mCount - kNamed) + " more";
    }

  private:
    static constexpr std::size_t kNamed = 4;
    std::size_t mCount = 0;
    std::string mText;
};

// How a float entry was taken: empty when as stored, else what was wrong and what it became.
std::string readFloat(const engine::Json& v, float lo, float hi, float initial, float& out) {
    if (!v.is_number()) {
        out = initial;
        return std::string("is ") + v.type_name() + ", not a number; it takes " + decimal(initial);
    }
    const double d = v.get<double>();
    // Checked as a double: converting one beyond the float range to float is undefined.
    if (!std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        out = initial;
        return "is " + v.dump() + ", beyond the float range; it takes " + decimal(initial);
    }
    // The range is checked after rounding to float, so a stored 100.000001 becomes 100.0f and
    // passes a limit of 100 with no note. A stored 120 is noted and becomes 100.
    const float f = static_cast<float>(d);
    if (f < lo || f > hi) {
        out = f < lo ? lo : hi;
        return "is " + decimal(f) + (f < lo ? ", below " + decimal(lo) : ", above " + decimal(hi)) +
               "; it takes " + decimal(out);
    }
    out = f;
    return {};
}

// Reads the members of one JSON object into variables that already hold their initial values, so
// returning early is enough to keep the initial value. It holds references to the object and the
// report, and both must outlive it. The object must be a real JSON object, which readRecord checks
// before building a reader.
class RecordReader {
  public:
    RecordReader(const engine::Json& object, RecordReport& report)
        : mObject(object), mReport(report) {}

    // The member, or null when it is absent (noted: it keeps its initial value).
    const engine::Json* member(const char* key) {
        auto it = mObject.find(key);
        if (it != mObject.end()) return &*it;
        mMissing += (mMissing.empty() ? "" : ", ") + std::string(key);
        ++mMissingCount;
        return nullptr;
    }

    // Absent members share one line: a record cut short would otherwise fill the log.
    void missingMembers() {
        // Has to run after the last member() call, since the list of absent names is complete only
        // then. The line is noted as not altered, which is why fromJson accepts a record that
        // merely lacks members.
        if (mMissingCount == 0) return;
        note(mMissing + (mMissingCount > 1 ? " are missing; they take their initial values"
                                           : " is missing; it takes its initial value"),
             false);
    }

    void note(std::string line, bool altered) {
        mReport.problems.push_back(std::move(line));
        // Once set, altered stays set: a later harmless note cannot clear it.
        mReport.altered = mReport.altered || altered;
    }

    template <class T>
    void wrongType(const char* key, const char* want, const engine::Json& v, const T& initial) {
        // Only writes the note and leaves the variable alone, so initial must be the value it
        // already holds. Callers return this void call to note and leave in one statement.
        note(std::string(key) + " is " + v.type_name() + ", not " + want + "; it takes " +
                 show(initial),
             true);
    }

    // Values that index a table go back to their initial value; the others to the nearest
    // valid one.
    enum class OutOfRange { Nearest, Initial };

    template <class T>
    void integer(const char* key, T& out, std::int64_t lo, std::int64_t hi, OutOfRange rule) {
        // out brings the initial value in and takes the result away, so it is copied before
        // anything is written to it.
        const T initial = out;
        const engine::Json* m = member(key);
        if (!m) return;
        // A number written as 5.0 is a floating-point value to the JSON library and counts as the
        // wrong type here, even though it is whole.
        if (!m->is_number_integer()) return wrongType(key, "an integer", *m, initial);
        bool above = false;
        std::int64_t v = 0;
        if (m->is_number_unsigned()) {
            const auto u = m->get<std::uint64_t>();
            // Compared as unsigned before narrowing: 18446744073709551615 cast to a signed 64-bit
            // number would be -1 and look too low instead of too high. The cast of hi needs hi to
            // be 0 or more.
            above = u > static_cast<std::uint64_t>(hi);
            if (!above) v = static_cast<std::int64_t>(u);
        } else {
            v = m->get<std::int64_t>();
            above = v > hi;
        }
        // v is still 0 when an unsigned value was too high, so with lo at 1 the test v < lo alone
        // would call it too low as well.
        const bool below = !above && v < lo;
        if (!above && !below) {
            out = static_cast<T>(v);
            return;
        }
        // With Nearest, a stored mSpeedLevel of 5000 takes 1000 and an mDiamond of -5 takes 0.
        // With Initial, an mMode of 7 takes 1, not 3.
        out = rule == OutOfRange::Initial ? initial : static_cast<T>(above ? hi : lo);
        note(std::string(key) + " " + m->dump() + " is " +
                 (above ? "above " + decimal(hi) : "below " + decimal(lo)) + "; it takes " +
                 show(out),
             true);
    }

    // The order of steps matters: validity first, then control characters, then length, and the
    // empty test last. A name made only of control characters is thus emptied by the second step
    // and ends as the initial name.
    void name(std::string& out) {
        const std::string initial = out;
        const engine::Json* m = member("mName");
        if (!m) return;
        if (!m->is_string()) return wrongType("mName", "a string", *m, initial);
        const auto& text = m->get_ref<const std::string&>();
        if (!engine::utf8::isValid(text)) {
            note("mName is not valid UTF-8; it takes " + show(initial), true);
            return;
        }
        std::string kept;
        bool controls = false;
        // Going byte by byte is enough, because every byte of a multi-byte UTF-8 character is 0x80
        // or higher and cannot be mistaken for a control character.
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) {
                controls = true;
                continue;
            }
            kept.push_back(c);
            // A huge name is not copied whole only to be cut: past this many bytes it has
            // more code points than the limit.
            if (kept.size() > 4 * kMaxNameLength) break;
        }
        if (controls) note("mName has control characters; they are dropped", true);
        if (engine::utf8::length(kept) > kMaxNameLength) {
            // The early break may leave kept ending inside a character. Twelve code points take at
            // most 48 bytes, so the cut falls before that incomplete end.
            kept.assign(engine::utf8::prefix(kept, kMaxNameLength));
            note("mName has " + std::to_string(engine::utf8::length(text)) +
                     " characters, more than " + std::to_string(kMaxNameLength) +
                     "; cut to its first " + std::to_string(kMaxNameLength),
                 true);
        }
        if (kept.empty()) {
            note("mName is empty; it takes " + show(initial), true);
            out = initial;
            return;
        }
        out = std::move(kept);
    }

    // A float list member: entries checked one by one, the list cut to maxSize entries. Entry i
    // falls back to initialAt(i); the list itself must be an array.
    void floats(const char* key, std::vector<float>& out, std::size_t maxSize,
                const std::function<void(std::size_t, float&, float&)>& rangeAt,
                std::size_t padTo = 0) {
        const engine::Json* m = member(key);
        if (!m) return;
        // A wrong type leaves out as the caller passed it, without padding, so a caller that
        // relies on padTo must pass in a list of at least that size.
        if (!m->is_array()) return wrongType(key, "an array", *m, out);
        const std::size_t stored = m->size();
        const std::size_t n = std::min(stored, maxSize);
        // Entries past the stored ones start at 0 and stay so: two stored entries with padTo 3
        // give a third entry of 0.
        std::vector<float> values(std::max(n, padTo), 0.0f);
        EntryNotes fixes;
        for (std::size_t i = 0; i < n; ++i) {
            float lo = 0.0f, hi = 0.0f;
            rangeAt(i, lo, hi);
            // An entry that is no number, or is beyond the float range, becomes 0; one that is
            // merely out of range takes the nearer limit.
            const std::string what = readFloat((*m)[i], lo, hi, 0.0f, values[i]);
            if (!what.empty()) fixes.add(i, what);
        }
        if (!fixes.empty()) note(std::string(key) + ": " + fixes.text(), true);
        if (stored > maxSize)
            note(std::string(key) + " has " + std::to_string(stored) + " entries; only the first " +
                     std::to_string(maxSize) + " are kept",
                 true);
        // Padding loses nothing that was stored, so unlike the cut above it does not count as an
        // alteration.
        if (stored < padTo)
            note(std::string(key) + " has " + std::to_string(stored) + " entries, not " +
                     std::to_string(padTo) + "; the missing ones take 0",
                 false);
        out = std::move(values);
    }

    void unlocks(std::vector<bool>& out) {
        const char* key = "mIsSkinUnlocks";
        const engine::Json* m = member(key);
        if (!m) return;
        if (!m->is_array()) return wrongType(key, "an array", *m, out);
        const std::size_t stored = m->size();
        const std::size_t maxSize = GameConfig::kSkinCount;
        const std::size_t n = std::min(stored, maxSize);
        // A short list is not padded, since a missing entry has a meaning of its own to those who
        // read the list.
        std::vector<bool> values(n);
        EntryNotes fixes;
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Json& v = (*m)[i];
            if (v.is_boolean()) {
                values[i] = v.get<bool>();
                continue;
            }
            // The reading of a missing entry: skin 1 owned, the others locked.
            values[i] = i == 0;
            fixes.add(i, std::string("is ") + v.type_name() + ", not true or false; it takes " +
                             (values[i] ? "true" : "false"));
        }
        if (!fixes.empty()) note(std::string(key) + ": " + fixes.text(), true);
        if (stored > maxSize)
            note(std::string(key) + " has " + std::to_string(stored) + " entries; only the first " +
                     std::to_string(maxSize) + " are kept",
                 true);
        out = std::move(values);
    }

    void unknownMembers() {
        std::size_t count = 0;
        std::string names;
        for (auto it = mObject.begin(); it != mObject.end(); ++it) {
            const std::string& k = it.key();
            if (std::find_if(kMembers.begin(), kMembers.end(),
                             [&k](const char* m) { return k == m; }) != kMembers.end())
                continue;
            // Counts every unknown name but quotes just the first four, each shortened, because a
            // key can be as long and odd as any other stored text.
            if (count++ < 4) names += (names.empty() ? "'" : ", '") + shortText(k) + "'";
        }
        if (count == 0) return;
        if (count > 4) names += " and " + std::to_string(count - 4) + " more";
        // Noted as altered because MyData has no place for these members, so the next toJson would
        // write the record without them.
        note("unknown member" + std::string(count > 1 ? "s " : " ") + names + " dropped", true);
    }

  private:
    static std::string show(std::int64_t v) { return decimal(v); }
    static std::string show(const std::string& v) { return "\"" + shortText(v) + "\""; }
    // The wording holds because the lists passed to floats() start out empty or all zero. A list
    // with other initial values would need a text of its own.
    static std::string show(const std::vector<float>& v) {
        return v.empty() ? "an empty list" : std::to_string(v.size()) + " zeros";
    }
    static std::string show(const std::vector<bool>&) { return "an empty list"; }

    const engine::Json& mObject;
    RecordReport& mReport;
    std::string mMissing;
    int mMissingCount = 0;
};

}  // namespace

std::int32_t addDiamonds(std::int32_t balance, std::int64_t amount) {
    // Both halves are held in range first, so the sum itself cannot overflow.
    const std::int64_t b = std::clamp<std::int64_t>(balance, 0, kMaxDiamond);
    const std::int64_t a =
        std::clamp<std::int64_t>(amount, -std::int64_t{kMaxDiamond} - 1, std::int64_t{kMaxDiamond});
    // A balance of 2147483600 plus 100 is held at 2147483647, and a charge of 50 on a balance of
    // 30 leaves 0, not a debt.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(b + a, 0, kMaxDiamond));
}

std::int32_t clampUpgradeLevel(std::int64_t level) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 1, kMaxUpgradeLevel));
}

engine::Json toJson(const MyData& d) {
    engine::Json j = engine::Json::object();
    j["mDiamond"] = d.mDiamond;
    j["mName"] = d.mName;
    j["mMaxScores"] = floatArray(d.mMaxScores);
    j["mMode"] = d.mMode;
    j["mLevel"] = d.mLevel;
    j["mLevelMaxScores"] = floatArray(d.mLevelMaxScores);
    j["mSkinId"] = d.mSkinId;
    j["mSkinIndex"] = d.mSkinIndex;
    engine::Json unlocks = engine::Json::array();
    // Naming bool turns the vector's proxy element into a plain value, stored as JSON true or
    // false, the one type unlocks() takes without a note.
    for (bool b : d.mIsSkinUnlocks)
        unlocks.push_back(b);
    j["mIsSkinUnlocks"] = std::move(unlocks);
    j["mClassicWinCount"] = d.mClassicWinCount;
    j["mClearCount"] = d.mClearCount;
    j["mLevelCount"] = d.mLevelCount;
    j["mSpeedLevel"] = d.mSpeedLevel;
    j["mScoreLevel"] = d.mScoreLevel;
    j["mSignInCount"] = d.mSignInCount;
    j["mLastSignInTime"] = d.mLastSignInTime;
    return j;
}

bool readRecord(const engine::Json& json, MyData& out, RecordReport& report) {
    if (!json.is_object()) {
        report.problems.push_back(std::string("the record should be a JSON object but is ") +
                                  json.type_name());
        report.altered = true;
        return false;
    }
    using Rule = RecordReader::OutOfRange;
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // All reading goes into d, whose defaults are the initial values the reader falls back to. out
    // is replaced in one move at the end, so nothing of its earlier content survives a successful
    // read.
    MyData d;
    RecordReader r(json, report);
    r.integer("mDiamond", d.mDiamond, 0, kMaxDiamond, Rule::Nearest);
    r.name(d.mName);
    {
        // floats() works on a vector while mMaxScores is a fixed array, so the scores pass through
        // a temporary one. It starts with three entries and is padded to three, so the copy back
        // always finds enough.
        std::vector<float> scores(d.mMaxScores.begin(), d.mMaxScores.end());
        r.floats(
            "mMaxScores", scores, d.mMaxScores.size(),
            [](std::size_t i, float& lo, float& hi) {
                lo = 0.0f;
                // Each entry has its own upper limit: a stored [12, 50, 30] becomes [10, 50, 24]
                // with 24 levels.
                hi = i == 0   ? kMaxClassicRank
                     : i == 1 ? kMaxPercent
                              : static_cast<float>(GameConfig::kLevelCount);
            },
            d.mMaxScores.size());
        std::copy_n(scores.begin(), d.mMaxScores.size(), d.mMaxScores.begin());
    }
    r.integer("mMode", d.mMode, 1, 3, Rule::Initial);
    r.integer("mLevel", d.mLevel, 1, GameConfig::kLevelCount, Rule::Initial);
    r.floats("mLevelMaxScores", d.mLevelMaxScores, GameConfig::kLevelCount,
             [](std::size_t, float& lo, float& hi) {
                 lo = 0.0f;
                 hi = kMaxPercent;
             });
    r.integer("mSkinId", d.mSkinId, 1, GameConfig::kSkinCount, Rule::Initial);
    r.integer("mSkinIndex", d.mSkinIndex, 0, GameConfig::kSkinOneVariants, Rule::Initial);
    r.unlocks(d.mIsSkinUnlocks);
    r.integer("mClassicWinCount", d.mClassicWinCount, 0, kMaxMatchCount, Rule::Nearest);
    r.integer("mClearCount", d.mClearCount, 0, kMaxMatchCount, Rule::Nearest);
    r.integer("mLevelCount", d.mLevelCount, 0, kMaxMatchCount, Rule::Nearest);
    r.integer("mSpeedLevel", d.mSpeedLevel, 1, kMaxUpgradeLevel, Rule::Nearest);
    r.integer("mScoreLevel", d.mScoreLevel, 1, kMaxUpgradeLevel, Rule::Nearest);
    r.integer("mSignInCount", d.mSignInCount, 0, kMaxSignInCount, Rule::Nearest);
    // With the largest 64-bit value as the limit, only negative numbers and unsigned ones past
    // that value are out of range.
    r.integer("mLastSignInTime", d.mLastSignInTime, 0, std::numeric_limits<std::int64_t>::max(),
              Rule::Nearest);
    r.missingMembers();
    r.unknownMembers();
    // integer() narrows the accepted value to the member's type with a plain cast, so the limits
    // of 32-bit members must fit in it.
    static_assert(kMaxDiamond <= kInt32Max && kMaxMatchCount < kInt32Max);
    out = std::move(d);
    return true;
}

bool fromJson(const engine::Json& json, MyData& out, std::string& error) {
    MyData d;
    RecordReport report;
    // Reads into a local record first, so a refusal leaves out as it was. The error then lists
    // every problem, absent members included, even though those alone would not cause a refusal.
    if (readRecord(json, d, report) && !report.altered) {
        out = std::move(d);
        return true;
    }
    error.clear();
    for (const auto& p : report.problems) {
        if (!error.empty()) error += "; ";
        error += p;
    }
    return false;
}

}  // namespace game

/*
 * Turns map text into a JsonPack and a pack back into JSON. parseJsonPack checks the nesting
 * depth, then feeds the parser's events to a MapReader, whose small stack of frames decides what
 * each key and value means. A finished vector goes into the current record or the revive list, and
 * a finished record into the pack. A bad record, or a revive point beyond the float range, costs
 * that entry and leaves a warning, while a wrong shape of the file's lists fails the whole read.
 * The caller gets no pack and no warnings until finish accepts the file.
 */
#include "game/match/BuildData.h"

#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

namespace game {

namespace {

// The map is read straight from parser events: building a whole document first cost about
// half of the reading time. The rules are the ones of a document reader with engine's typed
// reads: when a key repeats, its last value counts, and unknown members are skipped.

enum class Key : unsigned char {
    // A key that its frame does not read; the value under it is ignored.
    Other,
    Revives,
    Builds,
    Name,
    Position,
    Rotation,
    Scale,
    Mass,
    Speed,
    Turnings,
    // X, Y and Z must stay last and in this order: the reader tests for mKey >= X and subtracts X
    // to get a component's index.
    X,
    Y,
    Z
};

// An open container that is read (skipped ones are only counted).
enum class Frame : unsigned char { Root, Revives, Builds, Record, Turnings, Vec };

// Where a finished {x,y,z} object goes.
enum class VecTarget : unsigned char { Revive, Turning, Position, Rotation, Scale };

// A vector list member: absent and null both read as empty.
enum class List : unsigned char { Empty, NotArray, Array };

// The record members that are checked together, in the order their complaints are listed.
enum Member : int { kName, kPosition, kRotation, kScale, kMass, kSpeed, kMemberCount };
// Indexed by Member, so a new member needs its name at the same place here.
constexpr std::array<const char*, kMemberCount> kMemberNames = {"name",  "position", "rotation",
                                                                "scale", "mass",     "speed"};
constexpr const char* kWantVec = "an object with numbers x, y, z";
constexpr const char* kHuge = "has a number beyond the float range";

// A record's name as a log line shows it: its first characters, whole code points only.
std::string shortName(const std::string& name) {
    constexpr size_t kShown = 32;
    size_t end = 0;
    for (size_t points = 0; end < name.size() && points < kShown; ++points) {
        // Takes the lead byte, then the UTF-8 continuation bytes (10xxxxxx) after it, so the cut
        // never splits a character: 40 two-byte letters are cut at byte 64, after the 32nd letter.
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            ++end;
    }
    return end < name.size() ? name.substr(0, end) + "..." : name;
}

// A value's kind, named as engine's typed reads name it in their complaints.
enum class Type : unsigned char { Null, Boolean, Number, String, Object, Array, Binary };

const char* typeName(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::Object:
            return "object";
        case Type::Array:
            return "array";
        case Type::Binary:
            break;
    }
    return "binary";
}

// One number in the form the parser reported it. The kind tells which of i, u and d holds the
// value; the other two stay 0.
struct Number {
    enum Kind : unsigned char { Signed, Unsigned, Float } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0.0;
    // Whether the number is a float that is not infinite: 1e39 is a finite double but has no
    // float, and converting it would be undefined.
    bool finiteFloat() const {
        // Integers pass without a test, since even 2^64 is far below the largest float, about
        // 3.4e38.
        return kind != Float ||
               (std::isfinite(d) &&
                std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()));
    }
    float toFloat() const {
        switch (kind) {
            case Signed:
                return static_cast<float>(i);
            case Unsigned:
                return static_cast<float>(u);
            case Float:
                break;
        }
        return static_cast<float>(d);
    }
};

// An unsigned value is compared as unsigned: near 2^64 it must not wrap into a negative mass.
bool fitsInt(const Number& n) {
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    if (n.kind == Number::Signed) return n.i >= lo && n.i <= hi;
    // 3000000000 arrives as unsigned and is refused, being above 2147483647. A Float never fits,
    // even when its value is whole.
    return n.kind == Number::Unsigned && n.u <= static_cast<unsigned long long>(hi);
}

// A member's last value failed its check: what it should have been and what it was.
struct Mismatch {
    // Null means no complaint. That is also the state of a member that never appeared, so absent
    // members are accepted and keep their defaults.
    const char* want = nullptr;
    Type got = Type::Null;
};

// Looks a key up only among the members of its own frame, so "name" at the root or "x" directly in
// a record is Other.
Key keyOf(Frame frame, const std::string& k) {
    // The lengths are compared first, so memcmp stays inside the key and a mere prefix such as
    // "pos" does not match.
    auto is = [&k](const char* lit, size_t n) {
        return k.size() == n && std::memcmp(k.data(), lit, n) == 0;
    };
    switch (frame) {
        case Frame::Root:
            if (is("revives", 7)) return Key::Revives;
            if (is("builds", 6)) return Key::Builds;
            return Key::Other;
        case Frame::Record:
            switch (k.size()) {
                case 4:
                    if (is("name", 4)) return Key::Name;
                    if (is("mass", 4)) return Key::Mass;
                    break;
                case 5:
                    if (is("scale", 5)) return Key::Scale;
                    if (is("speed", 5)) return Key::Speed;
                    break;
                case 8:
                    if (is("position", 8)) return Key::Position;
                    if (is("rotation", 8)) return Key::Rotation;
                    if (is("turnings", 8)) return Key::Turnings;
                    break;
                default:
                    break;
            }
            return Key::Other;
        case Frame::Vec:
            if (k.size() == 1) {
                if (k[0] == 'x') return Key::X;
                if (k[0] == 'y') return Key::Y;
                if (k[0] == 'z') return Key::Z;
            }
            return Key::Other;
        case Frame::Revives:
        case Frame::Builds:
        case Frame::Turnings:
            break;
    }
    return Key::Other;
}

// Receives the parser's events. mFrames holds the open containers that are read, mSkip counts the
// open ones inside an ignored value, and mKey is the last key read. Bad values are only noted and
// the callbacks return true, so the parse runs on to the end; parse_error alone stops it. One
// reader serves one text.
class MapReader final : public nlohmann::json_sax<engine::Json> {
  public:
    bool null() override { return scalar(Type::Null, nullptr, nullptr); }
    bool boolean(bool) override { return scalar(Type::Boolean, nullptr, nullptr); }
    bool number_integer(number_integer_t v) override {
        const Number n{Number::Signed, v, 0, 0.0};
        return scalar(Type::Number, &n, nullptr);
    }
    bool number_unsigned(number_unsigned_t v) override {
        const Number n{Number::Unsigned, 0, v, 0.0};
        return scalar(Type::Number, &n, nullptr);
    }
    bool number_float(number_float_t v, const string_t&) override {
        const Number n{Number::Float, 0, 0, v};
        return scalar(Type::Number, &n, nullptr);
    }
    bool string(string_t& v) override { return scalar(Type::String, nullptr, &v); }
    bool binary(binary_t&) override { return scalar(Type::Binary, nullptr, nullptr); }
    bool start_object(std::size_t) override { return start(true); }
    bool end_object() override { return end(); }
    bool start_array(std::size_t) override { return start(false); }
    bool end_array() override { return end(); }
    bool key(string_t& k) override {
        // The skip test matters for a text such as [{"a":1}]: its outer array is skipped with no
        // frame open, and top() would then index before the start of mFrames.
        if (mSkip == 0) mKey = keyOf(top(), k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The same words as engine::parseJson, which sees these as thrown exceptions.
        if (const auto* p = dynamic_cast<const engine::Json::parse_error*>(&e)) {
            mError = "JSON parse error at byte " + std::to_string(p->byte) + ": " + p->what();
        } else {
            // Not every failure is a syntax error with a byte position: a number too large for a
            // double, such as 1e999, is reported as out of range.
            mError = std::string("JSON error: ") + e.what();
        }
        return false;
    }

    const std::string& syntaxError() const { return mError; }

    // After a complete parse: the file-level checks, in the order the document reader made them.
    bool finish(JsonPack& out, std::string& error, std::vector<std::string>& warnings) {
        if (mNotObject) {
            error = "the map is not a JSON object";
            return false;
        }
        if (mRevives == List::NotArray) {
            error = "'revives' is not an array";
            return false;
        }
        if (mRevives == List::Array && mRevivesBad) {
            error = "an entry of 'revives' is not a vector";
            return false;
        }
        if (mBuilds == List::NotArray) {
            error = "'builds' is not an array";
            return false;
        }
        // Warnings about revive points come before those about records, whichever list stands
        // first in the text.
        for (auto& w : mReviveWarnings)
            warnings.push_back(std::move(w));
        for (auto& w : mWarnings)
            warnings.push_back(std::move(w));
        // The pack and the warnings are moved out, so finish can be called only once. The refusals
        // above leave the caller's pack and warnings untouched.
        out = std::move(mPack);
        return true;
    }

  private:
    // Needs an open frame, so scalar and start deal with skipping and depth 0 before they call it.
    Frame top() const { return mFrames[mDepth - 1]; }
    void push(Frame f) { mFrames[mDepth++] = f; }

    // Takes one plain value in the frame on top. n is set only for numbers and s only for strings,
    // so a null pointer tells the checks that the kind is wrong.
    bool scalar(Type type, const Number* n, const std::string* s) {
        if (mSkip > 0) return true;
        // The whole text is a single value. The parse still goes on, so a syntax error after it is
        // reported instead of this complaint.
        if (mDepth == 0) {
            mNotObject = true;
            return true;
        }
        switch (top()) {
            case Frame::Root:
                rootValue(type == Type::Null);
                break;
            case Frame::Revives:
                mRevivesBad = true;
                break;
            case Frame::Turnings:
                mTurningsBad = true;
                break;
            case Frame::Builds:
                skipRecord();
                break;
            case Frame::Record:
                recordValue(type, n, s);
                break;
            case Frame::Vec:
                if (mKey >= Key::X) {
                    // For y the index is 1. A component's value and both its marks are replaced
                    // together, so in {"y":"a","y":2} the later 2 also removes the complaint about
                    // "a".
                    const int i = static_cast<int>(mKey) - static_cast<int>(Key::X);
                    const bool finite = n && n->finiteFloat();
                    mVec[i] = finite ? n->toFloat() : 0.0f;
                    mVecBad[i] = n == nullptr;
                    mVecHuge[i] = n && !finite;
                }
                break;
        }
        return true;
    }

    // Decides whether an opening container is read. The ones that are read set up their state,
    // push a frame and return; a case that breaks out of the switch has noted any complaint and
    // falls to the skip at the end.
    bool start(bool object) {
        if (mSkip > 0) {
            // Nested containers are counted so that the right end is found: for [[1],[2]] the
            // count goes 1, 2, 1, 2, 1, 0.
            ++mSkip;
            return true;
        }
        if (mDepth == 0) {
            if (object) {
                push(Frame::Root);
            } else {
                mNotObject = true;
                mSkip = 1;
            }
            return true;
        }
        switch (top()) {
            case Frame::Root:
                if (!object && mKey == Key::Revives) {
                    // A repeated key starts the list over, so the entries, complaints and
                    // numbering of the earlier one are dropped.
                    clearRevives();
                    mRevives = List::Array;
                    push(Frame::Revives);
                    return true;
                }
                if (!object && mKey == Key::Builds) {
                    clearBuilds();
                    mBuilds = List::Array;
                    push(Frame::Builds);
                    return true;
                }
                rootValue(false);
                break;
            case Frame::Revives:
            case Frame::Turnings:
                if (object) {
                    startVec(top() == Frame::Revives ? VecTarget::Revive : VecTarget::Turning);
                    return true;
                }
                (top() == Frame::Revives ? mRevivesBad : mTurningsBad) = true;
                break;
            case Frame::Builds:
                if (object) {
                    startRecord();
                    return true;
                }
                skipRecord();
                break;
            case Frame::Record:
                if (object &&
                    (mKey == Key::Position || mKey == Key::Rotation || mKey == Key::Scale)) {
                    startVec(mKey == Key::Position   ? VecTarget::Position
                             : mKey == Key::Rotation ? VecTarget::Rotation
                                                     : VecTarget::Scale);
                    return true;
                }
                if (!object && mKey == Key::Turnings) {
                    mRecord.turnings.clear();
                    mTurnings = List::Array;
                    mTurningsBad = false;
                    mTurningsHuge = false;
                    push(Frame::Turnings);
                    return true;
                }
                // A container of the wrong kind counts as a wrong value: a position written as
                // [1,2,3] is noted as an array where an object was wanted.
                recordValue(object ? Type::Object : Type::Array, nullptr, nullptr);
                break;
            case Frame::Vec:
                // A component that is itself a container. An earlier huge mark may stay set beside
                // this one; finishVec gives the bad mark precedence.
                if (mKey >= Key::X)
                    mVecBad[static_cast<int>(mKey) - static_cast<int>(Key::X)] = true;
                break;
        }
        mSkip = 1;  // a value that is not read: only its end is looked for
        return true;
    }

    bool end() {
        if (mSkip > 0) {
            --mSkip;
            return true;
        }
        // The frame is popped first, then its result handed on. The lists and the root need no
        // closing step, because their entries were stored as each one ended.
        const Frame f = mFrames[--mDepth];
        if (f == Frame::Vec)
            finishVec();
        else if (f == Frame::Record)
            finishRecord();
        return true;
    }

    // Handles a "revives" or "builds" that is not an array. Null stands for an empty list and
    // anything else is left for finish to refuse; both wipe what an earlier use of the same key
    // gave.
    void rootValue(bool isNull) {
        if (mKey == Key::Revives) {
            clearRevives();
            mRevives = isNull ? List::Empty : List::NotArray;
        } else if (mKey == Key::Builds) {
            clearBuilds();
            mBuilds = isNull ? List::Empty : List::NotArray;
        }
    }

    void clearRevives() {
        mPack.revives.clear();
        // Old complaints go as well, so {"revives":[5],"revives":[]} is accepted with no points.
        mRevivesBad = false;
        mReviveWarnings.clear();
        mReviveIndex = 0;
    }

    void clearBuilds() {
        mPack.builds.clear();
        mWarnings.clear();
        mIndex = 0;
    }

    // The index moves on for skipped entries too, so a warning gives the entry's place in the
    // array, counted from 0.
    void skipRecord() {
        mWarnings.push_back("record " + std::to_string(mIndex++) + " skipped: not an object");
    }

    void startRecord() {
        // The last record was moved into the pack or left half filled, so everything about it must
        // be set afresh here.
        mRecord = BuildData{};
        mBad = {};
        mHuge = {};
        mTurnings = List::Empty;
        mTurningsBad = false;
        mTurningsHuge = false;
        push(Frame::Record);
    }

    // Notes a record member that start did not open as a vector or a list. A later value
    // overwrites the earlier complaint: "mass":"a" followed by "mass":5 ends as 5 with nothing to
    // report.
    void recordValue(Type type, const Number* n, const std::string* s) {
        switch (mKey) {
            case Key::Name:
                if (s) mRecord.name = *s;
                mBad[kName] = s ? Mismatch{} : Mismatch{"a string", type};
                break;
            // Reached only when the value is not an object. Null is a complaint here, unlike for
            // turnings, where it means an empty list.
            case Key::Position:
                mBad[kPosition] = {kWantVec, type};
                break;
            case Key::Rotation:
                mBad[kRotation] = {kWantVec, type};
                break;
            case Key::Scale:
                mBad[kScale] = {kWantVec, type};
                break;
            case Key::Mass:
                // A float is refused even when it is whole: 5.0 is reported as a number where an
                // integer was wanted.
                if (!n || n->kind == Number::Float) {
                    mBad[kMass] = {"an integer", type};
                } else if (fitsInt(*n)) {
                    mRecord.mass =
                        n->kind == Number::Signed ? static_cast<int>(n->i) : static_cast<int>(n->u);
                    mBad[kMass] = {};
                } else {
                    mBad[kMass] = {"a 32-bit integer", type};
                }
                break;
            case Key::Speed:
                // A speed of 1e39 is the right kind but has no float, so 0 is stored in its place
                // and the mark makes finishRecord drop the record.
                mHuge[kSpeed] = n && !n->finiteFloat();
                if (n) mRecord.speed = mHuge[kSpeed] ? 0.0f : n->toFloat();
                mBad[kSpeed] = n ? Mismatch{} : Mismatch{"a number", type};
                break;
            case Key::Turnings:
                mRecord.turnings.clear();
                mTurnings = type == Type::Null ? List::Empty : List::NotArray;
                mTurningsBad = false;
                mTurningsHuge = false;
                break;
            default:
                break;
        }
    }

    // Checks in stages: the members' kinds, then the shape of turnings, then the number ranges. A
    // later stage runs only when the earlier ones found nothing, so marks left from a value that
    // was replaced by a wrong kind do no harm.
    void finishRecord() {
        std::string error;
        // The complaints are joined into one warning, so a record with a null name and a text mass
        // reports both at once.
        for (int m = 0; m < kMemberCount; ++m) {
            if (!mBad[m].want) continue;
            if (!error.empty()) error += "; ";
            error += std::string("member '") + kMemberNames[m] + "' should be " + mBad[m].want +
                     " but is " + typeName(mBad[m].got);
        }
        if (error.empty()) {
            if (mTurnings == List::NotArray)
                error = "'turnings' is not an array";
            else if (mTurnings == List::Array && mTurningsBad)
                error = "an entry of 'turnings' is not a vector";
        }
        if (error.empty()) {
            // A number beyond the float range would put infinities into the match.
            for (int m = 0; m < kMemberCount; ++m) {
                if (!mHuge[m]) continue;
                if (!error.empty()) error += "; ";
                error += std::string("member '") + kMemberNames[m] + "' " + kHuge;
            }
            if (mTurnings == List::Array && mTurningsHuge) {
                if (!error.empty()) error += "; ";
                error += std::string("member 'turnings' ") + kHuge;
            }
            if (!error.empty()) {
                // The name can be quoted here because the first stage has already passed its kind.
                mWarnings.push_back("record " + std::to_string(mIndex) + " (\"" +
                                    shortName(mRecord.name) + "\") skipped: " + error);
                ++mIndex;
                return;
            }
        }
        if (error.empty()) {
            mPack.builds.push_back(std::move(mRecord));
        } else {
            mWarnings.push_back("record " + std::to_string(mIndex) + " skipped: " + error);
        }
        ++mIndex;
    }

    void startVec(VecTarget target) {
        // The target is kept now, because the keys x, y and z overwrite mKey before finishVec
        // runs.
        mVecTarget = target;
        mVec = engine::Vec3(0.0f);  // absent components are 0
        mVecBad = {};
        mVecHuge = {};
        push(Frame::Vec);
    }

    void finishVec() {
        const bool ok = !mVecBad[0] && !mVecBad[1] && !mVecBad[2];
        const bool huge = mVecHuge[0] || mVecHuge[1] || mVecHuge[2];
        switch (mVecTarget) {
            case VecTarget::Revive:
                if (!ok) {
                    mRevivesBad = true;
                } else if (huge) {
                    // One point less is better than no map at all.
                    mReviveWarnings.push_back("revive point " + std::to_string(mReviveIndex) +
                                              " skipped: " + kHuge);
                } else {
                    mPack.revives.push_back(mVec);
                }
                // Kept and skipped points both count: when the second of three is out of range,
                // the first and third are kept and the warning names point 1.
                ++mReviveIndex;
                break;
            case VecTarget::Turning:
                if (ok)
                    mRecord.turnings.push_back(mVec);
                else
                    mTurningsBad = true;
                // A turning with a huge component was still added, with 0 in its place; this mark
                // makes finishRecord drop the whole record, so that 0 is not used.
                mTurningsHuge = mTurningsHuge || (ok && huge);
                break;
            case VecTarget::Position:
                setVecMember(kPosition, mRecord.position, ok);
                break;
            case VecTarget::Rotation:
                setVecMember(kRotation, mRecord.rotation, ok);
                break;
            case VecTarget::Scale:
                setVecMember(kScale, mRecord.scale, ok);
                break;
        }
    }

    void setVecMember(Member m, engine::Vec3& field, bool ok) {
        if (ok) field = mVec;
        // The value was an object, but one with a component that is no number, so the message ends
        // in "but is object".
        mBad[m] = ok ? Mismatch{} : Mismatch{kWantVec, Type::Object};
        mHuge[m] = ok && (mVecHuge[0] || mVecHuge[1] || mVecHuge[2]);
    }

    // Root, builds, record, turnings, vector: nothing deeper is read.
    std::array<Frame, 5> mFrames{};
    // Frames in use; 0 before the root object opens and again after it closes.
    int mDepth = 0;
    long long mSkip = 0;  // open containers inside a value that is not read
    Key mKey = Key::Other;

    bool mNotObject = false;
    List mRevives = List::Empty;
    bool mRevivesBad = false;
    List mBuilds = List::Empty;
    JsonPack mPack;
    std::vector<std::string> mWarnings;  // handed out only when the file is accepted
    size_t mIndex = 0;
    std::vector<std::string> mReviveWarnings;
    size_t mReviveIndex = 0;

    // The record being read; it enters the pack only after finishRecord has checked it.
    BuildData mRecord;
    std::array<Mismatch, kMemberCount> mBad{};
    std::array<bool, kMemberCount> mHuge{};  // the member's last value has a number beyond float
    List mTurnings = List::Empty;
    bool mTurningsBad = false;
    bool mTurningsHuge = false;

    VecTarget mVecTarget = VecTarget::Revive;
    engine::Vec3 mVec{0.0f};
    std::array<bool, 3> mVecBad{};
    std::array<bool, 3> mVecHuge{};

    std::string mError;
};

}  // namespace

// Returns true when the map is accepted, even if some entries were skipped, so a caller must look
// at the warnings to learn of those. They are added to what the list already holds. On false,
// error says why.
bool parseJsonPack(std::string_view text, JsonPack& out, std::string& error,
                   std::vector<std::string>& warnings) {
    // The same limit as every other JSON text of the game, so a map reads the same either way.
    if (std::string deep = engine::jsonDepthError(text); !deep.empty()) {
        error = std::move(deep);
        return false;
    }
    try {
        MapReader reader;
        if (!engine::Json::sax_parse(text.begin(), text.end(), &reader)) {
            // The fallback keeps the error from being empty if the parse stops without a message.
            error = reader.syntaxError().empty() ? std::string("JSON error: the reader stopped")
                                                 : reader.syntaxError();
            return false;
        }
        return reader.finish(out, error, warnings);
    } catch (const std::exception& e) {
        // Other exceptions, such as a failed allocation, become an ordinary failure instead of
        // reaching the caller.
        error = std::string("JSON error: ") + e.what();
        return false;
    }
}

// The names written here must match the ones keyOf looks for; a member under another name would be
// ignored on reading.
engine::Json toJson(const BuildData& b) {
    engine::Json j;
    j["name"] = b.name;
    j["position"] = engine::toJson(b.position);
    j["rotation"] = engine::toJson(b.rotation);
    j["scale"] = engine::toJson(b.scale);
    j["mass"] = b.mass;
    j["speed"] = b.speed;
    // Set before the loop, so that a record without turnings still writes an empty array;
    // otherwise the key would be missing.
    j["turnings"] = engine::Json::array();
    for (const auto& t : b.turnings)
        j["turnings"].push_back(engine::toJson(t));
    return j;
}

engine::Json toJson(const JsonPack& p) {
    engine::Json j;
    // As with the turnings, both lists are written even when they are empty.
    j["revives"] = engine::Json::array();
    for (const auto& r : p.revives)
        j["revives"].push_back(engine::toJson(r));
    j["builds"] = engine::Json::array();
    for (const auto& b : p.builds)
        j["builds"].push_back(toJson(b));
    return j;
}

}  // namespace game

#include "game/data/MyData.h"

#include <charconv>
#include <cmath>

#include "engine/Format.h"

namespace game {

namespace {

// JSON numbers carry doubles: write the double nearest to the float's shortest decimal form,
// so 87.53f is stored as 87.53, not 87.52999877929688, and still reads back to the same float.
double shortFloat(float v) {
    if (!std::isfinite(v)) return v;
    const std::string text = engine::toDecimal(v);
    double d = v;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return static_cast<float>(d) == v ? d : static_cast<double>(v);
}

template <class Container>
engine::Json floatArray(const Container& values) {
    engine::Json a = engine::Json::array();
    for (float v : values)
        a.push_back(shortFloat(v));
    return a;
}

bool arrayMember(const engine::Json& object, const char* key, const engine::Json*& out,
                 std::string& error) {
    out = nullptr;
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array()) {
        if (!error.empty()) error += "; ";
        error += std::string("member '") + key + "' should be an array but is " + it->type_name();
        return false;
    }
    out = &*it;
    return true;
}

bool readFloats(const engine::Json& object, const char* key, std::vector<float>& out,
                std::string& error) {
    const engine::Json* a = nullptr;
    if (!arrayMember(object, key, a, error)) return false;
    if (!a) return true;
    std::vector<float> values;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const engine::Json& v = (*a)[i];
        if (!v.is_number()) {
            if (!error.empty()) error += "; ";
            error += std::string("member '") + key + "' entry " + std::to_string(i) +
                     " should be a number but is " + v.type_name();
            return false;
        }
        values.push_back(v.get<float>());
    }
    out = std::move(values);
    return true;
}

bool readBools(const engine::Json& object, const char* key, std::vector<bool>& out,
               std::string& error) {
    const engine::Json* a = nullptr;
    if (!arrayMember(object, key, a, error)) return false;
    if (!a) return true;
    std::vector<bool> values;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const engine::Json& v = (*a)[i];
        if (!v.is_boolean()) {
            if (!error.empty()) error += "; ";
            error += std::string("member '") + key + "' entry " + std::to_string(i) +
                     " should be true or false but is " + v.type_name();
            return false;
        }
        values.push_back(v.get<bool>());
    }
    out = std::move(values);
    return true;
}

}  // namespace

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

bool fromJson(const engine::Json& json, MyData& out, std::string& error) {
    if (!json.is_object()) {
        error = std::string("the record should be a JSON object but is ") + json.type_name();
        return false;
    }
    MyData d;
    std::string err;
    bool ok = true;
    ok &= engine::readMember(json, "mDiamond", d.mDiamond, err);
    ok &= engine::readMember(json, "mName", d.mName, err);
    std::vector<float> maxScores(d.mMaxScores.begin(), d.mMaxScores.end());
    if (readFloats(json, "mMaxScores", maxScores, err)) {
        // Short lists keep the initial zeros in their missing entries.
        for (std::size_t i = 0; i < d.mMaxScores.size() && i < maxScores.size(); ++i)
            d.mMaxScores[i] = maxScores[i];
    } else {
        ok = false;
    }
    ok &= engine::readMember(json, "mMode", d.mMode, err);
    ok &= engine::readMember(json, "mLevel", d.mLevel, err);
    ok &= readFloats(json, "mLevelMaxScores", d.mLevelMaxScores, err);
    ok &= engine::readMember(json, "mSkinId", d.mSkinId, err);
    ok &= engine::readMember(json, "mSkinIndex", d.mSkinIndex, err);
    ok &= readBools(json, "mIsSkinUnlocks", d.mIsSkinUnlocks, err);
    ok &= engine::readMember(json, "mClassicWinCount", d.mClassicWinCount, err);
    ok &= engine::readMember(json, "mClearCount", d.mClearCount, err);
    ok &= engine::readMember(json, "mLevelCount", d.mLevelCount, err);
    ok &= engine::readMember(json, "mSpeedLevel", d.mSpeedLevel, err);
    ok &= engine::readMember(json, "mScoreLevel", d.mScoreLevel, err);
    ok &= engine::readMember(json, "mSignInCount", d.mSignInCount, err);
    long long lastSignIn = d.mLastSignInTime;
    ok &= engine::readMember(json, "mLastSignInTime", lastSignIn, err);
    d.mLastSignInTime = lastSignIn;
    if (!ok) {
        error = err;
        return false;
    }
    out = std::move(d);
    return true;
}

}  // namespace game

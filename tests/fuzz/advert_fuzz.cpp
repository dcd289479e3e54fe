// The host's answer to a rewarded advert on any text, delivered the way a phone delivers it:
// a message for the bridge object, handed over at the start of the next frame. The listener
// runs at most once, and only with the code the text spells.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/scene/GameScene.h"
#include "game/sdk/JaveInterface.h"
#include "game/sdk/SdkManager.h"

namespace {

struct SilentHost final : engine::HostObject {
    void call(std::string_view, const std::vector<int>&) override {}
};

// An independent reading of a result code: surrounding white space, one sign, decimal digits
// that fit in 32 bits; empty is 0.
std::optional<int> expectedCode(std::string_view s) {
    if (s.empty()) return 0;
    const std::string_view space = " \t\n\r\v\f";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    s = s.substr(first, s.find_last_not_of(space) - first + 1);
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 1LL << 32) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

struct World {
    engine::Scene scene;
    SilentHost host;
    game::JaveInterface* jave = nullptr;
    World() {
        // The bridge object as the game scene makes it: the host addresses it by this name.
        jave = &scene.createObject(game::kAdBridgeObjectName)->addComponent<game::JaveInterface>();
        scene.host().setHost(&host);
    }
};

World& world() {
    static World w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    World& w = world();
    std::vector<int> got;
    game::SdkManager::getInstance().playRewardVideoAd([&got](int code) { got.push_back(code); });
    FUZZ_CHECK(w.jave->waiting(), "a request with a host waits for its answer");

    // The same answer twice: the second one finds no request.
    for (int i = 0; i < 2; ++i) {
        w.scene.host().sendMessage(game::kAdBridgeObjectName, game::JaveInterface::kCallbackMethod,
                                   text);
        w.scene.runFrame(1.0f / 60.0f);
    }
    FUZZ_CHECK(!w.jave->waiting(), "an answer ends the request");
    const std::optional<int> expected = expectedCode(text);
    FUZZ_CHECK(got.size() == (expected ? 1u : 0u), "a result code is delivered exactly once");
    if (expected)
        FUZZ_CHECK(got.front() == *expected, "the listener gets the code the text spells");
    return 0;
}

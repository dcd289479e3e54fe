#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LogicFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "game/actors/Build.h"

using testing_support::LogicFixture;
using namespace engine;

// The land round the maps: scenery only, outside the maps, shown with its map.
namespace {

struct Drawn {
    int renderers = 0;
    int triangles = 0;
    float nearest = 1e9f;  // the smallest max(|x|, |z|) of any corner
    // How deep the nearest corner reaches into the square of half size h about the origin
    // (negative: it stays outside).
    float deepestInto(float h) const { return h - nearest; }
};

Drawn drawn(const GameObject& root) {
    Drawn d;
    std::vector<MeshRenderer*> rs;
    root.getComponentsInChildren(rs);
    for (const MeshRenderer* r : rs) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        ++d.renderers;
        d.triangles += static_cast<int>(r->mesh->indices.size() / 3);
        const Mat4 m = r->transform().worldMatrix();
        for (const Vec3& p : r->mesh->positions) {
            const Vec3 w = Vec3(m * Vec4(p, 1.0f));
            d.nearest = std::min(d.nearest, std::max(std::abs(w.x), std::abs(w.z)));
        }
    }
    return d;
}

template <class T>
size_t countIn(const GameObject& root) {
    std::vector<T*> found;
    root.getComponentsInChildren(found);
    return found.size();
}

struct Outskirts : LogicFixture {
    GameObject* city = nullptr;
    GameObject* farm = nullptr;

    void SetUp() override {
        LogicFixture::SetUp();
        writeMap(houses(4));
        build();
        city = scene.root().find("Map/Outskirts");
        farm = scene.root().find("FieldOutskirts");
        ASSERT_NE(city, nullptr);
        ASSERT_NE(farm, nullptr);
    }
    // A match begun and one frame of it played (the farmland's layout follows the field).
    void play(int mode, int level = 1) {
        startMatch(mode, level);
        runUntilStarted();
        frame();
    }
};

TEST_F(Outskirts, NothingInThemCanBeSwallowedOrTouched) {
    for (const GameObject* root : {city, farm}) {
        EXPECT_EQ(countIn<game::Build>(*root), 0u);
        EXPECT_EQ(countIn<BoxCollider>(*root), 0u);
    }
    play(1);
    // The scene holds the map's houses and nothing more to swallow.
    std::vector<game::Build*> all;
    scene.root().getComponentsInChildren(all);
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(Outskirts, TheCityRingStandsOutsideTheMapAndShowsWithIt) {
    play(1);
    const Drawn d = drawn(*city);
    EXPECT_GT(d.renderers, 0);
    // Not a corner inside the map's 100 x 100 (its green border reaches 54).
    EXPECT_LT(d.deepestInto(50.0f), 0.0f);
    EXPECT_LT(d.deepestInto(54.0f), 0.2f);
    EXPECT_EQ(drawn(*farm).renderers, 0) << "farmland round the city";
    // A few merged meshes, not a draw per tree.
    EXPECT_LE(d.renderers, 8);
}

TEST_F(Outskirts, TheFarmlandMatchesTheFieldItSurrounds) {
    struct Case {
        int level;
        float field, verge;  // half sizes
    };
    for (const Case c : {Case{1, 25.0f, 45.0f}, Case{4, 50.0f, 90.0f}, Case{5, 25.0f, 45.0f}}) {
        play(3, c.level);
        const Drawn d = drawn(*farm);
        EXPECT_GT(d.renderers, 0) << "level " << c.level;
        EXPECT_LE(d.renderers, 8) << "level " << c.level;
        EXPECT_LT(d.deepestInto(c.field), 0.0f) << "level " << c.level;
        // Off the verge, but close by it.
        EXPECT_GE(d.nearest, c.verge) << "level " << c.level;
        EXPECT_LT(d.nearest, c.verge + 8.0f) << "level " << c.level;
        EXPECT_EQ(drawn(*city).renderers, 0) << "the city's ring over the field";
    }
}

TEST_F(Outskirts, BeyondEachMapTheCameraShowsLandNotSky) {
    auto green = [](const Color& c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; };
    play(1);
    const Color city = refs.camera->clearColor;
    EXPECT_TRUE(green(city));
    play(3, 2);
    const Color field = refs.camera->clearColor;
    EXPECT_TRUE(green(field));
    EXPECT_FALSE(field == city) << "the farmland wears the city's lawn";
    play(2);
    EXPECT_TRUE(refs.camera->clearColor == city);
}

}  // namespace

/*
 * Exercises the services a Scene hands out or works with: the host bridge, file and asset lookup,
 * the draw queue, renderer materials and audio. Host messages and queued draws are tied to the
 * frame: messages wait for runFrame to deliver them, and draws are gone once it returns. Files are
 * read from a temporary directory that each test needing one builds and removes, and a fake host
 * records the calls it gets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class FakeHost final : public HostObject {
  public:
    std::vector<std::pair<std::string, std::vector<int>>> calls;
    void call(std::string_view method, const std::vector<int>& args) override {
        // Stores copies, since a string_view need not outlast the call. emplace_back can make the
        // explicit conversion from string_view to string.
        calls.emplace_back(method, args);
    }
};

// A scratch resource root. The object's own address is part of the name, so two that are alive at
// once in a process get different directories, and the destructor removes the whole tree.
struct TempDir {
    fs::path path =
        fs::temp_directory_path() /
        ("devour-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    TempDir() { fs::create_directories(path / "Json"); }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(HostBridge, NoHostMeansCallsAreRefusedAndMessagesArriveOnTheNextFrame) {
    Scene scene;
    // Without a host the call returns false and does not fail in any other way, so callers can
    // test the result.
    EXPECT_FALSE(scene.host().call("playAds_reward", {2, 1}));
    FakeHost host;
    scene.host().setHost(&host);
    EXPECT_TRUE(scene.host().call("playAds_reward", {2, 1}));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].second, (std::vector<int>{2, 1}));

    std::vector<std::string> got;
    scene.host().addReceiver("Sdk", [&](const std::string& method, const std::string& text) {
        got.push_back(method + "=" + text);
    });
    scene.host().sendMessage("Sdk", "adsCallBack", "1");
    EXPECT_TRUE(got.empty());  // not delivered outside the frame
    // In place before the message to an unknown receiver is sent, so the log line is caught
    // whether it is written on sending or on delivery.
    LogCapture logs;
    scene.host().sendMessage("Nobody", "adsCallBack", "0");
    scene.runFrame(0.016f);
    EXPECT_EQ(got, (std::vector<std::string>{"adsCallBack=1"}));
    EXPECT_TRUE(logs.contains("Nobody"));
}

TEST(Resources, FindsTextByPathAndGivesNothingForMissingOrEscapingPaths) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Lookups leave out the extension: "Json/map0" finds this file.
    std::ofstream(dir.path / "Json" / "map0.json") << R"({"builds":[]})";
    // Lies beside the root, where TempDir does not clean up, so the test removes it itself at the
    // end.
    std::ofstream(dir.path.parent_path() / "secret.txt") << "outside";
    Resources res(dir.path);
    EXPECT_EQ(res.loadText("Json/map0").value_or(""), R"({"builds":[]})");
    EXPECT_FALSE(res.loadText("Json/map1").has_value());
    EXPECT_FALSE(res.loadText("../secret").has_value());
    EXPECT_FALSE(res.loadText("/etc/passwd").has_value());
    EXPECT_EQ(res.sprite("Skin/cloth_99"), nullptr);
    EXPECT_EQ(res.sound("Sound/none"), nullptr);
    EXPECT_NE(res.mesh("box"), nullptr);
    // Asking twice gives the same pointer, so a mesh can be compared by address, as batching below
    // relies on.
    EXPECT_EQ(res.mesh("box"), res.mesh("box"));
    EXPECT_EQ(res.mesh("nothing"), nullptr);
    ASSERT_NE(res.shader("transparent"), nullptr);
    EXPECT_TRUE(res.shader("transparent")->transparent);
    EXPECT_FALSE(res.shader("opaque")->transparent);
    fs::remove(dir.path.parent_path() / "secret.txt");
}

TEST(Resources, ASceneLoadsFromTheRootItIsGiven) {
    TempDir dir;
    std::ofstream(dir.path / "Json" / "map0.json") << R"({"builds":[1]})";
    Scene scene;
    scene.setResourceRoot(dir.path);
    EXPECT_EQ(scene.resources().root(), dir.path);
    EXPECT_EQ(scene.resources().loadText("Json/map0").value_or(""), R"({"builds":[1]})");
}

TEST(Graphics, QueueHoldsOneFrameOnly) {
    Scene scene;
    Resources res(".");
    Material mat;
    const Mesh* box = res.mesh("box");
    scene.graphics().drawMesh(box, &mat, Mat4(1.0f));
    scene.graphics().drawMesh(nullptr, &mat, Mat4(1.0f));  // ignored
    // The item with a null mesh is left out of the count.
    EXPECT_EQ(scene.graphics().size(), 1u);
    scene.runFrame(0.016f);
    EXPECT_EQ(scene.graphics().size(), 0u);
    EXPECT_EQ(scene.graphics().batchCount(), 0u);
}

// Single items and batches come out instance by instance in the order they were queued; a
// batch is read from the caller's storage, not copied.
TEST(Graphics, BatchesAndSingleItemsKeepTheirOrder) {
    Resources res(".");
    const Mesh* box = res.mesh("box");
    const Mesh* quad = res.mesh("quad");
    Material a, b;
    // The x offset serves as a label: it can be read back from m[3][0] to tell which instance came
    // out.
    auto at = [](float x) { return glm::translate(Mat4(1.0f), Vec3(x, 0.0f, 0.0f)); };
    std::vector<Mat4> many{at(10), at(11), at(12)};
    Graphics g;
    g.drawMesh(box, &a, at(1));
    g.drawMesh(box, &a, at(2));  // joins the item before
    g.drawInstances(box, &a, many);
    g.drawInstances(box, &a, {});         // nothing
    g.drawInstances(nullptr, &a, many);   // nothing
    g.drawInstances(box, nullptr, many);  // nothing
    g.drawMesh(box, &a, at(3));
    g.drawMesh(quad, &a, at(4));
    g.drawMesh(quad, &b, at(5));
    // The batches are {1, 2}, the caller's three, {3}, {4} and {5}. Item 3 does not join the
    // caller's batch although mesh and material match, and a new mesh or material starts a new
    // batch. The sizes add up to 2 + 3 + 1 + 1 + 1 = 8.
    ASSERT_EQ(g.batchCount(), 5u);
    EXPECT_EQ(g.batch(0).matrices.size(), 2u);
    // The same address proves that nothing was copied, so the vector must stay alive and must not
    // reallocate until the queue has been drawn or cleared.
    EXPECT_EQ(g.batch(1).matrices.data(), many.data());
    EXPECT_EQ(g.size(), 8u);
    // Assigned in place, so the storage does not move; the walk below yields 13 where 12 was
    // queued.
    many[2] = at(13);  // read when drawn
    std::vector<float> xs;
    std::vector<const Material*> materials;
    g.forEach([&](const Mesh* mesh, const Material* mat, const Mat4& m) {
        // Offsets 4 and 5 were queued with the quad, all others with the box.
        EXPECT_EQ(mesh, m[3][0] >= 4.0f && m[3][0] < 10.0f ? quad : box);
        xs.push_back(m[3][0]);
        materials.push_back(mat);
    });
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 10, 11, 13, 3, 4, 5}));
    EXPECT_EQ(materials.back(), &b);
    g.clear();
    EXPECT_EQ(g.batchCount(), 0u);
    EXPECT_EQ(g.size(), 0u);
}

TEST(MeshRenderer, OwnMaterialCopiesASharedOneOnly) {
    Scene scene;
    auto shared = std::make_shared<Material>();
    auto& a = scene.createObject("a")->addComponent<MeshRenderer>();
    auto& b = scene.createObject("b")->addComponent<MeshRenderer>();
    a.material = b.material = shared;
    // Three pointers share the material here, so a gets its own copy and b keeps its alpha of 1.
    a.ownMaterial().color.a = 0.3f;
    EXPECT_FLOAT_EQ(b.material->color.a, 1.0f);
    // By now a is the sole holder of its material, so further calls return the same object.
    Material* own = &a.ownMaterial();
    EXPECT_EQ(own, &a.ownMaterial());  // not copied again
}

TEST(AudioSource, HeadlessPlaysAreCounted) {
    Scene scene;
    auto& src = scene.createObject("sfx")->addComponent<AudioSource>();
    src.clip = "Sound/button";
    src.play();
    src.play();
    // Plays are counted even when there is no sound output, which lets game code be tested by the
    // count.
    EXPECT_EQ(src.playCount(), 2);
}

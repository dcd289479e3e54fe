#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Graphics.h"
#include "engine/GroundMouths.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UiDrawList.h"
#include "platform/FragmentCounter.h"
#include "platform/GameViewport.h"
#include "platform/TexturePages.h"
#include "platform/UiBatch.h"

namespace engine {
struct Material;
struct Mesh;
struct Sprite;
}  // namespace engine

namespace platform {

class Font;
class TextCache;

// The OpenGL 3.3 core renderer. Each frame: opaque objects and the direct-draw queue, grouped by
// mesh and material into one instanced draw per group; see-through objects (and those whose
// material's texture has see-through pixels) back to front without depth writes and, with the
// camera's seeThroughNear, not by the lens; 3D labels facing
// the camera; then the canvas, scaled from 720 x 1280 to fit and centred. Needs a current context.
class GlRenderer final : public engine::RenderBackend {
  public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        long triangles = 0;  // sent to the driver (before its back-face culling)
        int transparent = 0;
        int uiItems = 0;
        int labels = 0;
        int culled = 0;  // outside the view, not drawn
        int cut = 0;     // low scenery drawn where no pit shows
    };

    // Null with error when the shaders do not build. Without a font no text is drawn.
    static std::unique_ptr<GlRenderer> create(Font* font, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Where in the framebuffer the scene is drawn; the rest is cleared to the bar colour. The
    // scene's screen size should be the rectangle's size. Without one, the scene's screen
    // fills the framebuffer from its bottom-left corner.
    void setViewport(const GameViewport& viewport) { mFrame = viewport; }

    void render(engine::Scene& scene) override;
    // Reads the back buffer, so call it before the swap (the end of a frame is fine). Points
    // are the scene's screen pixels, inside the game rectangle.
    std::optional<engine::Color> readPixel(int x, int y) override;
    // The whole framebuffer, bars included, as RGB rows from top to bottom.
    std::vector<std::uint8_t> readFrame(int& width, int& height);

    const Stats& stats() const { return mStats; }
    // From now on, counts the fragments of the world (opaque and see-through meshes) that pass
    // the depth test, for the figures of a measured run.
    void countFragments() { mCountFragments = true; }
    // Their mean per frame and pixel of the game rectangle; negative when none were counted.
    double worldFragmentsPerPixel() const;
    // Sprites uploaded so far (canvas images and mesh textures share them).
    size_t spriteTextures() const { return mSprites.size(); }
    TextCache* textCache() const { return mText.get(); }

  private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        bool flatLit = false;  // every triangle has one normal: lit per corner
    };
    struct Group {
        const engine::Mesh* mesh = nullptr;
        const engine::Material* material = nullptr;
        std::vector<engine::Mat4> matrices;
        std::vector<float> depths;  // of each instance's centre, along the view
        float nearest = 0.0f;
    };
    // One draw kept for later: a see-through one, or low scenery over a mouth.
    struct SeeThrough {
        const engine::Mesh* mesh;
        const engine::Material* material;
        engine::Mat4 matrix;
        float depth;
        bool cut = false;  // reaches over a mouth: not drawn where a pit shows
    };

    GlRenderer() = default;
    bool init(Font* font, std::string& error);
    const GpuMesh* gpuMesh(const engine::Mesh& mesh);
    struct SpriteTexture {
        unsigned texture = 0;
        bool seeThrough = false;  // some pixel is not fully opaque
    };
    // Uploaded once per sprite; the white texture for a sprite without pixels.
    const SpriteTexture& spriteTexture(const engine::Sprite& sprite);
    // Sprites made in code may carry no id; their address tells them apart.
    static std::uint64_t spriteKey(const engine::Sprite& sprite);
    // A canvas picture: its texture (a shared page if it fits one, else its own) and its part
    // of it (u0, v0, u1, v1).
    struct UiPicture {
        unsigned texture = 0;
        engine::Vec4 part{0.0f, 0.0f, 1.0f, 1.0f};
        TexturePages::Place page;
    };
    // Null for a sprite without pixels (drawn as a plain rectangle).
    const UiPicture* uiPicture(const engine::Sprite& sprite);
    void addOpaque(const engine::Mesh* mesh, const engine::Material* material,
                   const engine::Mat4& m, float depth);
    // Opaque groups nearest first, each group's instances nearest first: what the eye sees is
    // the same, but hidden fragments fail the depth test before they are shaded.
    void sortFrontToBack();
    struct Run {
        const engine::Mesh* mesh;
        const engine::Material* material;
        const engine::Mat4* matrices;
        size_t count;
        bool cut = false;  // only where no pit marked the stencil
    };
    struct Piece {
        const Run* run;
        size_t base, count;
    };
    void drawRuns(const std::vector<Run>& runs);
    void drawGroups();
    // A pit's band in view: its mouth (only with stencil bits).
    void addMouth(const engine::Mesh& mesh, const engine::Mat4& m);
    // Takes low scenery over a mouth out of the opaque groups and marks such see-through draws;
    // whether anything is cut this frame.
    bool holdBackCutScenery();
    // Low scenery over a mouth, after the opaque world: only where no pit marked the stencil.
    void drawCutScenery();
    void drawSeeThrough(float nearCut);
    // Labels are gathered into the 2D layer's batch; the canvas adds its own and draws both.
    void drawLabels(engine::Scene& scene, const engine::Mat4& view, const engine::Mat4& viewProj,
                    float fieldOfView);
    void drawCanvas(engine::Scene& scene);
    void gatherCanvas();
    void gatherSlices();
    // The texture of its last quad, or 0 when it has none.
    unsigned drawTextRun(const engine::Mat4& pixelToClip, engine::Vec2 topLeft, float scale,
                         const std::string& text, int pixelSize, const engine::Color& color);
    // Sets the light and the view on both mesh programs; leaves the untextured one in use.
    void setLight(engine::Scene& scene, const engine::Mat4& viewProj);

    struct MeshProgram {
        unsigned id = 0;
        int uViewProj = -1, uColor = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1;
        int uTex = -1, uNearCut = -1;
    };
    // Untextured and textured; both again dropping what lies by the lens (see-through draws);
    // all four again lit once per facet (meshes of flat facets).
    std::array<MeshProgram, 8> mPrograms;
    MeshProgram& program(bool textured, bool nearCut, bool flatLit) {
        return mPrograms[(textured ? 1u : 0u) + (nearCut ? 2u : 0u) + (flatLit ? 4u : 0u)];
    }
    bool mNearCutPass = false;
    bool mHasStencil = false;
    bool mCutting = false;  // the pits mark the stencil (something is cut this frame)
    engine::GroundMouths mMouths;
    std::vector<SeeThrough> mCutItems;
    std::vector<engine::Mat4> mCutMatrices;
    const MeshProgram* mMeshProgram = nullptr;  // the one in use
    unsigned mUiProgram = 0;
    int uUiTex = -1;
    UiBatch mUi;
    unsigned mInstanceVbo = 0;
    size_t mInstanceCapacity = 0;  // matrices
    std::vector<Run> mRuns;
    std::vector<Piece> mPieces;
    struct SliceRange {
        int first = 0, count = 0;  // vertices in the slice buffer; none: a plain quad
    };
    std::vector<float> mSliceVerts;        // x, y, u, v
    std::vector<SliceRange> mSliceRanges;  // one per canvas item
    unsigned mWhite = 0;
    std::unordered_map<std::uint64_t, GpuMesh> mMeshes;
    SpriteTexture mWhiteSprite;
    std::unordered_map<std::uint64_t, SpriteTexture> mSprites;  // mesh textures
    std::unique_ptr<TexturePages> mPages;                       // the 2D layer's small pictures
    std::unordered_map<std::uint64_t, UiPicture> mPictures;
    std::vector<Group> mGroups;
    size_t mGroupsUsed = 0;
    size_t mLastGroup = 0;  // the group the last opaque draw went to
    std::vector<size_t> mGroupOrder;
    std::vector<std::pair<float, std::uint32_t>> mByDepth;
    std::vector<engine::Mat4> mSorted;
    std::map<std::pair<const void*, const void*>, size_t> mGroupIndex;  // (mesh, material)
    std::vector<SeeThrough> mSeeThrough;
    std::vector<engine::Mat4> mUpload;
    engine::UiDrawList mUiList;
    std::vector<engine::Text3DItem> mLabelList;
    std::unique_ptr<TextCache> mText;
    engine::Vec2 mViewport{0.0f};  // the scene's screen size
    std::optional<GameViewport> mFrame;
    GameViewport mDrawn;  // where the last frame went
    Stats mStats;
    // A software renderer rasterises what it was sent only at a flush. One flush once about
    // this share of the last frame's triangles is sent lets its threads draw that part while
    // the rest is still set up. One, not one every so many triangles: Mesa's llvmpipe keeps a
    // flushed batch's memory until it reuses the batch, so many flushes a frame cost it about a
    // frame's worth more (15 MB in a level), while a single one is back in use every frame.
    static constexpr double kFlushShare = 0.7;
    long mFlushAt = 0;  // triangles; 0: no flush this frame
    bool mFlushed = false;
    bool mCountFragments = false;
    FragmentCounter mFragmentCounter;
    double mCountedPixels = 0;  // the game rectangle's pixels, summed over the counted frames
    long mPixelFrames = 0;
};

}  // namespace platform

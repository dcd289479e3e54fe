/*
 * Draws a scene's frame with OpenGL and reads finished pixels back. create builds the shader
 * programs and shared textures; meshes and sprites are uploaded when first drawn and kept until
 * the destructor. render clears the target, sorts the visible draws into opaque groups,
 * see-through items and pit mouths, then draws them in that order of dependence: opaque world, cut
 * scenery, see-through, labels, canvas. The lists it fills are members shared with the drawing
 * methods, and the read-back methods use the rectangle the last frame left in mDrawn. The context
 * must be current throughout, destruction included.
 */
#include "platform/GlRenderer.h"

#include "platform/Gl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/Font.h"
#include "platform/GlHelpers.h"
#include "platform/GlShaders.h"
#include "platform/TextCache.h"

namespace platform {

// When init fails, the half-built renderer is destroyed here, and the destructor passes over the
// ids that are still zero.
std::unique_ptr<GlRenderer> GlRenderer::create(Font* font, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(font, error)) return nullptr;
    return r;
}

bool GlRenderer::init(Font* font, std::string& error) {
    // The bits of variant give the same slot that program() computes: 5 is textured and flat-lit,
    // 1 + 0 + 4.
    for (int variant = 0; variant < 8; ++variant) {
        const bool textured = (variant & 1) != 0, nearCut = (variant & 2) != 0;
        const bool flatLit = (variant & 4) != 0;
        MeshProgram& p = program(textured, nearCut, flatLit);
        // GLSL wants #version ahead of everything else, so the defines follow it and the shader's
        // body comes last.
        std::string head = "#version 330 core\n";
        if (textured) head += "#define TEXTURED\n";
        if (nearCut) head += "#define NEAR_CUT\n";
        if (flatLit) head += "#define FLAT_LIT\n";
        p.id = linkProgram(head + kMeshVs, head + kMeshFs, error);
        if (!p.id) return false;
        // A uniform that a variant does not use gets location -1, which glUniform calls ignore, so
        // setLight can treat all variants alike.
        p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
        p.uColor = glGetUniformLocation(p.id, "uColor");
        p.uLightDir = glGetUniformLocation(p.id, "uLightDir");
        p.uLightColor = glGetUniformLocation(p.id, "uLightColor");
        p.uAmbient = glGetUniformLocation(p.id, "uAmbient");
        p.uTex = glGetUniformLocation(p.id, "uTex");
        p.uNearCut = glGetUniformLocation(p.id, "uNearCut");
    }
    // Without stencil bits low scenery is drawn over the holes' mouths as it stands.
    GLint stencil = 0;
    // GL_STENCIL names a buffer of the default framebuffer only, so that one must be bound for the
    // query.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    mHasStencil = stencil > 0;
    mUiProgram = linkProgram(kUiVs, kUiFs, error);
    if (!mUiProgram) return false;
    uUiTex = glGetUniformLocation(mUiProgram, "uTex");

    glGenBuffers(1, &mInstanceVbo);

    mUi.init();

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Stands in for sprites without usable pixels. It is not entered in mSprites, so the
    // destructor deletes it separately.
    mWhite = makeTexture(1, 1, white, false);
    mWhiteSprite.texture = mWhite;

    auto release = [](unsigned t) {
        GLuint id = t;
        glDeleteTextures(1, &id);
    };
    mPages = std::make_unique<TexturePages>(
        [] {
            // No pixels yet: the memory is only touched where pictures are written.
            return makeTexture(TexturePages::kPageSize, TexturePages::kPageSize, nullptr, true);
        },
        [](unsigned t, int x, int y, int w, int h, const std::uint8_t* rgba) {
            glBindTexture(GL_TEXTURE_2D, t);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        },
        release);
    // Comes after mPages is made, because the text cache is handed a plain pointer to the pages.
    if (font) {
        mText = std::make_unique<TextCache>(
            *font,
            [](const TextBitmap& b) { return makeTexture(b.width, b.height, b.rgba.data(), true); },
            release, 512, mPages.get());
    }
    return true;
}

// The text cache goes before the pages it points to. Nothing is deleted for mPictures: its ids
// belong to mPages, mSprites or mWhite.
GlRenderer::~GlRenderer() {
    mText.reset();
    mPages.reset();
    for (auto& [id, m] : mMeshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : mSprites)
        glDeleteTextures(1, &t.texture);
    if (mWhite) glDeleteTextures(1, &mWhite);
    if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
    for (const MeshProgram& p : mPrograms)
        if (p.id) glDeleteProgram(p.id);
    if (mUiProgram) glDeleteProgram(mUiProgram);
}

// Uploads a mesh on first use and finds it by its id afterwards, so later changes to the arrays
// under the same id are not picked up. Null means the mesh cannot be drawn; that result is not
// stored, so the mesh is checked again next time. The pointer stays valid as the map grows, since
// unordered_map does not move its elements.
const GlRenderer::GpuMesh* GlRenderer::gpuMesh(const engine::Mesh& mesh) {
    auto it = mMeshes.find(mesh.id);
    if (it != mMeshes.end()) return &it->second;
    if (mesh.positions.empty() || mesh.indices.empty() ||
        mesh.normals.size() != mesh.positions.size())
        return nullptr;
    GpuMesh g;
    // Flat-shaded meshes repeat each corner per triangle; sharing equal corners lets the
    // driver's vertex cache shade a box's 24 corners instead of 36 (it matters on llvmpipe).
    const bool coloured = !mesh.colors.empty();
    if (coloured && mesh.colors.size() != mesh.positions.size()) return nullptr;
    // Floats per vertex: position 3 and normal 3, plus colour 4 when there is one.
    const size_t stride = coloured ? 10 : 6;
    std::vector<float> data;
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    std::map<std::array<float, 10>, std::uint32_t> seen;
    std::vector<std::uint32_t> remap(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        const auto& n = mesh.normals[i];
        const engine::Color c = coloured ? mesh.colors[i] : engine::Color{};
        const std::array<float, 10> v{p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
        // The new index is worked out before the vertex is appended: with 12 floats stored at
        // stride 6, the next vertex is number 2. Without colours the key's last four floats are
        // equal for every vertex, so they never keep two corners apart.
        auto [it2, added] = seen.emplace(v, static_cast<std::uint32_t>(data.size() / stride));
        if (added) data.insert(data.end(), v.begin(), v.begin() + static_cast<long>(stride));
        remap[i] = it2->second;
    }
    // The checks that can reject a mesh all come before the first GL object is made, so returning
    // early leaves nothing to delete.
    for (std::uint32_t idx : mesh.indices) {
        if (idx >= remap.size()) return nullptr;  // a broken mesh draws nothing
        indices.push_back(remap[idx]);
    }
    // Only a list of whole triangles can count, which also keeps t + 2 within the indices. The
    // loop then stops at the first triangle whose three normals are not exactly equal. It reads
    // the mesh's own indices, which were range-checked above.
    g.flatLit = indices.size() % 3 == 0;
    for (size_t t = 0; g.flatLit && t < mesh.indices.size(); t += 3) {
        const engine::Vec3& n = mesh.normals[mesh.indices[t]];
        g.flatLit = mesh.normals[mesh.indices[t + 1]] == n && mesh.normals[mesh.indices[t + 2]] == n;
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bytes, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, bytes,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    if (coloured) {
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, bytes,
                              reinterpret_cast<void*>(6 * sizeof(float)));
    }
    glGenBuffers(1, &g.ebo);
    // The vertex array records this binding, so it must be made while g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Attributes 2 to 5 hold four columns of per-instance data, and the divisor advances them once
    // per instance instead of once per vertex. No pointers are set here, so they must be set on
    // this vertex array before it is drawn.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribDivisor(2 + c, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(indices.size());
    return &mMeshes.emplace(mesh.id, g).first->second;
}

// The top bit keeps address keys apart from ids, as long as ids stay below 2^63.
std::uint64_t GlRenderer::spriteKey(const engine::Sprite& sprite) {
    return sprite.id ? sprite.id : (reinterpret_cast<std::uintptr_t>(&sprite) | (1ull << 63));
}

const GlRenderer::SpriteTexture& GlRenderer::spriteTexture(const engine::Sprite& sprite) {
    const std::uint64_t key = spriteKey(sprite);
    auto it = mSprites.find(key);
    if (it != mSprites.end()) return it->second;
    // A negative side counts as 0; cast directly it would become a huge size. A 4 by 2 sprite
    // needs 8 pixels, so at least 32 bytes. A sprite that falls short is not stored, so it is
    // uploaded once its pixels are there.
    const size_t count = static_cast<size_t>(std::max(sprite.width, 0)) *
                         static_cast<size_t>(std::max(sprite.height, 0));
    if (count == 0 || sprite.pixels.size() < count * 4) return mWhiteSprite;
    SpriteTexture t;
    t.texture = makeTexture(sprite.width, sprite.height, sprite.pixels.data(), true);
    // Every fourth byte is alpha; the scan ends at the first one below 255.
    for (size_t i = 0; i < count && !t.seeThrough; ++i)
        t.seeThrough = sprite.pixels[i * 4 + 3] < 255;
    return mSprites.emplace(key, t).first->second;
}


// The first active light in component order wins and the others are ignored. Intensity scales the
// light's colour but not its ambient part.
void GlRenderer::setLight(engine::Scene& scene, const engine::Mat4& viewProj) {
    const engine::Light* light = nullptr;
    for (const engine::Component* c : scene.components()) {
        if (!c) continue;
        if (auto* l = dynamic_cast<const engine::Light*>(c); l && l->isActiveAndEnabled()) {
            light = l;
            break;
        }
    }
    // No light in the scene: a soft light from above so that shapes still read.
    engine::Vec3 dir = glm::normalize(engine::Vec3(0.3f, -1.0f, 0.5f));
    engine::Vec3 colour(0.6f), ambient(0.5f);
    if (light) {
        const float k = light->intensity;
        dir = light->transform().forward();
        colour = engine::Vec3(light->color.r, light->color.g, light->color.b) * k;
        ambient = engine::Vec3(light->ambient.r, light->ambient.g, light->ambient.b);
    }
    // Uniform values belong to a program, so each variant needs its own copy every frame.
    for (const MeshProgram& program : mPrograms) {
        const MeshProgram* p = &program;
        glUseProgram(p->id);
        glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3f(p->uLightDir, dir.x, dir.y, dir.z);
        glUniform3f(p->uLightColor, colour.x, colour.y, colour.z);
        glUniform3f(p->uAmbient, ambient.x, ambient.y, ambient.z);
        glUniform1i(p->uTex, 0);
    }
    // This is slot 7: textured, near-cut and flat-lit. Recording it keeps mMeshProgram in step
    // with the last glUseProgram.
    mMeshProgram = &mPrograms.back();  // left in use
}

void GlRenderer::render(engine::Scene& scene) {
    // Reads the last frame's count, so it must come before mStats is reset: 10000 triangles give a
    // flush at 7000, and the first frame gives 0, no flush.
    mFlushAt = static_cast<long>(kFlushShare * static_cast<double>(mStats.triangles));
    mFlushed = false;
    mStats = Stats{};
    mViewport = scene.screenSize();
    // At least one pixel each way, so that the aspect ratio below never divides by zero.
    const int vw = std::max(1, static_cast<int>(mViewport.x));
    const int vh = std::max(1, static_cast<int>(mViewport.y));
    mDrawn = mFrame.value_or(GameViewport::whole(mViewport));
    // The corner comes from the viewport but the size from the scene, so hasBars compares the
    // scene's size with the framebuffer.
    mDrawn.width = vw;
    mDrawn.height = vh;
    // glClear obeys the scissor box and the depth mask, so state left by earlier drawing would
    // limit the clears below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (mText) mText->beginFrame();
    if (mDrawn.hasBars()) {
        glViewport(0, 0, std::max(1, mDrawn.drawableWidth), std::max(1, mDrawn.drawableHeight));
        const engine::Color bar = GameViewport::kBarColor;
        glClearColor(bar.r, bar.g, bar.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glViewport(mDrawn.x, mDrawn.y, vw, vh);

    engine::Camera* camera = scene.mainCamera();
    const engine::Color clear = camera ? camera->clearColor : engine::Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear ignores the viewport; the scissor box is what keeps this clear off the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(mDrawn.x, mDrawn.y, vw, vh);
    // The stencil mask limits glClear too, so all bits are opened first.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (mHasStencil ? GL_STENCIL_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);

    if (camera) {
        const engine::Mat4 view = camera->viewMatrix();
        const engine::Mat4 viewProj =
            camera->projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh)) * view;

        // Only the count of groups in use is reset; mGroups keeps its entries and their memory for
        // this frame.
        mGroupsUsed = 0;
        mGroupIndex.clear();
        mSeeThrough.clear();
        mCutItems.clear();
        mMouths.clear();
        const engine::ViewFrustum frustum(viewProj);
        // The view's depth row: a direction's depth is its dot product with it.
        const engine::Vec4 alongView(view[0][2], view[1][2], view[2][2], view[3][2]);
        auto visible = [&](const engine::Mesh* mesh, const engine::Mat4& m) {
            return frustum.sees(mesh->localBounds.center, mesh->localBounds.size, m);
        };
        auto add = [&](const engine::Mesh* mesh, const engine::Material* mat,
                       const engine::Mat4& m) {
            if (!visible(mesh, m)) {
                ++mStats.culled;
                return;
            }
            // A picture with see-through pixels (a round skin) blends like a see-through shader.
            const engine::Vec3 c = mesh->localBounds.center;
            const float depth = (view * (m * engine::Vec4(c, 1.0f))).z;
            // The pit is noted here and still drawn like any other mesh below. Without stencil
            // bits mMouths stays empty, which keeps mCutting false.
            if (mat->mouth == engine::MouthRole::Pit && mHasStencil) addMouth(*mesh, m);
            if (mat->isTransparent() || (mat->texture && spriteTexture(*mat->texture).seeThrough)) {
                mSeeThrough.push_back(SeeThrough{mesh, mat, m, depth});
            } else {
                // Opaque draws go nearest first by the farthest point of their bounds: a slab
                // of ground, whose far edge is farthest of all, comes after what stands on it
                // (by its centre it came before much of that, shaded and then hidden).
                const engine::Vec3 half = mesh->localBounds.size * 0.5f;
                // Half the bounds' extent along the view, summed over the three axes. Looking
                // along z, a slab 10 deep centred at depth 20 sorts at 25, after a crate 1 deep
                // centred at 21, which sorts at 21.5.
                float reach = 0.0f;
                for (int a = 0; a < 3; ++a)
                    reach += std::abs(glm::dot(alongView, m[a])) * half[a];
                addOpaque(mesh, mat, m, depth + reach);
            }
        };
        for (const engine::MeshRenderer* r : scene.meshRenderers()) {
            if (!r || !r->mesh || !r->material || !r->isActiveAndEnabled()) continue;
            add(r->mesh, r->material.get(), r->transform().worldMatrix());
        }
        // Direct draws go through the same culling and sorting as the scene's renderers.
        scene.graphics().forEach(add);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Meshes are wound counter-clockwise around their outward normal; in our left-handed
        // view that shows up clockwise on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        // Without a colour array the vertex colour is this constant (context state, not the
        // vertex array's).
        glVertexAttrib4f(6, 1.0f, 1.0f, 1.0f, 1.0f);
        setLight(scene, viewProj);
        // Needs the complete lists of draws and mouths, and must run before drawGroups because it
        // takes scenery out of the opaque groups. With no mouth in view it is skipped.
        mCutting = !mMouths.empty() && holdBackCutScenery();
        // The count spans the three world passes only, leaving out labels and canvas.
        if (mCountFragments) mFragmentCounter.begin();
        drawGroups();
        drawCutScenery();
        drawSeeThrough(camera->seeThroughNear);
        if (mCountFragments) {
            mFragmentCounter.end();
            mCountedPixels += static_cast<double>(vw) * vh;
            ++mPixelFrames;
        }
        glDisable(GL_CULL_FACE);
        drawLabels(scene, view, viewProj, camera->fieldOfView);
    }
    // Runs even without a camera. It has to follow drawLabels, because its flush is what draws the
    // labels gathered there.
    drawCanvas(scene);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// The counter's frames and mPixelFrames are separate tallies, so each total is divided by its own:
// 300 fragments over 2 frames with a mean of 100 pixels give 1.5.
double GlRenderer::worldFragmentsPerPixel() const {
    const long frames = mFragmentCounter.frames();
    if (frames <= 0 || mPixelFrames <= 0) return -1.0;
    // The window's size may change during a run: the mean rectangle of the frames drawn.
    const double pixels = mCountedPixels / static_cast<double>(mPixelFrames);
    return static_cast<double>(mFragmentCounter.fragments()) / static_cast<double>(frames) / pixels;
}

// The point is checked against the scene's size and then shifted by the game's corner: x = 10 with
// the corner at 600 reads column 610. Alpha is reported as 1 whatever the buffer holds.
std::optional<engine::Color> GlRenderer::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= static_cast<int>(mViewport.x) || y >= static_cast<int>(mViewport.y))
        return std::nullopt;
    std::uint8_t px[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(mDrawn.x + x, mDrawn.y + y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return engine::Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f};
}

std::vector<std::uint8_t> GlRenderer::readFrame(int& width, int& height) {
    width = mDrawn.drawableWidth;
    height = mDrawn.drawableHeight;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 3);
    if (width <= 0 || height <= 0) return {};
    glReadBuffer(GL_BACK);
    // By default GL pads each row to a multiple of 4 bytes: a row of 3 RGB pixels would take 12
    // bytes instead of 9 and run past the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL gives rows bottom-up; images are stored top-down.
    std::vector<std::uint8_t> out(bottomUp.size());
    // With a height of 3, output row 0 is copied from row 2, row 1 from itself and row 2 from row
    // 0.
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height - 1 - y) * row), row,
                    out.begin() + static_cast<long>(y * row));
    return out;
}

}  // namespace platform

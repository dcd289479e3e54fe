#include "platform/GlRenderer.h"

#include "platform/Gl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "platform/Font.h"
#include "platform/ShaderSource.h"
#include "platform/TextCache.h"

namespace platform {

namespace {

// The instance matrix takes attribute slots 2..5, the vertex colour slot 6 (white for meshes
// without colours: a part baked into a merged mesh keeps its colour there, one per triangle).
// Normals use the cofactor matrix, the inverse transpose up to a factor, so non-uniform scales
// light correctly and cheaply. Meshes carry no texture coordinates: a texture is laid flat over the
// local x-z square [-0.5, 0.5]^2, the top of the picture toward +z, which is how discs and quads
// are built. The mesh shaders are built twice, with and without TEXTURED, so that untextured meshes
// pay nothing for textures (on a software renderer even an unused lookup costs). A third and
// fourth build with NEAR_CUT serve see-through draws only: their discard would cost the opaque
// world its early depth test.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
flat out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef TEXTURED
    vUv = vec2(aPos.x + 0.5, 0.5 - aPos.z);
#endif
    mat3 m = mat3(aModel);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float s = dot(m[0], cof[0]) < 0.0 ? -1.0 : 1.0;
    vNormal = s * (cof * aNormal);
    vColor = aColor;
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
}
)";

constexpr const char* kMeshFs = R"(
in vec3 vNormal;
flat in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef NEAR_CUT
uniform float uNearCut;  // depth along the view; w is that depth
#endif
out vec4 fragColor;
void main() {
#ifdef NEAR_CUT
    if (1.0 / gl_FragCoord.w < uNearCut) discard;
#endif
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;  // the back of a two-sided sheet
    float d = max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * d), base.a);
}
)";

// The 2D layer: corners already in clip space (UiBatch), each with its place in the texture and
// its quad's colour, flat so that a colour reaches every pixel exactly as it was given.
constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = aPos;
}
)";

constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

unsigned compile(GLenum type, const std::string& written, std::string& error) {
    const std::string src = shaderFor(kTargetShaderLanguage, written);
    const GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned link(const std::string& vs, const std::string& fs, std::string& error) {
    const GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    const GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

unsigned makeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void uniformColor(int loc, const engine::Color& c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}

engine::Mat4 ortho(engine::Vec2 size) {
    return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(Font* font, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(font, error)) return nullptr;
    return r;
}

bool GlRenderer::init(Font* font, std::string& error) {
    for (int variant = 0; variant < 4; ++variant) {
        const bool textured = (variant & 1) != 0, nearCut = (variant & 2) != 0;
        MeshProgram& p = program(textured, nearCut);
        std::string head = "#version 330 core\n";
        if (textured) head += "#define TEXTURED\n";
        if (nearCut) head += "#define NEAR_CUT\n";
        p.id = link(head + kMeshVs, head + kMeshFs, error);
        if (!p.id) return false;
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    mHasStencil = stencil > 0;
    mUiProgram = link(kUiVs, kUiFs, error);
    if (!mUiProgram) return false;
    uUiTex = glGetUniformLocation(mUiProgram, "uTex");

    glGenBuffers(1, &mInstanceVbo);

    mUi.init();

    const std::uint8_t white[4] = {255, 255, 255, 255};
    mWhite = makeTexture(1, 1, white, false);
    mWhiteSprite.texture = mWhite;

    if (font) {
        mText = std::make_unique<TextCache>(
            *font,
            [](const TextBitmap& b) { return makeTexture(b.width, b.height, b.rgba.data(), true); },
            [](unsigned t) {
                GLuint id = t;
                glDeleteTextures(1, &id);
            },
            512, [](unsigned t, int x, int y, const TextBitmap& b) {
                glBindTexture(GL_TEXTURE_2D, t);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, b.width, b.height, GL_RGBA,
                                GL_UNSIGNED_BYTE, b.rgba.data());
            });
    }
    return true;
}

GlRenderer::~GlRenderer() {
    mText.reset();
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
        auto [it2, added] = seen.emplace(v, static_cast<std::uint32_t>(data.size() / stride));
        if (added) data.insert(data.end(), v.begin(), v.begin() + static_cast<long>(stride));
        remap[i] = it2->second;
    }
    for (std::uint32_t idx : mesh.indices) {
        if (idx >= remap.size()) return nullptr;  // a broken mesh draws nothing
        indices.push_back(remap[idx]);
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribDivisor(2 + c, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(indices.size());
    return &mMeshes.emplace(mesh.id, g).first->second;
}

const GlRenderer::SpriteTexture& GlRenderer::spriteTexture(const engine::Sprite& sprite) {
    // Sprites made in code may carry no id; their address tells them apart.
    const std::uint64_t key =
        sprite.id ? sprite.id : (reinterpret_cast<std::uintptr_t>(&sprite) | (1ull << 63));
    auto it = mSprites.find(key);
    if (it != mSprites.end()) return it->second;
    const size_t count = static_cast<size_t>(std::max(sprite.width, 0)) *
                         static_cast<size_t>(std::max(sprite.height, 0));
    if (count == 0 || sprite.pixels.size() < count * 4) return mWhiteSprite;
    SpriteTexture t;
    t.texture = makeTexture(sprite.width, sprite.height, sprite.pixels.data(), true);
    for (size_t i = 0; i < count && !t.seeThrough; ++i)
        t.seeThrough = sprite.pixels[i * 4 + 3] < 255;
    return mSprites.emplace(key, t).first->second;
}

void GlRenderer::addOpaque(const engine::Mesh* mesh, const engine::Material* material,
                           const engine::Mat4& m, float depth) {
    // Direct draws come in runs of one mesh and material (a plant kind): the last group first.
    if (mGroupsUsed > 0 && mGroups[mLastGroup].mesh == mesh &&
        mGroups[mLastGroup].material == material) {
        mGroups[mLastGroup].matrices.push_back(m);
        mGroups[mLastGroup].depths.push_back(depth);
        return;
    }
    const std::pair<const void*, const void*> key{mesh, material};
    auto it = mGroupIndex.find(key);
    size_t index;
    if (it == mGroupIndex.end()) {
        index = mGroupsUsed++;
        if (index >= mGroups.size()) mGroups.emplace_back();
        mGroups[index].mesh = mesh;
        mGroups[index].material = material;
        mGroups[index].matrices.clear();
        mGroups[index].depths.clear();
        mGroupIndex.emplace(key, index);
    } else {
        index = it->second;
    }
    mGroups[index].matrices.push_back(m);
    mGroups[index].depths.push_back(depth);
    mLastGroup = index;
}

void GlRenderer::sortFrontToBack() {
    mGroupOrder.clear();
    for (size_t i = 0; i < mGroupsUsed; ++i) {
        Group& g = mGroups[i];
        if (g.matrices.empty()) continue;
        mGroupOrder.push_back(i);
        g.nearest = *std::min_element(g.depths.begin(), g.depths.end());
        if (std::is_sorted(g.depths.begin(), g.depths.end())) continue;
        mByDepth.clear();
        for (size_t k = 0; k < g.depths.size(); ++k)
            mByDepth.emplace_back(g.depths[k], static_cast<std::uint32_t>(k));
        // Equal depths keep their order, so that the picture does not flicker.
        std::stable_sort(mByDepth.begin(), mByDepth.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        mSorted.clear();
        for (const auto& [depth, k] : mByDepth)
            mSorted.push_back(g.matrices[k]);
        g.matrices.swap(mSorted);
        for (size_t k = 0; k < mByDepth.size(); ++k)
            g.depths[k] = mByDepth[k].first;
    }
    std::stable_sort(mGroupOrder.begin(), mGroupOrder.end(), [this](size_t a, size_t b) {
        return mGroups[a].nearest < mGroups[b].nearest;
    });
}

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
    for (const MeshProgram& program : mPrograms) {
        const MeshProgram* p = &program;
        glUseProgram(p->id);
        glUniformMatrix4fv(p->uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3f(p->uLightDir, dir.x, dir.y, dir.z);
        glUniform3f(p->uLightColor, colour.x, colour.y, colour.z);
        glUniform3f(p->uAmbient, ambient.x, ambient.y, ambient.z);
        glUniform1i(p->uTex, 0);
    }
    mMeshProgram = &mPrograms.back();  // left in use
}

void GlRenderer::render(engine::Scene& scene) {
    mStats = Stats{};
    mViewport = scene.screenSize();
    const int vw = std::max(1, static_cast<int>(mViewport.x));
    const int vh = std::max(1, static_cast<int>(mViewport.y));
    mDrawn = mFrame.value_or(GameViewport::whole(mViewport));
    mDrawn.width = vw;
    mDrawn.height = vh;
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
    glEnable(GL_SCISSOR_TEST);
    glScissor(mDrawn.x, mDrawn.y, vw, vh);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (mHasStencil ? GL_STENCIL_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);

    if (camera) {
        const engine::Mat4 view = camera->viewMatrix();
        const engine::Mat4 viewProj =
            camera->projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh)) * view;

        mGroupsUsed = 0;
        mGroupIndex.clear();
        mSeeThrough.clear();
        mCutItems.clear();
        mMouths.clear();
        const engine::ViewFrustum frustum(viewProj);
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
            if (mat->mouth == engine::MouthRole::Pit && mHasStencil) addMouth(*mesh, m);
            if (mat->isTransparent() || (mat->texture && spriteTexture(*mat->texture).seeThrough)) {
                mSeeThrough.push_back(SeeThrough{mesh, mat, m, depth});
            } else {
                addOpaque(mesh, mat, m, depth);
            }
        };
        for (const engine::MeshRenderer* r : scene.meshRenderers()) {
            if (!r || !r->mesh || !r->material || !r->isActiveAndEnabled()) continue;
            add(r->mesh, r->material.get(), r->transform().worldMatrix());
        }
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
        mCutting = !mMouths.empty() && holdBackCutScenery();
        drawGroups();
        drawCutScenery();
        drawSeeThrough(camera->seeThroughNear);
        glDisable(GL_CULL_FACE);
        drawLabels(scene, view, viewProj, camera->fieldOfView);
    }
    drawCanvas(scene);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawRuns(const std::vector<Run>& runs) {
    // One upload of every matrix of the runs; each run draws its own range of it.
    mUpload.clear();
    mPieces.clear();
    for (const Run& r : runs) {
        mPieces.push_back(Piece{&r, mUpload.size(), r.count});
        mUpload.insert(mUpload.end(), r.matrices, r.matrices + r.count);
    }
    if (mUpload.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    if (mUpload.size() > mInstanceCapacity) mInstanceCapacity = mUpload.size() * 2;
    // A fresh store each time, so the driver need not wait for draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceCapacity * sizeof(engine::Mat4)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(mUpload.size() * sizeof(engine::Mat4)), mUpload.data());
    bool culling = true;
    // A pit's surface sets the stencil where it shows; cut scenery is drawn where it is not set.
    enum class Stencil { Off, Mark, Cut } stencil = Stencil::Off;
    for (const Piece& p : mPieces) {
        const GpuMesh* gm = gpuMesh(*p.run->mesh);
        if (!gm || p.count == 0) continue;
        if (p.run->mesh->twoSided == culling) {
            culling = !culling;
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(gm->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(engine::Mat4),
                reinterpret_cast<void*>(p.base * sizeof(engine::Mat4) + c * sizeof(engine::Vec4)));
        const engine::Material& material = *p.run->material;
        const MeshProgram* program = &this->program(material.texture != nullptr, mNearCutPass);
        const Stencil want = p.run->cut ? Stencil::Cut
                             : mCutting && material.mouth == engine::MouthRole::Pit
                                 ? Stencil::Mark
                                 : Stencil::Off;
        if (want != stencil) {
            if (stencil == Stencil::Off) glEnable(GL_STENCIL_TEST);
            stencil = want;
            if (want == Stencil::Off) {
                glDisable(GL_STENCIL_TEST);
            } else if (want == Stencil::Mark) {
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            } else {
                glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            }
        }
        if (program != mMeshProgram) {
            glUseProgram(program->id);
            mMeshProgram = program;
        }
        if (material.texture)
            glBindTexture(GL_TEXTURE_2D, spriteTexture(*material.texture).texture);
        uniformColor(program->uColor, material.color);
        glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(p.count));
        ++mStats.drawCalls;
        mStats.instances += static_cast<int>(p.count);
        mStats.triangles += static_cast<long>(gm->indexCount / 3) * static_cast<long>(p.count);
    }
    if (!culling) glEnable(GL_CULL_FACE);
    if (stencil != Stencil::Off) glDisable(GL_STENCIL_TEST);
}

void GlRenderer::drawGroups() {
    sortFrontToBack();
    mRuns.clear();
    for (const size_t i : mGroupOrder)
        mRuns.push_back(Run{mGroups[i].mesh, mGroups[i].material, mGroups[i].matrices.data(),
                            mGroups[i].matrices.size()});
    drawRuns(mRuns);
}

void GlRenderer::addMouth(const engine::Mesh& mesh, const engine::Mat4& m) {
    // A pit's band is a flat ring: the circle of its bounds' width.
    const engine::Bounds b =
        engine::transformBounds(m, mesh.localBounds.center, mesh.localBounds.size);
    mMouths.add(engine::Vec2(b.center.x, b.center.z), 0.5f * std::max(b.size.x, b.size.z));
}

bool GlRenderer::holdBackCutScenery() {
    auto reached = [this](const engine::Mesh& mesh, const engine::Mat4& m) {
        return mMouths.reachedBy(
            engine::transformBounds(m, mesh.localBounds.center, mesh.localBounds.size));
    };
    // Out of their groups, keeping the order of the rest.
    for (size_t i = 0; i < mGroupsUsed; ++i) {
        Group& g = mGroups[i];
        if (g.material->mouth != engine::MouthRole::Scenery) continue;
        size_t kept = 0;
        for (size_t k = 0; k < g.matrices.size(); ++k) {
            if (reached(*g.mesh, g.matrices[k])) {
                mCutItems.push_back(SeeThrough{g.mesh, g.material, g.matrices[k], g.depths[k], true});
                continue;
            }
            g.matrices[kept] = g.matrices[k];
            g.depths[kept] = g.depths[k];
            ++kept;
        }
        g.matrices.resize(kept);
        g.depths.resize(kept);
    }
    bool any = !mCutItems.empty();
    for (SeeThrough& t : mSeeThrough) {
        t.cut = t.material->mouth == engine::MouthRole::Scenery && reached(*t.mesh, t.matrix);
        any = any || t.cut;
        mStats.cut += t.cut ? 1 : 0;
    }
    mStats.cut += static_cast<int>(mCutItems.size());
    return any;
}

void GlRenderer::drawCutScenery() {
    if (mCutItems.empty()) return;
    // Drawn after the pits, which marked the stencil wherever they show; runs of one mesh and
    // material keep the draws few.
    std::stable_sort(mCutItems.begin(), mCutItems.end(),
                     [](const SeeThrough& a, const SeeThrough& b) {
                         const std::less<const void*> before;
                         if (a.mesh != b.mesh) return before(a.mesh, b.mesh);
                         return before(a.material, b.material);
                     });
    mCutMatrices.clear();
    for (const auto& t : mCutItems)
        mCutMatrices.push_back(t.matrix);
    mRuns.clear();
    for (size_t i = 0; i < mCutItems.size();) {
        size_t j = i + 1;
        while (j < mCutItems.size() && mCutItems[j].mesh == mCutItems[i].mesh &&
               mCutItems[j].material == mCutItems[i].material)
            ++j;
        mRuns.push_back(Run{mCutItems[i].mesh, mCutItems[i].material, mCutMatrices.data() + i,
                            j - i, true});
        i = j;
    }
    drawRuns(mRuns);
}

void GlRenderer::drawSeeThrough(float nearCut) {
    if (mSeeThrough.empty()) return;
    // Farthest first; equal depths keep their order so that the picture does not flicker.
    std::stable_sort(mSeeThrough.begin(), mSeeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    mRuns.clear();
    for (const auto& t : mSeeThrough)
        mRuns.push_back(Run{t.mesh, t.material, &t.matrix, 1, t.cut});
    mCutting = false;
    mNearCutPass = nearCut > 0.0f;
    if (mNearCutPass) {
        for (const bool textured : {false, true}) {
            const MeshProgram& p = program(textured, true);
            glUseProgram(p.id);
            glUniform1f(p.uNearCut, nearCut);
            mMeshProgram = &p;
        }
    }
    drawRuns(mRuns);
    mNearCutPass = false;
    mStats.transparent = static_cast<int>(mSeeThrough.size());
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawLabels(engine::Scene& scene, const engine::Mat4& view,
                            const engine::Mat4& viewProj, float fieldOfView) {
    scene.ui().buildLabelList(mLabelList);
    if (mLabelList.empty() || !mText) return;
    // Labels read on top of the world, like name tags.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mUiProgram);
    glUniform1i(uUiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    const engine::Mat4 camWorld = glm::inverse(view);
    const engine::Vec3 right = glm::normalize(engine::Vec3(camWorld[0]));
    const engine::Vec3 up = glm::normalize(engine::Vec3(camWorld[1]));
    const float f = 1.0f / std::tan(fieldOfView * engine::kDeg2Rad * 0.5f);
    for (const auto& label : mLabelList) {
        const float z = (view * engine::Vec4(label.position, 1.0f)).z;
        if (z <= 0.0f) continue;  // behind the camera
        // Render at about the size it shows on screen, in steps so zooming does not re-render.
        const float onScreen = label.height * f * mViewport.y * 0.5f / z;
        const int px = std::clamp(static_cast<int>(std::ceil(onScreen / 8.0f)) * 8, 8, 128);
        const TextCache::Run& run = mText->layout(label.text, px);
        if (run.quads.empty()) continue;
        const float line = static_cast<float>(mText->font().lineSkip(px));
        const float unit = label.height / std::max(line, 1.0f);  // world units per text pixel
        auto drawRun = [&](engine::Vec3 at, const engine::Color& color) {
            for (const auto& q : run.quads) {
                // Centre of this quad relative to the run's centre, in text pixels, y up.
                const float cx = q.x + q.w * 0.5f - run.width * 0.5f;
                const float cy = run.height * 0.5f - (q.y + q.h * 0.5f);
                engine::Mat4 model(1.0f);
                model[0] = engine::Vec4(right * (q.w * unit), 0.0f);
                model[1] = engine::Vec4(up * (q.h * unit), 0.0f);
                model[2] = engine::Vec4(glm::cross(right, up), 0.0f);
                model[3] = engine::Vec4(at + right * (cx * unit) + up * (cy * unit), 1.0f);
                mUi.quad(viewProj * model, q.texture, q.uv, color);
            }
        };
        if (label.outline.a > 0.0f && label.outlineWidth > 0.0f) {
            // The rim: the glyphs in its colour pushed round eight ways, under the text.
            const float w = label.outlineWidth * label.height;
            constexpr float kDiag = 0.7071f;
            const float ways[8][2] = {{1, 0},      {-1, 0},     {0, 1},      {0, -1},
                                      {kDiag, kDiag}, {-kDiag, kDiag}, {kDiag, -kDiag},
                                      {-kDiag, -kDiag}};
            for (const auto& d : ways)
                drawRun(label.position + right * (d[0] * w) + up * (d[1] * w), label.outline);
        }
        drawRun(label.position, label.color);
        ++mStats.labels;
    }
    mStats.drawCalls += mUi.flush();
}

void GlRenderer::drawTextRun(const engine::Mat4& pixelToClip, engine::Vec2 topLeft, float scale,
                             const std::string& text, int pixelSize, const engine::Color& color) {
    const TextCache::Run& run = mText->layout(text, pixelSize);
    for (const auto& q : run.quads) {
        const float w = q.w * scale, h = q.h * scale;
        const engine::Vec2 centre{topLeft.x + (q.x * scale) + w * 0.5f,
                                  topLeft.y - (q.y * scale) - h * 0.5f};
        engine::Mat4 m = glm::translate(engine::Mat4(1.0f), engine::Vec3(centre, 0.0f));
        m = glm::scale(m, engine::Vec3(w, h, 1.0f));
        mUi.quad(pixelToClip * m, q.texture, q.uv, color);
    }
}

void GlRenderer::gatherSlices() {
    // The pieces of every nine-sliced image of the frame, in the image's own square.
    mSliceVerts.clear();
    mSliceRanges.assign(mUiList.size(), SliceRange{});
    engine::UiSlicePieces pieces;
    for (size_t i = 0; i < mUiList.size(); ++i) {
        const engine::UiDrawItem& item = mUiList[i];
        if (item.kind != engine::UiDrawItem::Kind::Image || !item.sprite ||
            item.slice == engine::Vec4(0.0f))
            continue;
        const int n = engine::nineSlice(item, pieces);
        mSliceRanges[i].first = static_cast<int>(mSliceVerts.size() / 4);
        for (int p = 0; p < n; ++p) {
            const engine::Vec4& r = pieces[static_cast<size_t>(p)].rect;
            const engine::Vec4& t = pieces[static_cast<size_t>(p)].uv;
            const float corners[4][4] = {{r.x, r.y, t.x, t.y},
                                         {r.z, r.y, t.z, t.y},
                                         {r.z, r.w, t.z, t.w},
                                         {r.x, r.w, t.x, t.w}};
            for (int c : {0, 1, 2, 0, 2, 3})
                mSliceVerts.insert(mSliceVerts.end(), corners[c], corners[c] + 4);
        }
        mSliceRanges[i].count = n * 6;
    }
}

void GlRenderer::drawCanvas(engine::Scene& scene) {
    scene.ui().buildDrawList(mUiList);
    if (mUiList.empty()) return;
    gatherSlices();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mUiProgram);
    glUniform1i(uUiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    const engine::Mat4 pixelToClip = ortho(mViewport);
    const engine::Mat4 canvasToScreen = engine::Canvas::canvasToScreenMatrix(mViewport);
    const float scale = engine::Canvas::scaleFor(mViewport);
    for (size_t i = 0; i < mUiList.size(); ++i) {
        const engine::UiDrawItem& item = mUiList[i];
        if (item.clip) {
            const engine::Vec4 lo =
                canvasToScreen * engine::Vec4(item.clipRect.x, item.clipRect.y, 0, 1);
            const engine::Vec4 hi =
                canvasToScreen * engine::Vec4(item.clipRect.z, item.clipRect.w, 0, 1);
            const int x0 = static_cast<int>(std::floor(std::min(lo.x, hi.x)));
            const int y0 = static_cast<int>(std::floor(std::min(lo.y, hi.y)));
            const int x1 = static_cast<int>(std::ceil(std::max(lo.x, hi.x)));
            const int y1 = static_cast<int>(std::ceil(std::max(lo.y, hi.y)));
            mUi.setClip({mDrawn.x + x0, mDrawn.y + y0, std::max(0, x1 - x0),
                         std::max(0, y1 - y0)});
        } else {
            mUi.setClip({});
        }
        const engine::Mat4 toScreen = canvasToScreen * item.canvasMatrix;
        if (item.kind == engine::UiDrawItem::Kind::Image) {
            const unsigned tex = item.sprite ? spriteTexture(*item.sprite).texture : mWhite;
            const SliceRange& slices = mSliceRanges[i];
            if (slices.count > 0) {
                // The pieces carry their own places in the sprite.
                mUi.triangles(pixelToClip * toScreen, tex,
                              &mSliceVerts[static_cast<size_t>(slices.first) * 4], slices.count,
                              item.color);
            } else {
                mUi.quad(pixelToClip * toScreen, tex, item.uvRect, item.color);
            }
        } else if (mText && (!item.text.empty() || item.caret != engine::UiDrawItem::Caret::None)) {
            // The box on screen; text is laid out upright in it (rotated labels are rare).
            const engine::Vec4 c = toScreen * engine::Vec4(0, 0, 0, 1);
            const float boxW = glm::length(engine::Vec3(toScreen[0]));
            const int px = std::clamp(static_cast<int>(std::lround(item.fontSize * scale)), 4, 256);
            static const TextCache::Run kNoText;
            const TextCache::Run& run = item.text.empty() ? kNoText : mText->layout(item.text, px);
            if (run.quads.empty() && item.caret == engine::UiDrawItem::Caret::None) continue;
            float left = c.x - run.width * 0.5f;
            if (item.align == engine::TextAlign::Left) left = c.x - boxW * 0.5f;
            if (item.align == engine::TextAlign::Right) left = c.x + boxW * 0.5f - run.width;
            const engine::Vec2 topLeft{std::round(left), std::round(c.y + run.height * 0.5f)};
            if (!run.quads.empty()) drawTextRun(pixelToClip, topLeft, 1.0f, item.text, px, item.color);
            if (item.caret != engine::UiDrawItem::Caret::None) {
                // A bar a little taller than the letters, just after the text (or before it).
                const float w = std::max(2.0f, std::round(px / 14.0f));
                const float h = std::round(px * 1.1f);
                const float x = item.caret == engine::UiDrawItem::Caret::End
                                    ? topLeft.x + run.width + w
                                    : topLeft.x - (run.quads.empty() ? 0.0f : w * 1.5f);
                engine::Mat4 m = glm::translate(engine::Mat4(1.0f),
                                                engine::Vec3(std::round(x), std::round(c.y), 0.0f));
                m = glm::scale(m, engine::Vec3(w, h, 1.0f));
                mUi.quad(pixelToClip * m, mWhite, engine::Vec4(0, 0, 1, 1), item.caretColor);
            }
        }
        ++mStats.uiItems;
    }
    mStats.drawCalls += mUi.flush();
}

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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL gives rows bottom-up; images are stored top-down.
    std::vector<std::uint8_t> out(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height - 1 - y) * row), row,
                    out.begin() + static_cast<long>(y * row));
    return out;
}

}  // namespace platform

#include "platform/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "platform/Font.h"
#include "platform/Gl.h"
#include "platform/TextCache.h"

// What is drawn over the world: the 3D labels facing the camera and the canvas, both through the
// 2D layer's batch.
namespace platform {

namespace {

engine::Mat4 ortho(engine::Vec2 size) {
    return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
}

// A place u0, v0, u1, v1 of a picture mapped into the picture's part of its texture.
engine::Vec4 within(const engine::Vec4& part, const engine::Vec4& uv) {
    const float w = part.z - part.x, h = part.w - part.y;
    return {part.x + uv.x * w, part.y + uv.y * h, part.x + uv.z * w, part.y + uv.w * h};
}

bool inUnitSquare(const engine::Vec4& uv) {
    return std::min({uv.x, uv.y, uv.z, uv.w}) >= 0.0f && std::max({uv.x, uv.y, uv.z, uv.w}) <= 1.0f;
}

}  // namespace

void GlRenderer::drawLabels(engine::Scene& scene, const engine::Mat4& view,
                            const engine::Mat4& viewProj, float fieldOfView) {
    scene.ui().buildLabelList(mLabelList);
    if (mLabelList.empty() || !mText) return;
    // Labels read on top of the world, like name tags: drawn with the canvas, before it.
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
}

unsigned GlRenderer::drawTextRun(const engine::Mat4& pixelToClip, engine::Vec2 topLeft,
                                 float scale, const std::string& text, int pixelSize,
                                 const engine::Color& color) {
    const TextCache::Run& run = mText->layout(text, pixelSize);
    for (const auto& q : run.quads) {
        const float w = q.w * scale, h = q.h * scale;
        const engine::Vec2 centre{topLeft.x + (q.x * scale) + w * 0.5f,
                                  topLeft.y - (q.y * scale) - h * 0.5f};
        engine::Mat4 m = glm::translate(engine::Mat4(1.0f), engine::Vec3(centre, 0.0f));
        m = glm::scale(m, engine::Vec3(w, h, 1.0f));
        mUi.quad(pixelToClip * m, q.texture, q.uv, color);
    }
    return run.quads.empty() ? 0u : run.quads.back().texture;
}

const GlRenderer::UiPicture* GlRenderer::uiPicture(const engine::Sprite& sprite) {
    const std::uint64_t key = spriteKey(sprite);
    auto it = mPictures.find(key);
    if (it != mPictures.end()) {
        const UiPicture& found = it->second;
        if (!found.page || mPages->use(found.page)) return found.texture ? &found : nullptr;
        mPictures.erase(it);  // its page was emptied: packed again
    }
    UiPicture pic;
    const size_t count = static_cast<size_t>(std::max(sprite.width, 0)) *
                         static_cast<size_t>(std::max(sprite.height, 0));
    if (count > 0 && sprite.pixels.size() >= count * 4) {
        pic.page = mPages->add(sprite.width, sprite.height, sprite.pixels.data());
        if (pic.page) {
            pic.texture = pic.page.texture;
            pic.part = pic.page.uv;
        } else {
            // Too big for a page (a background), or no room this frame: a texture of its own.
            pic.texture = spriteTexture(sprite).texture;
        }
    }
    const UiPicture& kept = mPictures.emplace(key, pic).first->second;
    return kept.texture ? &kept : nullptr;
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
    if (!mUiList.empty()) gatherCanvas();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(mUiProgram);
    glUniform1i(uUiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    mStats.drawCalls += mUi.flush();
    // What was drawn on a page this frame is safe from its emptying until now.
    mPages->endFrame();
}

void GlRenderer::gatherCanvas() {
    gatherSlices();
    const engine::Mat4 pixelToClip = ortho(mViewport);
    const engine::Mat4 canvasToScreen = engine::Canvas::canvasToScreenMatrix(mViewport);
    const float scale = engine::Canvas::scaleFor(mViewport);
    // Plain rectangles and carets take the white spot of the page drawn from last, so that
    // they join its run.
    unsigned lastPage = 0;
    auto white = [&]() -> unsigned {
        if (lastPage) return lastPage;
        const TexturePages::Place spot = mPages->white();
        return spot ? spot.texture : mWhite;
    };
    const engine::Vec4 whiteSpot = TexturePages::whiteSpot();
    for (size_t i = 0; i < mUiList.size(); ++i) {
        const engine::UiDrawItem& item = mUiList[i];
        if (item.clip) {
            // Whole pixels, as a scissor box would be, in device coordinates.
            const engine::Vec4 lo =
                canvasToScreen * engine::Vec4(item.clipRect.x, item.clipRect.y, 0, 1);
            const engine::Vec4 hi =
                canvasToScreen * engine::Vec4(item.clipRect.z, item.clipRect.w, 0, 1);
            const float x0 = std::floor(std::min(lo.x, hi.x)), y0 = std::floor(std::min(lo.y, hi.y));
            const float x1 = std::max(x0, std::ceil(std::max(lo.x, hi.x)));
            const float y1 = std::max(y0, std::ceil(std::max(lo.y, hi.y)));
            const engine::Vec2 ndc = 2.0f / mViewport;
            mUi.setClip({true, x0 * ndc.x - 1.0f, y0 * ndc.y - 1.0f, x1 * ndc.x - 1.0f,
                         y1 * ndc.y - 1.0f});
        } else {
            mUi.setClip({});
        }
        const engine::Mat4 toScreen = canvasToScreen * item.canvasMatrix;
        if (item.kind == engine::UiDrawItem::Kind::Image) {
            const UiPicture* pic = item.sprite ? uiPicture(*item.sprite) : nullptr;
            const SliceRange& slices = mSliceRanges[i];
            unsigned tex = 0;
            engine::Vec4 part{0, 0, 1, 1};
            if (!pic) {
                tex = white();
                part = whiteSpot;
            } else if (pic->page && !inUnitSquare(item.uvRect)) {
                // Beyond its edges a picture clamps, which only a texture of its own does.
                tex = spriteTexture(*item.sprite).texture;
            } else {
                tex = pic->texture;
                part = pic->part;
                if (pic->page) lastPage = tex;
            }
            if (slices.count > 0) {
                // The pieces carry their own places in the sprite, mapped into its part.
                float* v = &mSliceVerts[static_cast<size_t>(slices.first) * 4];
                for (int k = 0; k < slices.count; ++k) {
                    const engine::Vec4 uv = within(part, {v[4 * k + 2], v[4 * k + 3], 0, 0});
                    v[4 * k + 2] = uv.x;
                    v[4 * k + 3] = uv.y;
                }
                mUi.triangles(pixelToClip * toScreen, tex, v, slices.count, item.color);
            } else {
                mUi.quad(pixelToClip * toScreen, tex, within(part, item.uvRect), item.color);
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
            if (!run.quads.empty()) {
                const unsigned texture =
                    drawTextRun(pixelToClip, topLeft, 1.0f, item.text, px, item.color);
                if (mPages->isPage(texture)) lastPage = texture;
            }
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
                mUi.quad(pixelToClip * m, white(), whiteSpot, item.caretColor);
            }
        }
        ++mStats.uiItems;
    }
}

}  // namespace platform

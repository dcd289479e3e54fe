/*
 * Ties the pictures of the HUD and loading screen to fixed resource paths, so scene builders need
 * not spell them out. The picture functions all go through load, which looks the sprite up in the
 * given Resources and keeps no copy of the pointer. Pictures that stretch come back as a Sliced,
 * whose sprite and borders apply puts on an Image together. The only state shared between calls is
 * the list of paths already reported missing.
 */
#include "game/scene/HudArt.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace game::art {

const engine::Sprite* load(engine::Resources& resources, std::string_view path) {
    const engine::Sprite* sprite = resources.sprite(path);
    if (!sprite) {
        // Every scene asks again; one line per picture is enough to find what is missing.
        static std::mutex mutex;
        // Lives as long as the process and is keyed by path alone, so a second Resources with
        // another root stays silent about a path already reported.
        static std::set<std::string, std::less<>> reported;
        const std::lock_guard lock(mutex);
        // Testing and recording are one step under the lock, so two threads missing the same
        // picture at once still give one line.
        if (reported.emplace(path).second)
            engine::log("picture " + std::string(path) + ".png missing under " +
                        resources.root().string() + "; drawing a plain rectangle");
    }
    return sprite;
}

// Size, colour and raycast flag stay as the caller set them; a null sprite is copied too,
// replacing the one before.
void apply(engine::Image& image, const Sliced& picture) {
    image.sprite = picture.sprite;
    image.slice = picture.slice;
}

Sliced card(engine::Resources& resources) {
    // One value fills all four borders: on a 236 x 100 card they take 64 each way, leaving 172 x
    // 36 to stretch.
    return {load(resources, "UI/hud/card"), engine::Vec4(32.0f)};
}

Sliced pill(engine::Resources& resources) {
    return {load(resources, "UI/hud/pill"), engine::Vec4(32.0f)};
}

Sliced smallPill(engine::Resources& resources) {
    // Not the file pill uses, which is UI/hud/pill; the borders of 16 fit this smaller picture
    // only.
    return {load(resources, "UI/pill"), engine::Vec4(16.0f)};
}

Sliced focusRing(engine::Resources& resources) {
    return {load(resources, "UI/focus"), engine::Vec4(32.0f)};
}

const engine::Sprite* disc(engine::Resources& resources) {
    return load(resources, "UI/disc");
}

const engine::Sprite* glow(engine::Resources& resources) {
    return load(resources, "UI/glow");
}

const engine::Sprite* backdrop(engine::Resources& resources) {
    return load(resources, "UI/backdrop");
}

const engine::Sprite* clearBar(engine::Resources& resources) {
    return load(resources, "UI/hud/bar_clear");
}

const engine::Sprite* levelBar(engine::Resources& resources) {
    return load(resources, "UI/hud/bar_level");
}

const engine::Sprite* loadingBar(engine::Resources& resources) {
    return load(resources, "UI/hud/bar_loading");
}

const engine::Sprite* rankRow(engine::Resources& resources) {
    // Ranking rows draw this shape both as backing and as fill, so a replacement has to suit both.
    return load(resources, "UI/hud/rank_row");
}

const engine::Sprite* clockIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/clock");
}

const engine::Sprite* crownIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/crown");
}

const engine::Sprite* starIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/star");
}

const engine::Sprite* diamondIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/diamond");
}

const engine::Sprite* boltIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/bolt");
}

const engine::Sprite* videoIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/video");
}

const engine::Sprite* growIcon(engine::Resources& resources) {
    return load(resources, "UI/hud/grow");
}

const engine::Sprite* guideArrow(engine::Resources& resources) {
    return load(resources, "UI/hud/guide_arrow");
}

const engine::Sprite* plane(engine::Resources& resources) {
    return load(resources, "UI/hud/plane");
}

const engine::Sprite* holeLogo(engine::Resources& resources) {
    return load(resources, "UI/hud/hole_logo");
}

const engine::Sprite* rockerBase(engine::Resources& resources) {
    return load(resources, "UI/hud/rocker_base");
}

const engine::Sprite* rockerKnob(engine::Resources& resources) {
    return load(resources, "UI/hud/rocker_knob");
}

}  // namespace game::art

/*
 * Lays out a level's plants, tracks which still stand and submits them for drawing. plant()
 * measures all sections first, then fills one vector of records that the cells and draw lists
 * point into, so that vector must not reallocate afterwards. A draw list, its matrices and its
 * standing bits share one entry number per plant. fell() clears a bit and marks that list's runs
 * stale, and draw() finds the runs again only when it needs them.
 */
#include "game/match/PlantField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Rounding.h"
#include "game/data/Tools.h"

namespace game {

using engine::Vec3;

namespace {
struct DrawKind {
    Vec3 scale;
    Vec3 rotation;
    Vec3 offset;
};
// Indexed by draw kind, not plant kind: plant kinds 1, 3 and 4 use entries 0, 2 and 3, while kind
// 2 is split between entries 1 and 2.
const DrawKind kKindLooks[4] = {
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(57.85181f, 73.242f, 2.216772f) * 0.25f,
     {90.0f, 0.0f, 0.0f},
     Vec3(-0.05827f, 5.4f, -0.0387f) * 0.25f},
    {{0.2f, 1.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
    {Vec3(1.0f) * 0.5f, {0.0f, 0.0f, 0.0f}, Vec3(0.0f, 0.75f, 0.0f) * 0.5f},
};

// The gems' draw list: they turn in place.
constexpr size_t kSpinningKind = 3;

// A gem's matrix, turned by yaw degrees: trs(at, {0, yaw, 0}, scale) entry for entry (the same
// sine and cosine, the same rounding of the upright's 1), without its general matrix products.
// Thousands of gems turn every frame of a reward level.
engine::Mat4 spunGem(Vec3 at, float yaw, Vec3 scale) {
    const float a = yaw * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    engine::Mat4 m(0.0f);
    m[0][0] = c * scale.x;
    m[0][2] = -s * scale.x;
    m[1][1] = (c + (1.0f - c)) * scale.y;
    m[2][0] = s * scale.z;
    m[2][2] = c * scale.z;
    m[3] = engine::Vec4(at, 1.0f);
    return m;
}

float spacingOf(int kind) {
    return kind == 4 ? 2.0f : 0.5f;
}
}  // namespace

int PlantField::plant(int level, const std::vector<int>& kinds, const MapGrid& grid,
                      const std::vector<const engine::Mesh*>& meshes, Vec3 origin, Tools& tools) {
    const int n = static_cast<int>(kinds.size());
    // Clearing comes before the check, so a level with nothing to plant leaves an empty field and
    // not the previous one.
    clearPlants();
    if (n == 0 || !grid.hasCells()) {
        engine::log("level " + std::to_string(level) +
                    " has no plant kinds or no field; the field is empty");
        return 0;
    }
    // Five kinds give 3 columns and 2 rows; the last row then holds 2 sections, each half the map
    // wide instead of a third.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const int rows = (n + cols - 1) / cols;
    const float depth = grid.mapSize.z / static_cast<float>(rows);

    // Every list points into plants: size it once so that no pointer moves.
    struct Section {
        int kind, nx, nz;
        float x0, z0, s;
    };
    std::vector<Section> sections;
    size_t total = 0;
    for (int i = 0; i < rows; ++i) {
        const int inRow = i < rows - 1 ? cols : n - cols * (rows - 1);
        const float width = grid.mapSize.x / static_cast<float>(inRow);
        for (int j = 0; j < inRow; ++j) {
            const int kind = kinds[static_cast<size_t>(cols * i + j)];
            const float s = spacingOf(kind);
            const int nx = std::max(engine::floorToInt(width / s), 0);
            const int nz = std::max(engine::floorToInt(depth / s), 0);
            // Centres the plants in their section. A width of 10.2 at spacing 0.5 fits 20 plants
            // spanning 10, which leaves 0.1 on each side, so the first stands 0.1 + 0.25 = 0.35
            // from the section's left edge.
            const float x0 = grid.mapLeft + width * static_cast<float>(j) + width / 2.0f -
                             s * static_cast<float>(nx) / 2.0f + s / 2.0f;
            const float z0 = grid.mapBehind + depth * static_cast<float>(i) + depth / 2.0f -
                             s * static_cast<float>(nz) / 2.0f + s / 2.0f;
            sections.push_back({kind, nx, nz, x0, z0, s});
            // Sections of an unknown kind are counted too although they are skipped later, so the
            // reserve may be too large but not too small.
            total += static_cast<size_t>(nx) * static_cast<size_t>(nz);
        }
    }
    plants.reserve(total);
    std::vector<std::uint32_t> cellOf;
    cellOf.reserve(total);

    // Every plant of a kind is one shape turned by a whole number of degrees: each turn's shape
    // is made once and moved to its plants (the bits a fresh trs would give, sines and all).
    constexpr int kTurns = 361;
    std::vector<engine::Mat4> shapes;
    // One slot per draw kind and whole degree. Yaw runs from 0 to 360, hence 361 turns, so 360
    // does not spill into the next kind: draw kind 2 at 90 degrees is slot 2 × 361 + 90 = 812.
    std::vector<bool> shaped(4 * kTurns, false);
    shapes.resize(4 * kTurns);
    int planted = 0;
    for (const Section& sec : sections) {
        if (sec.kind < 1 || sec.kind > 4) {
            engine::log("level " + std::to_string(level) + ": unknown plant kind " +
                        std::to_string(sec.kind) + "; its section stays empty");
            continue;
        }
        // The largest shift in hundredths of a unit, just under half the spacing: 24 at spacing
        // 0.5 and 99 at spacing 2. Neighbours in a row thus stay at least about 0.02 apart.
        const int jitter = engine::floorToInt(sec.s * 100.0f * 0.5f - 1.0f);
        const engine::Mesh* kindMesh = static_cast<size_t>(sec.kind - 1) < meshes.size()
                                           ? meshes[static_cast<size_t>(sec.kind - 1)]
                                           : nullptr;
        const Vec3 size = kindMesh ? kindMesh->localBounds.size : Vec3(0.0f);
        for (int k = 0; k < sec.nx; ++k) {
            for (int l = 0; l < sec.nz; ++l) {
                // The random draws follow a fixed order: x shift, z shift, the look for kind 2,
                // then yaw. Reordering or adding one changes the field that a given random state
                // produces.
                const int jx = tools.random(-jitter, jitter);
                const int jz = tools.random(-jitter, jitter);
                const float x =
                    sec.x0 + sec.s * static_cast<float>(k) + static_cast<float>(jx) / 100.0f;
                const float z =
                    sec.z0 + sec.s * static_cast<float>(l) + static_cast<float>(jz) / 100.0f;
                int drawKind = sec.kind - 1;
                if (sec.kind == 2) drawKind = tools.random(0, 100) <= 95 ? 2 : 1;
                const int yaw = tools.random(0, 360);
                const DrawKind& dk = kKindLooks[drawKind];
                LevelBuild& p = plants.emplace_back();
                p.id = sec.kind;
                // True while the plant stands; fell() clears it and uses it to ignore a second
                // fall.
                p.isExit = true;
                p.rotation = dk.rotation + Vec3(0.0f, static_cast<float>(yaw), 0.0f);
                p.scale = dk.scale;
                p.size = size;
                p.position = Vec3(x, 0.0f, z) + dk.offset;
                // The cell is taken from the ground point without the look's offset. Clamping
                // keeps a point that rounds onto the far edge in the last cell, so the index stays
                // within the range cells.build() counts over.
                const int ci = std::clamp(grid.column(x), 0, grid.gridL - 1);
                const int cj = std::clamp(grid.row(z), 0, grid.gridW - 1);
                cellOf.push_back(static_cast<std::uint32_t>(static_cast<size_t>(ci) *
                                                                static_cast<size_t>(grid.gridW) +
                                                            static_cast<size_t>(cj)));
                drawLists[static_cast<size_t>(drawKind)].push_back(&p);
                const auto shape = static_cast<size_t>(drawKind * kTurns + yaw);
                if (!shaped[shape]) {
                    shapes[shape] = engine::trs(Vec3(0.0f), p.rotation, p.scale);
                    shaped[shape] = true;
                }
                // Pushed together with the draw list's pointer, so both have the same entry
                // number.
                mMatrices[static_cast<size_t>(drawKind)].push_back(
                    engine::trsMoved(shapes[shape], origin + p.position));
                ++planted;
            }
        }
    }
    // Needs exactly one cellOf value per plant, which holds because a skipped section adds
    // neither.
    cells.build(grid.gridL, grid.gridW, plants, cellOf);
    // The side index: every entry stands.
    mDrawKind.assign(plants.size(), 0);
    mDrawEntry.assign(plants.size(), 0);
    std::vector<const LevelBuild*> drawingOrder;
    drawingOrder.reserve(plants.size());
    for (size_t k = 0; k < drawLists.size(); ++k) {
        const auto& list = drawLists[k];
        // Rounds up to whole 64-bit words: 130 entries take 3. The unused bits of the last word
        // stay 0, which findRuns() relies on to close a run.
        mStanding[k].assign((list.size() + 63) / 64, 0);
        mRunsStale[k] = true;
        for (size_t e = 0; e < list.size(); ++e) {
            const auto index = static_cast<size_t>(list[e] - plants.data());
            mDrawKind[index] = static_cast<std::uint8_t>(k);
            mDrawEntry[index] = e;
            drawingOrder.push_back(list[e]);
            mStanding[k][e / 64] |= std::uint64_t{1} << (e % 64);
        }
    }
    mGuide.reset(plants, drawingOrder);
    mPatches.reset(plants, drawingOrder);
    return planted;
}

void PlantField::fell(LevelBuild& plant) {
    const auto index = static_cast<size_t>(&plant - plants.data());
    if (index >= plants.size() || !plant.isExit) return;
    plant.isExit = false;
    const size_t entry = mDrawEntry[index];
    // Entry 70 is bit 6 of word 1. The list and its matrices are left as they are, so the other
    // plants keep their entry numbers.
    mStanding[mDrawKind[index]][entry / 64] &= ~(std::uint64_t{1} << (entry % 64));
    mRunsStale[mDrawKind[index]] = true;
    cells.fell(index);
    mGuide.fell(plant);
    mPatches.fell(plant);
}

const engine::Mat4& PlantField::matrixOf(const LevelBuild& plant) const {
    const auto index = static_cast<size_t>(&plant - plants.data());
    // The checked at() throws for an index beyond the planted ones before the unchecked lookups
    // are reached.
    return mMatrices[mDrawKind.at(index)][mDrawEntry[index]];
}

void PlantField::draw(engine::Graphics& graphics, const std::vector<const engine::Mesh*>& meshes,
                      const std::vector<const engine::Material*>& materials, Vec3 origin,
                      float spin) {
    for (size_t k = 0; k < drawLists.size(); ++k) {
        const auto& list = drawLists[k];
        if (list.empty()) continue;
        const engine::Mesh* mesh = k < meshes.size() ? meshes[k] : nullptr;
        const engine::Material* mat = k < materials.size() ? materials[k] : nullptr;
        const auto& standing = mStanding[k];
        std::vector<engine::Mat4>& matrices = mMatrices[k];
        if (k == kSpinningKind) {
            for (size_t w = 0; w < standing.size(); ++w) {
                // Clearing the lowest set bit each time visits standing entries only: for 1010
                // that is bit 1, then bit 3.
                for (std::uint64_t bits = standing[w]; bits != 0; bits &= bits - 1) {
                    const size_t e = w * 64 + static_cast<size_t>(std::countr_zero(bits));
                    LevelBuild* p = list[e];
                    p->rotation.y += spin;
                    // Only the gems' matrices are rebuilt here, so they follow the origin passed
                    // in; the other kinds keep the one given to plant().
                    matrices[e] = spunGem(origin + p->position, p->rotation.y, p->scale);
                }
            }
        }
        // Tested after the turning, so the gems' yaw advances even in a frame that cannot draw
        // them.
        if (!mesh || !mat) continue;  // a missing mesh or material draws nothing
        if (mRunsStale[k]) findRuns(k);
        const engine::Mat4* base = matrices.data();
        for (const Run& run : mRuns[k])
            graphics.drawInstances(mesh, mat, {base + run.first, run.count});
    }
}

void PlantField::findRuns(size_t k) {
    // The runs of standing entries, a word of bits at a time.
    const auto& standing = mStanding[k];
    std::vector<Run>& runs = mRuns[k];
    runs.clear();
    mRunsStale[k] = false;
    size_t runStart = 0;
    bool inRun = false;
    for (size_t w = 0; w < standing.size(); ++w) {
        const std::uint64_t word = standing[w];
        int bit = 0;
        while (bit < 64) {
            // The shift brings the current bit to the lowest place and fills zeros from the top. A
            // word with bits 1 to 3 and 5 to 6 set yields the runs {1, 3} and {5, 2}, counted from
            // the word's start.
            const std::uint64_t rest = word >> bit;
            if (inRun) {
                bit += std::countr_one(rest);
                if (bit >= 64) break;  // the run goes on into the next word
                const size_t end = w * 64 + static_cast<size_t>(bit);
                runs.push_back({runStart, end - runStart});
                inRun = false;
            } else {
                if (rest == 0) break;
                bit += std::countr_zero(rest);
                runStart = w * 64 + static_cast<size_t>(bit);
                inRun = true;
            }
        }
    }
    // A run is still open here only if the last word is set up to bit 63, that is, when the list's
    // length is a multiple of 64; otherwise an unused zero bit has already closed it.
    if (inRun) runs.push_back({runStart, drawLists[k].size() - runStart});
}

// The records go last, after everything that points into them or is indexed by them.
void PlantField::clearPlants() {
    cells.clear();
    for (auto& list : drawLists)
        list.clear();
    for (auto& bits : mStanding)
        bits.clear();
    for (auto& matrices : mMatrices)
        matrices.clear();
    for (auto& runs : mRuns)
        runs.clear();
    mRunsStale.fill(false);
    mDrawKind.clear();
    mDrawEntry.clear();
    mGuide.clear();
    mPatches.clear();
    plants.clear();
}

}  // namespace game

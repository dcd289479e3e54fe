// The roster, its ranking and the per-frame hole pass of the match controller: motion, map
// edges, swallowing, the hero's camera, revivals and the bots' decisions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Build.h"
#include "game/actors/Hole.h"
#include "game/actors/HoleLabels.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/match/LogicTurn.h"

namespace game {

using engine::Vec3;

namespace {
// Keeps the roster of holes and plays them frame by frame. Each frame updateHolePos goes from the
// last index down to the first, so the hero, made first, moves after the bots and can use what
// they noted about it. An active hole moves, swallows, is compared with the holes before it and
// picks a direction, passing its findings along in a Turn; an inactive one only counts down to
// revival. The ranking is refreshed at the end. When the hero is swallowed or the mass runs out,
// the match ends inside the pass and the roster is emptied.
Vec3 positionOf(const engine::Component& c) {
    return c.transform().localPosition;
}

// Half the diagonal of the box's footprint, the radius used for a hole: a box 6 wide and 8 deep
// gives 5. The height plays no part.
float reach(const Vec3& box) {
    const float hx = box.x / 2.0f, hz = box.z / 2.0f;
    return std::sqrt(hx * hx + hz * hz);
}

// The hero's score for a building of mass m: doubled by the score buff, plus the score
// upgrade. Summed in 64 bits: a map's mass may be anything an int holds.
int heroSwallowScore(int m, bool scoreBuff, int scoreLevel) {
    // Mass 50 with the buff and a level that clamps to 3 gives 50 * 2 + 3 = 103. The clamp to the
    // int range comes before the cast, which could otherwise change the value.
    const std::int64_t score =
        std::int64_t{m} * (scoreBuff ? 2 : 1) + clampUpgradeLevel(scoreLevel);
    return static_cast<int>(std::clamp<std::int64_t>(score, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

std::vector<Hole*> Logic::rankedHoles() const {
    // Sorts a copy: the roster order itself decides whose turn comes when and which revival point
    // a hole gets.
    std::vector<Hole*> sorted = holes;
    // Stable, so equal totals keep the roster order (the hero first among equals).
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Hole* a, const Hole* b) { return a->getAllExp() > b->getAllExp(); });
    return sorted;
}

void Logic::initHoles() {
    const int n = mRules.holes;

    // Every slot starts with skin 1; the hero's slot and those from 5 up are then overwritten, so
    // bots 1 to 4 always wear skin 1. The rules must give at least one hole, since slot 0 is
    // written unconditionally.
    std::vector<int> skins(static_cast<size_t>(n), 1);
    skins[0] = mGameData->getSelectSkinId();
    std::vector<int> pool;
    for (int s = 1; s <= GameConfig::kSkinCount; ++s) {
        if (s != skins[0]) pool.push_back(s);
    }
    // Each drawn skin leaves the pool, so these bots differ from one another and from the hero.
    // The draw is used directly as an index, so random must leave out its upper bound, and the
    // pool must hold at least n - 5 skins.
    for (int k = 5; k < n; ++k) {
        const int at = mTools->random(0, static_cast<int>(pool.size()));
        skins[static_cast<size_t>(k)] = pool[static_cast<size_t>(at)];
        pool.erase(pool.begin() + at);
    }
    std::vector<int> variants;
    for (int v = 1; v <= GameConfig::kSkinOneVariants; ++v)
        variants.push_back(v);

    // A reference, so the shuffle reorders the config's own table and the next match starts from
    // that order. Bots then take entries 1 to n - 1, which are distinct table slots.
    auto& table = mGameConfig->getPlayerNames();
    for (int i = 0; i < GameConfig::kPlayerNameCount; ++i) {
        std::swap(table[static_cast<size_t>(i)],
                  table[static_cast<size_t>(mTools->random(0, GameConfig::kPlayerNameCount))]);
    }
    std::vector<std::string> names(static_cast<size_t>(n));
    names[0] = mGameData->getUserName();
    for (int k = 1; k < n; ++k)
        names[static_cast<size_t>(k)] = table[static_cast<size_t>(k)];

    for (int id = 0; id < n; ++id) {
        engine::GameObject* o = scene().instantiate(holeTemplate, &gameObject());
        Hole* hole = o ? o->getComponent<Hole>() : nullptr;
        // A hole that could not be made leaves a gap in the ids, so from here on a roster index
        // and an id need not agree.
        if (!hole) {
            scene().destroy(o);
            continue;
        }
        const float x = static_cast<float>(mTools->random(-10, 10));
        const float z = static_cast<float>(mTools->random(-10, 10));
        o->transform().localPosition = {x, 0.01f, z};
        hole->init(id, names[static_cast<size_t>(id)]);
        const int skin = skins[static_cast<size_t>(id)];
        int variant = 0;
        if (skin == 1) {
            if (id == 0) {
                variant = mGameData->getSelectSkinIndex();
            } else {
                // Bots with skin 1 draw their variants without repeats. The hero's own variant is
                // not taken out of the list, so one bot may match it.
                const int at = mTools->random(0, static_cast<int>(variants.size()));
                variant = variants[static_cast<size_t>(at)];
                variants.erase(variants.begin() + at);
            }
        }
        hole->setSkin(skin, variant);
        holes.push_back(hole);
        if (id != 0 && gameUI)
            gameUI->addPlayerGuide(skin, variant, names[static_cast<size_t>(id)]);
    }
    if (gameUI && !holes.empty()) gameUI->setHero(holes.front());
    // Made after the holes, so that it moves their names once they have placed them.
    mHoleLabels = scene().createObject("HoleLabels", &gameObject());
    // The labels keep a pointer to the roster itself, not a copy, so clearHoles has to destroy
    // them before the holes.
    mHoleLabels->addComponent<HoleLabels>().holes = &holes;
}

void Logic::refreshRank() {
    const std::vector<Hole*> sorted = rankedHoles();
    // Slots 0 to 2 hold the three leaders and slot 3 the hero, who may appear twice. With fewer
    // than three holes the spare slots stay zero and unnamed.
    std::vector<int> scores(4, 0);
    std::vector<std::string> names(4);
    int userRank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        Hole* h = sorted[i];
        h->setCrownVisible(i == 0);
        if (i <= 2) {
            scores[i] = h->getAllExp();
            names[i] = h->getName();
        }
        if (h->getId() == 0) {
            scores[3] = h->getAllExp();
            names[3] = h->getName();
            userRank = static_cast<int>(i) + 1;
        }
    }
    // The crowns are already set by now, so they stay right without a HUD.
    if (!gameUI) return;
    gameUI->setPlayer(scores, names, userRank);
    if (mMode == GameMode::Classic) gameUI->setRank(userRank, static_cast<int>(sorted.size()));
}

void Logic::clearHoles() {
    // The HUD and the labels point at holes, so both let go before any hole is destroyed.
    if (gameUI) gameUI->setHero(nullptr);
    if (mHoleLabels) scene().destroy(mHoleLabels);
    mHoleLabels = nullptr;
    for (auto it = holes.rbegin(); it != holes.rend(); ++it)
        scene().destroy(&(*it)->gameObject());
    holes.clear();
}

float Logic::heroSpeed(const Hole& h) const {
    if (h.getId() != 0) return h.getSpeed();
    // The advertised speed replaces everything else: neither the buff nor the upgrade is added to
    // it.
    if (mClock.isMaxSpeed) return mGameConfig->getVideoAdSpeed();
    float speed = h.getSpeed();
    if (mClock.isSpeedBuff) speed *= 1.2f;
    // The upgrade is added after the buff and not multiplied by it: speed 5 with the buff and
    // level 3 gives 5 * 1.2 + 0.6 = 6.6.
    return speed + 0.2f * static_cast<float>(clampUpgradeLevel(mGameData->getSpeedLevel()));
}

void Logic::updateHolePos() {
    mHeroThreats.clear();
    mHeroPrey.clear();
    // The views are a snapshot of the runners shared by all holes of this frame, so each hole can
    // pass over far runners without fetching them. With a single hole, or in level mode, they are
    // dropped.
    if (mMode != GameMode::Level && holes.size() > 1) {
        mCity.viewRunners();
    } else {
        mCity.dropRunnerViews();
    }
    // Going down while compareHoles looks only at lower indices means each pair of holes is met at
    // most once a frame.
    for (int index = static_cast<int>(holes.size()) - 1; index >= 0; --index) {
        Hole& h = *holes[static_cast<size_t>(index)];
        if (!h.isActive()) {
            shortTurn(index);
            continue;
        }
        Turn turn;
        if (!fullTurn(index, turn)) {
            // Ending the match destroys the holes and empties the roster, so neither the loop nor
            // any reference to a hole may be used afterwards. The ranking refreshed next is that
            // of an empty roster.
            onGameOver();
            refreshRank();
            return;
        }
    }
    refreshRank();
}

// An active hole's whole turn: it moves within the map, swallows what fits, meets the other
// holes, grows, and (the hero) takes boxes; false when the match ended in it.
bool Logic::fullTurn(int index, Turn& turn) {
    Hole& h = *holes[static_cast<size_t>(index)];
    const bool hero = h.getId() == 0;
    const float dt = scene().time().deltaTime;

    // Step and map edges.
    Vec3 p = positionOf(h) + h.getDir() * heroSpeed(h) * dt;
    const Vec3 box = h.getBoxSize();
    const float hx = box.x / 2.0f, hz = box.z / 2.0f;
    // The map is centred on zero, so the right and front limits mirror the left and back ones.
    // With mapLeft -50 and a box 4 wide, x stays within -48 and 48, which keeps the whole box on
    // the map.
    const float loX = mGrid.mapLeft + hx, hiX = -mGrid.mapLeft - hx, loZ = mGrid.mapBehind + hz,
                hiZ = -mGrid.mapBehind - hz;
    bool belowX = false, aboveX = false, belowZ = false, aboveZ = false;
    if (p.x < loX) {
        p.x = loX;
        belowX = true;
    }
    if (p.x > hiX) {
        p.x = hiX;
        aboveX = true;
    }
    if (p.z < loZ) {
        p.z = loZ;
        belowZ = true;
    }
    if (p.z > hiZ) {
        p.z = hiZ;
        aboveZ = true;
    }
    // One edge is reported even in a corner, and the z edges win: past the front and the left at
    // once gives 2. Any value but 0 makes decide choose a new direction at once.
    turn.edge = aboveZ ? 2 : belowZ ? 4 : aboveX ? 3 : belowX ? 1 : 0;
    // Written before any swallowing, because holes whose turn comes later this frame measure their
    // distance to this position.
    h.transform().localPosition = p;
    turn.pos = p;
    turn.r = std::sqrt(hx * hx + hz * hz);

    if (mRules.plantField) {
        swallowPlants(h, turn);
    } else {
        swallowBuildings(h, turn);
    }

    // The comparison runs first, so meetings between holes are still settled in the turn that
    // takes the last of the mass.
    if (!compareHoles(index, turn) || mRemineMass < 1) return false;

    if (!hero) {
        decide(h, turn);
        updateGuide(h);
    } else {
        if (mAutopilot) {
            // At index 0 the hero has nobody before it to compare with, so what it knows of other
            // holes comes from the notes the bots left during their turns.
            turn.threat.insert(turn.threat.end(), mHeroThreats.begin(), mHeroThreats.end());
            turn.prey.insert(turn.prey.end(), mHeroPrey.begin(), mHeroPrey.end());
            // As a player would, it follows the plant arrow while no plant is in sight, and the
            // beacons over the last plants, while no bigger hole came near.
            if (mPilotAim != Vec3(0.0f) && turn.threat.empty()) {
                h.setDir(mPilotAim);
            } else {
                decide(h, turn);
            }
        }
        followHero(h);
        takeBoxes(h, turn);
    }
    return true;
}

void Logic::swallowBuildings(Hole& h, Turn& turn) {
    const bool hero = h.getId() == 0;
    const float x = turn.pos.x, z = turn.pos.z, r = turn.r;
    // Radius and level are taken once, so growth from one building does not widen the reach for
    // the next within the same turn.
    const int level = h.getLevel();
    const Vec3 camera = mainCamera ? mainCamera->transform().localPosition : Vec3(0.0f);
    // Runners first, then the cells in reach column by column; a building's own tests do not
    // change any list, so they are walked in place.
    // A bot far from an opaque building can neither swallow it nor list it as near, and it never
    // fades one: skip those without touching their footprint.
    const float farLimit = r + mCity.maxReach + 10.0f;
    const float farLimit2 = farLimit * farLimit;
    auto judge = [&](Build* b) {
        if (!b->isExist()) return;
        const Vec3 bp = positionOf(*b);
        if (!hero) {
            const float fx = x - bp.x, fz = z - bp.z;
            // A faded building is still judged for a bot, since a bot large enough to swallow it
            // makes it opaque again.
            if (fx * fx + fz * fz > farLimit2 && b->getOpacity() == 1.0f) return;
        }
        const Vec3 bs = b->getBoxSize();
        const float hbx = bs.x / 2.0f, hbz = bs.z / 2.0f;
        const float rb = std::sqrt(hbx * hbx + hbz * hbz);
        const float dx = x - bp.x, dz = z - bp.z;
        const float d2 = dx * dx + dz * dz;
        // Size is tested before distance. Rounding gives a little leeway: radius 4.8 against 5.1
        // differs by -0.3, which rounds to 0 and passes.
        if (engine::roundToInt(r - rb) >= 0) {
            // With r 5 and rb 3 the centres may be about 4 apart, as 25 - 9 - 16 = 0. The larger
            // the building, the closer the hole must be centred on it.
            if (engine::roundToInt(r * r - rb * rb - d2) >= 0) {
                b->beSwallow(mMode == GameMode::Classic);
                const int m = b->getMass();
                // Match progress counts the plain mass whichever hole took it; the buff and the
                // upgrade raise only the hero's experience.
                mCurMass += m;
                mRemineMass -= m;
                ++mBuildingsSwallowed;
                int exp = m;
                if (hero) exp = heroSwallowScore(m, mClock.isScoreBuff, mGameData->getScoreLevel());
                h.addExp(exp);
                if (hero && gameUI) gameUI->heroSwallowed(m);
                b->setEnabled(true);
                if (hero && mMode == GameMode::Clear && gameUI && mAllMass > 0) {
                    gameUI->setScore(static_cast<float>(mCurMass) / static_cast<float>(mAllMass));
                }
            } else if (std::sqrt(d2) < r + rb + 10.0f) {
                turn.nearBuilds.push_back(b);
            }
            b->setOpacity(1.0f, shader1);
        } else if (hero) {
            // The radius is stretched by the level: three times at level 1, one and a half times
            // at level 4. The level must not be 0, as it is the divisor.
            const float r2 = r * static_cast<float>(level + 2) / static_cast<float>(level);
            if (engine::roundToInt(r2 - rb) < 0) {
                // Only buildings too wide even for the stretched radius fade, and only while their
                // footprint crosses the line from the hero to the camera.
                const bool hides = mTools->isLineIntersectRect(x, z, camera.x, camera.z, bp.x - hbx,
                                                               bp.z + hbz, bp.x + hbx, bp.z - hbz);
                if (hides) {
                    b->setOpacity(0.2f, shader2);
                } else {
                    b->setOpacity(1.0f, shader1);
                }
            } else {
                // A shake marks a building that the stretched radius would already swallow from
                // here, though the present one cannot.
                if (engine::roundToInt(r2 * r2 - rb * rb - d2) >= 0) b->shake();
                b->setOpacity(1.0f, shader1);
            }
        }
    };
    // The same tests judge() starts with, from the runners' views: a runner it would pass over
    // is not fetched at all.
    for (size_t k = 0; k < mCity.runners.size(); ++k) {
        if (!mCity.runnerViewsTaken) {
            judge(mCity.runners[k]);
            continue;
        }
        const CityGrid::RunnerView& v = mCity.runnerViews[k];
        if (!v.exists) continue;
        if (!hero) {
            const float fx = x - v.x, fz = z - v.z;
            if (fx * fx + fz * fz > farLimit2 && v.opaque) continue;
        }
        judge(mCity.runners[k]);
        // Judging may have swallowed the runner or changed its opacity, and the next hole in this
        // frame decides from the view, so it is brought up to date.
        mCity.refreshRunner(k);
    }
    const MapGrid::Span span = mGrid.around(x, z, r);
    for (int i = span.i0; i <= span.i1; ++i) {
        for (int j = span.j0; j <= span.j1; ++j) {
            for (Build* b : mCity.statics.at(i, j))
                judge(b);
        }
    }
}

// The hole against those before it in the roster: of two that lie one inside the other the
// higher level swallows the lower, and those near enough are noted as prey or threat; false
// when the hero was swallowed.
bool Logic::compareHoles(int index, Turn& turn) {
    Hole& h = *holes[static_cast<size_t>(index)];
    for (int k = index - 1; k >= 0; --k) {
        Hole& o = *holes[static_cast<size_t>(k)];
        if (!o.isActive()) continue;
        const float ro = reach(o.getBoxSize());
        const float dist = glm::length(turn.pos - positionOf(o));
        const int lh = h.getLevel(), lo = o.getLevel();
        // The centres are no further apart than the radii differ, so one circle lies inside the
        // other: radii 5 and 3 need a distance of 2 or less. Equal levels leave both holes alone.
        if (dist <= std::abs(turn.r - ro)) {
            if (lh > lo) {
                int g = o.beSwallow();
                // In level mode the winner takes the loser's whole total instead of the amount
                // beSwallow returns; the call is made in every mode.
                if (mMode == GameMode::Level) g = o.getAllExp();
                h.addExp(g);
                if (o.getId() == 0) return false;
                if (h.getId() == 0 && gameUI) gameUI->swallowHole(o.getId(), g);
            }
            if (lh < lo) {
                int g = h.beSwallow();
                if (mMode == GameMode::Level) g = h.getAllExp();
                o.addExp(g);
                if (h.getId() == 0) return false;
                if (o.getId() == 0 && gameUI) gameUI->swallowHole(h.getId(), g);
            }
        } else if (dist < turn.r + ro + 10.0f) {
            // A bot notices a neighbour in about half the frames: 5 to 9 out of the draws 0 to 9.
            if (mTools->random(0, 10) >= 5) {
                if (lh > lo) turn.prey.push_back(&o);
                if (lh < lo) turn.threat.push_back(&o);
                // The autopilot hero learns of the bots that noticed it.
                if (mAutopilot && o.getId() == 0) {
                    // Seen from the hero the roles swap: a bot that outranks it is a threat, a
                    // lower one is prey.
                    if (lh > lo) mHeroThreats.push_back(&h);
                    if (lh < lo) mHeroPrey.push_back(&h);
                }
            }
        }
    }
    return true;
}

void Logic::decide(Hole& h, const Turn& turn) {
    // A chosen direction is kept until its time runs out; only touching a map edge cuts it short.
    if (turn.edge == 0 && h.getAltDirTime() > 0.0f) {
        h.setAltDirTime(h.getAltDirTime() - scene().time().deltaTime);
        return;
    }
    Vec3 dir(0.0f);
    const Vec3 p = turn.pos;
    // Fleeing comes before hunting, hunting before buildings, and a random heading is the last
    // resort. Within a group the target is drawn at random, not by distance.
    if (!turn.threat.empty()) {
        const Hole* o = turn.threat[static_cast<size_t>(
            mTools->random(0, static_cast<int>(turn.threat.size())))];
        const Vec3 op = positionOf(*o);
        // Two holes on the same spot have no direction between them; the result is then zero, not
        // a division by zero.
        dir = engine::normalizedOrZero({p.x - op.x, 0.0f, p.z - op.z});
    } else if (!turn.prey.empty()) {
        const Hole* o =
            turn.prey[static_cast<size_t>(mTools->random(0, static_cast<int>(turn.prey.size())))];
        const Vec3 op = positionOf(*o);
        dir = engine::normalizedOrZero({op.x - p.x, 0.0f, op.z - p.z});
    } else if (!turn.nearBuilds.empty()) {
        const Build* b = turn.nearBuilds[static_cast<size_t>(
            mTools->random(0, static_cast<int>(turn.nearBuilds.size())))];
        const Vec3 bp = positionOf(*b);
        dir = engine::normalizedOrZero({bp.x - p.x, 0.0f, bp.z - p.z});
    } else {
        const int theta = turn.edge != 0 ? mTools->random(90 * turn.edge, 90 * turn.edge + 180)
                                         : mTools->random(0, 360);
        const float a = static_cast<float>(theta) * engine::kPi / 180.0f;
        dir = {std::sin(a), 0.0f, std::cos(a)};
    }
    h.setDir(dir);
    h.setAltDirTime(2.0f);
}

void Logic::updateGuide(Hole& h) {
    if (!gameUI || !mainCamera || holes.empty()) return;
    const Vec3 screen = mainCamera->worldToScreenPoint(h.transform().worldPosition());
    if (offScreen(screen, scene().screenSize())) {
        // The arrow's heading is measured from the first hole in the roster, and is shown only
        // while the bot is off screen.
        const Vec3 d = positionOf(h) - positionOf(*holes[0]);
        gameUI->setPlayerGuide(h.getId(), engine::heading(d), true);
    } else {
        gameUI->setPlayerGuide(h.getId(), 0.0f, false);
    }
}

void Logic::shortTurn(int index) {
    Hole& h = *holes[static_cast<size_t>(index)];
    if (mMode == GameMode::Classic && !h.isStartRevive()) {
        h.setReveiveTime(h.getReveiveTime() - scene().time().deltaTime);
        // Without revival points a swallowed hole stays gone.
        const auto& revives = mCity.revives;
        if (h.getReveiveTime() <= 0.0f && !revives.empty()) {
            // Points are shared out by roster index and wrap round: with 3 points, index 7 gets
            // point 1. A hole therefore returns to the same point each time.
            const Vec3 v = revives[static_cast<size_t>(index) % revives.size()];
            h.transform().localPosition = {v.x, 0.01f, v.z};
            h.revive();
        }
    }
    if (h.getId() != 0 && gameUI) gameUI->setPlayerGuide(h.getId(), 0.0f, false);
}

void Logic::followHero(Hole& hero) {
    if (!mainCamera) return;
    auto& cam = mainCamera->transform();
    const Vec3 p = positionOf(hero);
    cam.localEulerAngles = mRules.cameraAngles;
    // The offset depends on the hero's level, and this runs after swallowing, so a level gained
    // this turn already counts.
    cam.localPosition = p + cameraOffset(mRules, hero.getLevel());
}

}  // namespace game

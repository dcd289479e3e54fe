// Boxes on the map, the buffs they give, the advert rewards and the hero's steering.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Scene.h"
#include "game/actors/Box.h"
#include "game/actors/Hole.h"
#include "game/data/Texts.h"
#include "game/data/Tools.h"
#include "game/hud/GameUI.h"
#include "game/match/Logic.h"
#include "game/match/LogicTurn.h"

namespace game {

using engine::Vec3;

// Steering reaches the hero through holes[0], so a call before any hole exists does nothing.
void Logic::setHeroDir(Vec3 dir) {
    if (holes.empty()) return;
    // A zero direction skips the turn: atan2(0, 0) is 0, so it would come out as a heading of 37
    // degrees and a released stick would steer the hero. Any other direction keeps only its
    // heading, with x and z becoming a unit vector: (0, 0, 1) turns into about (0.60, 0, 0.80).
    if (mMode == GameMode::Level && (dir.x != 0.0f || dir.y != 0.0f || dir.z != 0.0f)) {
        // The level camera looks along a heading of 37 degrees: turn the steering with it.
        const float theta = std::atan2(dir.x, dir.z) + 37.0f * engine::kDeg2Rad;
        dir = {std::sin(theta), dir.y, std::cos(theta)};
    }
    holes[0]->setDir(dir);
}

void Logic::onAddSpeed() {
    mClock.isMaxSpeed = true;
}

void Logic::onMax() {
    if (holes.empty()) return;
    holes[0]->setLevel(mIsRewardLevel ? 9 : 20);
}

void Logic::addBox(int type) {
    engine::GameObject* o = scene().instantiate(boxTemplate, &gameObject());
    Box* box = o ? o->getComponent<Box>() : nullptr;
    if (!box) {
        engine::log("box template missing or without a Box component; no box dropped");
        scene().destroy(o);
        return;
    }
    // The box lands on one of two strips crossing at the centre: one coordinate within 10 units of
    // it, the other within half the shorter side. On a 100 by 80 map h is 40, and b decides
    // whether x or z gets the long range.
    const int a = engine::floorToInt(std::min(mGrid.mapSize.x, mGrid.mapSize.z));
    const int h = a / 2;
    const int b = mTools->random(0, 2);
    const int c = mTools->random(-10, 10);
    const int d = mTools->random(-h, h);
    o->transform().localPosition = b == 1
                                       ? Vec3(static_cast<float>(d), 0.0f, static_cast<float>(c))
                                       : Vec3(static_cast<float>(c), 0.0f, static_cast<float>(d));
    box->setType(type);
    mBoxs.push_back(box);
    // Guides are matched to boxes by index, so one is added with each push to mBoxs; takeBoxes()
    // relies on that order.
    if (!holes.empty()) holes[0]->addBoxGuide();
}

void Logic::addBuff(int type) {
    switch (type) {
        case 1:
            mClock.addSpeedBuff(10.0f);
            if (gameUI) {
                gameUI->setTipSpeedVisible(true);
                // The label reads the time back from the clock instead of assuming 10, so it shows
                // what the clock really holds.
                gameUI->setTipSpeedTime(mClock.speedBuffTime);
            }
            break;
        case 2:
            mClock.addScoreBuff(10.0f);
            if (gameUI) {
                gameUI->setTipScoreVisible(true);
                gameUI->setTipScoreTime(mClock.scoreBuffTime);
            }
            break;
        case 3:
            mClock.downTime += 15.0f;
            if (gameUI) {
                gameUI->setDownTime(engine::roundToInt(mClock.downTime));
                gameUI->showTip(engine::format(Texts::current().game_addTimeTip, 15),
                                engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
            }
            break;
        default:
            break;
    }
}

void Logic::clearBoxs() {
    for (Box* box : mBoxs)
        scene().destroy(&box->gameObject());
    mBoxs.clear();
}

// The hero's pickups: it takes the boxes in reach, point the arrows at the others.
void Logic::takeBoxes(Hole& hero, const Turn& turn) {
    // Running backwards lets the erase at k shift only boxes already handled.
    for (int k = static_cast<int>(mBoxs.size()) - 1; k >= 0; --k) {
        Box* box = mBoxs[static_cast<size_t>(k)];
        const Vec3 bp = box->transform().localPosition;
        if (glm::length(turn.pos - bp) <= turn.r) {
            // The type has to be read before the box's object is destroyed.
            const int type = box->getType();
            scene().destroy(&box->gameObject());
            mBoxs.erase(mBoxs.begin() + k);
            addBuff(type);
            // Removing the guide at the same k keeps the later guides in step with mBoxs, whose
            // entries have just moved down by one.
            hero.removeBoxGuide(k);
            continue;
        }
        // Without a main camera every box counts as off screen, so its guide still points the way
        // from the hero.
        const bool off = !mainCamera ||
                         offScreen(mainCamera->worldToScreenPoint(box->transform().worldPosition()),
                                   scene().screenSize());
        if (off) {
            hero.setBoxGuide(k, bp - turn.pos, true);
        } else {
            hero.setBoxGuide(k, Vec3(0.0f, 1.0f, 0.0f), false);
        }
    }
}

}  // namespace game

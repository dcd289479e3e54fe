#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

constexpr float kDt = 1.0f / 60.0f;

// A scene with one canvas and helpers to place widgets in canvas units.
class UiFixture : public ::testing::Test {
  protected:
    engine::Scene scene;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

    UiFixture() {
        canvasObject = scene.createObject("Canvas");
        canvas = &canvasObject->addComponent<engine::Canvas>();
    }

    engine::GameObject* panel(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject* o = scene.createObject(name, parent ? parent : canvasObject);
        o->transform().localPosition = engine::Vec3(pos, 0.0f);
        o->addComponent<engine::Image>().size = size;
        return o;
    }

    // A button with an Image hit area that counts its clicks.
    engine::Button& button(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           int& clicks, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = panel(name, pos, size, parent);
        auto& b = o->addComponent<engine::Button>();
        b.onClick = [&clicks] { ++clicks; };
        return b;
    }

    engine::Vec2 screenAt(engine::Vec2 canvasPoint) const {
        return engine::Canvas::canvasToScreen(canvasPoint, scene.screenSize());
    }

    // A finger going down at a canvas point, moving through the given points, and lifting at
    // the last, one frame per step.
    void drag(std::initializer_list<engine::Vec2> canvasPoints) {
        auto it = canvasPoints.begin();
        scene.input().fingerDown(0, screenAt(*it));
        scene.runFrame(kDt);
        engine::Vec2 last = *it;
        for (++it; it != canvasPoints.end(); ++it) {
            last = *it;
            scene.input().fingerMove(0, screenAt(last));
            scene.runFrame(kDt);
        }
        scene.input().fingerUp(0, screenAt(last));
        scene.runFrame(kDt);
    }

    void tap(engine::Vec2 canvasPoint) { drag({canvasPoint}); }
};

}  // namespace uitest

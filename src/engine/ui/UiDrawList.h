#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
struct Sprite;

enum class TextAlign { Left, Center, Right };

// One thing for the renderer to draw on the canvas, resolved from the widgets: everything is in
// canvas units (720 x 1280 reference, origin at the centre, y up). Items come in drawing order.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    // Maps the unit square [-0.5, 0.5]^2 onto the item's rectangle on the canvas.
    Mat4 canvasMatrix{1.0f};
    Color color;                     // tint (image) or text colour, alpha already multiplied in
    const Sprite* sprite = nullptr;  // Image: null draws a plain rectangle in color
    std::string text;                // Text: UTF-8
    float fontSize = 32.0f;          // Text: canvas units
    TextAlign align = TextAlign::Center;
    bool clip = false;    // clip to the rectangle below (scroll views)
    Vec4 clipRect{0.0f};  // min x, min y, max x, max y in canvas units
    // Image: the part of the sprite to show, u0, v0, u1, v1 with u left to right, v bottom to
    // top; a bar's fill shows only its left part so that the sprite is cropped, not squeezed.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const GameObject* object = nullptr;  // the widget's object (tests, debugging)
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine

#pragma once

#include <array>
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
    // Text of a field being edited: a caret after the typed text, or before an empty field's
    // hint; drawn beside the text, never part of it.
    enum class Caret { None, Start, End };
    Caret caret = Caret::None;
    Color caretColor;
    bool clip = false;    // clip to the rectangle below (scroll views)
    Vec4 clipRect{0.0f};  // min x, min y, max x, max y in canvas units
    // Image: the part of the sprite to show, u0, v0, u1, v1 with u left to right, v bottom to
    // top; a bar's fill shows only its left part so that the sprite is cropped, not squeezed.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Image: nine-slice borders in sprite pixels (left, bottom, right, top), all zero to stretch
    // the sprite whole, and the rectangle's size in the widget's own units, which the borders
    // are measured against.
    Vec4 slice{0.0f};
    Vec2 size{0.0f};
    const GameObject* object = nullptr;  // the widget's object (tests, debugging)
};

using UiDrawList = std::vector<UiDrawItem>;

// One piece of an image item: a rectangle of the unit square [-0.5, 0.5]^2 (min x, min y, max x,
// max y) and the part of the sprite it shows (u0, v0, u1, v1, as uvRect).
struct UiSlicePiece {
    Vec4 rect;
    Vec4 uv;
};
using UiSlicePieces = std::array<UiSlicePiece, 9>;

// The pieces an image item is drawn in, returning how many: the whole rectangle when it has no
// borders or no sprite, else up to nine (pieces of no area are left out). Corners keep one unit
// per sprite pixel; when the rectangle is smaller than its borders they all shrink by the same
// factor, so that round corners stay round. Borders wider than the sprite are cut down to it.
int nineSlice(const UiDrawItem& item, UiSlicePieces& out);

}  // namespace engine

#pragma once
// Geometry of a picture in a box: stretched, nine-sliced, flipped, and partly filled
// (horizontal, vertical or radial, as progress bars and cooldowns use).
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class DrawList;

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins: horizontal 0 left / 1 right; vertical 0 top / 1 bottom; radial 90: 0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right; radial 180 and 360: 0 top, 1 bottom, 2 left, 3 right.

struct ImageDraw {
    TextureId tex = 0;
    Rect uv{0, 0, 1, 1};       // of the sprite in its texture, normalised
    Vec2 source{1, 1};         // sprite size in pixels (for the nine-slice insets)
    std::optional<Rect> grid;  // insets left, top, right, bottom in pixels
    std::optional<Rect> opaque;  // the sprite's wholly opaque part, in its pixels
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    FillMethod fill = FillMethod::None;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

class ImageMesh {
public:
    static void Draw(DrawList& dl, const Affine& world, Vec2 size, const ImageDraw& d);
};

}  // namespace engine::ui

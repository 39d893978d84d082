/*
 * Places a picture in the world: its pixel size sets the world size, and both the drawn quad and
 * the covered rectangle come from the pivot-shifted box taken through the owner's world matrix.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::string logicalPath, float ppu) : pixelsPerUnit(ppu) { SetPicture(logicalPath); }

void Sprite::SetPicture(const std::string& logicalPath) {
    picture = Textures::Load(logicalPath);
    // A failed load leaves the earlier size in place. 200 pixels at 100 per unit make 2 world
    // units.
    if (picture.ok())
        size = {picture.width / pixelsPerUnit, picture.height / pixelsPerUnit};
}

bool Sprite::OpaqueRect(Rect& out) const {
    if (!opaque || !visible || !picture.ok() || color.a < 0.999f || size.x <= 0 || size.y <= 0) return false;
    const Affine m = Owner().WorldMatrix();
    const Vec2 a = m.Apply({-pivot.x * size.x, -pivot.y * size.y});
    const Vec2 b = m.Apply({(1 - pivot.x) * size.x, -pivot.y * size.y});
    const Vec2 c = m.Apply({(1 - pivot.x) * size.x, (1 - pivot.y) * size.y});
    // The lower edge must stay level and the right edge vertical; a mirrored box passes, hence min
    // and abs below.
    if (std::abs(a.y - b.y) > 1e-4f || std::abs(b.x - c.x) > 1e-4f) return false;  // turned
    out = {std::min(a.x, b.x), std::min(a.y, c.y), std::abs(b.x - a.x), std::abs(c.y - a.y)};
    return out.w > 0 && out.h > 0;
}

void Sprite::Draw(Renderer& r) {
    if (!picture.ok() || size.x <= 0 || size.y <= 0) return;
    Affine m = Owner().WorldMatrix();
    if (flipX) m = m * Affine::Scale(-1, 1);
    // World y points up, pictures are stored top row first.
    Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Negative height turns v round: {0, 0, 1, 1} becomes {0, 1, 1, -1}.
    Rect t{uv.x, uv.y + uv.h, uv.w, -uv.h};
    r.DrawRect(picture.id, m, rect, t, color);
}

}  // namespace engine

#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string logicalPath, float ppu) : pixelsPerUnit(ppu) { SetPicture(logicalPath); }

void Sprite::SetPicture(const std::string& logicalPath) {
    picture = Textures::Load(logicalPath);
    if (picture.ok())
        size = {picture.width / pixelsPerUnit, picture.height / pixelsPerUnit};
}

void Sprite::Draw(Renderer& r) {
    if (!picture.ok() || size.x <= 0 || size.y <= 0) return;
    Affine m = Owner().WorldMatrix();
    if (flipX) m = m * Affine::Scale(-1, 1);
    // World y points up, pictures are stored top row first.
    Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Rect t{uv.x, uv.y + uv.h, uv.w, -uv.h};
    r.DrawRect(picture.id, m, rect, t, color);
}

}  // namespace engine

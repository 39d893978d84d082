#pragma once
// A picture drawn in the world at its object's transform, `size` world units across, centred on
// `pivot` (0..1 of the picture from its bottom-left; 0.5/0.5 = centre).
#include <string>

#include "engine/render/Textures.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Sprite : public Component {
public:
    Sprite() = default;
    explicit Sprite(std::string logicalPath, float pixelsPerUnit = 100.0f);

    void SetPicture(const std::string& logicalPath);
    Picture picture;
    Vec2 size{};           // world units; the picture's pixel size / pixelsPerUnit when loaded
    Vec2 pivot{0.5f, 0.5f};
    Rect uv{0, 0, 1, 1};
    Color color{};
    bool flipX = false;
    bool visible = true;
    int sortingOrder = 0;
    float pixelsPerUnit = 100.0f;
    // Painted to its edges: what is drawn behind it, where it lies, need not be drawn at all.
    bool opaque = false;

    // Where it covers, upright and at full strength, as a rectangle in world units.
    bool OpaqueRect(Rect& out) const;

    bool Drawable() const override { return visible; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(Renderer& r) override;
};

}  // namespace engine

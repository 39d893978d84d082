#pragma once
// A shape drawn with the renderer's white texture: rectangle, rounded rectangle or ellipse;
// filled with a colour or a vertical gradient, with an optional stroke.
#include <optional>
#include <vector>

#include "engine/ui/GObject.h"

namespace engine::ui {

enum class ShapeType { Rect, RoundRect, Ellipse };

class GGraph : public GObject {
public:
    ObjectKind Kind() const override { return ObjectKind::Graph; }

    void SetShape(ShapeType t) { shape_ = t; }
    ShapeType Shape() const { return shape_; }
    void SetFill(Color c) { fill_ = c; }
    // Top colour is the fill; the bottom colour ends the gradient.
    void SetGradient(std::optional<Color> bottom) { gradient_ = bottom; }
    void SetStroke(float width, Color c) { lineWidth_ = width, lineColor_ = c; }
    void SetCornerRadius(float r) { radius_ = r; }
    Color GetColor() const override { return fill_; }
    void SetColor(Color c) override;

    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;
    bool HitLocal(Vec2 l) const override;

private:
    void Outline(float inset, std::vector<Vec2>& out) const;
    ShapeType shape_ = ShapeType::Rect;
    Color fill_{1, 1, 1, 1};
    std::optional<Color> gradient_;
    float lineWidth_ = 0;
    Color lineColor_{0, 0, 0, 1};
    float radius_ = 8;
    mutable std::vector<Vec2> outer_, inner_;
    mutable std::vector<Vertex> verts_;
};

}  // namespace engine::ui

#pragma once
// A sprite of a package atlas: tinted, flipped, nine-sliced when it has a grid, and partly
// filled (horizontally, vertically or radially) for bars and cooldowns.
#include "engine/ui/GObject.h"
#include "engine/ui/ImageMesh.h"

namespace engine::ui {

struct PackageItem;

class GImage : public GObject {
public:
    ObjectKind Kind() const override { return ObjectKind::Image; }

    const PackageItem* Sprite() const { return sprite_; }
    void SetSprite(const PackageItem* item) { sprite_ = item; }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override;
    void SetFlip(bool x, bool y) { flipX_ = x, flipY_ = y; }

    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod m, int origin = 0, bool clockwise = true);
    float FillAmount() const { return amount_; }
    void SetFillAmount(float a);

    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;

private:
    const PackageItem* sprite_ = nullptr;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false, flipY_ = false;
    FillMethod fill_ = FillMethod::None;
    int origin_ = 0;
    bool clockwise_ = true;
    float amount_ = 1;
};

// Shared by images, loaders and movie clips: how a sprite of a package is drawn.
ImageDraw SpriteDraw(const PackageItem& sprite, Renderer& r);
FillMethod ParseFillMethod(const std::string& s);

}  // namespace engine::ui

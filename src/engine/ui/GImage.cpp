/*
 * Turns a package sprite into an ImageDraw and hands it to ImageMesh with the image's own tint,
 * flip and fill. SpriteDraw supplies the texture, UV rectangle, source size and grid; Draw lays
 * the object's state over that on each call, so a setter's change shows at the next draw.
 */
#include "engine/ui/GImage.h"

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {

ImageDraw SpriteDraw(const PackageItem& s, Renderer& r) {
    ImageDraw d;
    // Without an atlas of non-zero size the texture and UVs keep their defaults, which avoids
    // dividing by zero.
    if (s.atlas && s.atlas->width > 0 && s.atlas->height > 0) {
        d.tex = TextureCache::Main().Texture(*s.atlas, r);
        // Pixels become UVs: in a 256 by 128 atlas, a rect at (64, 32) sized 128 by 64 gives
        // (0.25, 0.25, 0.5, 0.5).
        float iw = 1.0f / static_cast<float>(s.atlas->width), ih = 1.0f / static_cast<float>(s.atlas->height);
        d.uv = {s.rect.x * iw, s.rect.y * ih, s.rect.w * iw, s.rect.h * ih};
    }
    d.source = {std::max(1.0f, s.rect.w), std::max(1.0f, s.rect.h)};
    d.grid = s.grid;
    d.opaque = s.opaque;
    return d;
}

FillMethod ParseFillMethod(const std::string& s) {
    if (s == "horizontal") return FillMethod::Horizontal;
    if (s == "vertical") return FillMethod::Vertical;
    if (s == "radial90") return FillMethod::Radial90;
    if (s == "radial180") return FillMethod::Radial180;
    if (s == "radial360") return FillMethod::Radial360;
    return FillMethod::None;
}

void GImage::SetColor(Color c) {
    color_ = c;
    GearPropertyChanged(GearKind::Color);
}

void GImage::SetFill(FillMethod m, int origin, bool clockwise) {
    fill_ = m;
    origin_ = origin;
    clockwise_ = clockwise;
}

void GImage::SetFillAmount(float a) { amount_ = std::clamp(a, 0.0f, 1.0f); }

void GImage::Draw(DrawList& dl, const Affine& world, float alpha) {
    if (!sprite_ || !sprite_->atlas) return;
    ImageDraw d = SpriteDraw(*sprite_, dl.Target());
    d.color = color_;
    // Only the copy is faded: a tint alpha of 0.5 under an inherited 0.5 draws at 0.25, and color_
    // stays as set.
    d.color.a *= alpha;
    d.flipX = flipX_;
    d.flipY = flipY_;
    d.fill = fill_;
    d.origin = origin_;
    d.clockwise = clockwise_;
    d.amount = amount_;
    ImageMesh::Draw(dl, world, Size(), d);
}

void GImage::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    color_ = js::Col(e, "color", color_);
    std::string flip = js::Str(e, "flip");
    flipX_ = flip == "horizontal" || flip == "both";
    flipY_ = flip == "vertical" || flip == "both";
    if (const Json* f = js::Get(e, "fill"); f && f->is_object()) {
        SetFill(ParseFillMethod(js::Str(*f, "method")), js::Int(*f, "origin", 0), js::Bool(*f, "clockwise", true));
        SetFillAmount(js::Num(*f, "amount", 1));
    }
}

}  // namespace engine::ui

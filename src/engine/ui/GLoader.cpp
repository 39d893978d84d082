/*
 * Shows what an address names: an atlas sprite, an object built from a package, or a texture
 * loaded by path. SetURL starts Load, which clears the old content, fills one of sprite_, content_
 * and image_, and records the natural size in contentSize_. Fit combines that with the loader's
 * own size and settings into contentRect_, which places what Draw paints. Fit runs again when the
 * size or a fit setting changes.
 */
#include "engine/ui/GLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/BuildContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GMovieClip.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {

GLoader::GLoader() = default;
GLoader::~GLoader() = default;

void GLoader::SetURL(std::string_view url) {
    // Setting the address already held neither reloads the content nor reports a change.
    if (url == url_) return;
    url_ = std::string(url);
    Load();
    GearPropertyChanged(GearKind::Icon);
}

void GLoader::SetColor(Color c) {
    color_ = c;
    GearPropertyChanged(GearKind::Color);
}

void GLoader::SetFit(FitMode f) {
    fit_ = f;
    Fit();
}
void GLoader::SetAlign(AlignH h, AlignV v) {
    align_ = h;
    valign_ = v;
    Fit();
}
void GLoader::SetShrinkOnly(bool s) {
    shrinkOnly_ = s;
    Fit();
}
void GLoader::SetAutoSize(bool a) {
    autoSize_ = a;
    Fit();
}
void GLoader::SetFill(FillMethod m, int origin, bool clockwise) {
    fill_ = m;
    fillOrigin_ = origin;
    fillClockwise_ = clockwise;
}

bool GLoader::Loaded() const { return image_ || sprite_ || content_; }

GComponent* GLoader::Component() const {
    // The kind test makes the static_cast valid; sprites, textures and content of other kinds give
    // null.
    return content_ && content_->IsComponent() ? static_cast<GComponent*>(content_.get()) : nullptr;
}

GMovieClip* GLoader::MovieClip() const {
    return content_ && content_->Kind() == ObjectKind::MovieClip ? static_cast<GMovieClip*>(content_.get())
                                                                 : nullptr;
}

void GLoader::Clear() {
    image_ = nullptr;
    sprite_ = nullptr;
    if (content_) {
        // content_ is emptied before the old object is detached, so calls made during the
        // detaching already find a loader without content.
        auto old = std::move(content_);
        old->SetContainer(nullptr);
        old->RefreshStage();
    }
    contentSize_ = {};
}

void GLoader::Load() {
    // Clearing comes first, so an empty or unknown address leaves the loader showing nothing.
    Clear();
    if (url_.empty()) return;
    if (url_.rfind("ui://", 0) == 0) {
        const PackageItem* item = UIPackage::GetItemByURL(url_);
        if (!item) return;
        if (item->type == ItemType::Image) {
            sprite_ = item;
            contentSize_ = {item->rect.w, item->rect.h};
        } else {
            content_ = UIPackage::CreateObject(*item);
            if (!content_) return;
            contentSize_ = content_->Size();
            content_->SetContainer(this);
            // RefreshStage follows SetContainer, here as in Clear, so that it sees the new
            // container.
            content_->RefreshStage();
        }
    } else {
        image_ = TextureCache::Main().Load(url_);
        if (image_) contentSize_ = {static_cast<float>(image_->width), static_cast<float>(image_->height)};
    }
    // Also reached when the texture failed to load; Fit then empties contentRect_.
    Fit();
}

void GLoader::Fit() {
    // Guards the divisions by the content size below.
    if (!Loaded() || contentSize_.x <= 0 || contentSize_.y <= 0) {
        contentRect_ = {};
        return;
    }
    if (autoSize_) {
        // SetSize can come back through OnSizeChanged, and the flag stops that from starting Fit
        // again inside itself.
        fitting_ = true;
        SetSize(contentSize_);
        fitting_ = false;
    }
    float cw = contentSize_.x, ch = contentSize_.y, w = Width(), h = Height();
    float sx = 1, sy = 1;
    switch (fit_) {
        case FitMode::None: break;
        // For content of 200 by 100 in a loader of 100 by 100, Scale takes 0.5 and shows 100 by
        // 50, while ScaleNoBorder takes 1 and covers the loader, overflowing its width by 100.
        case FitMode::Scale: sx = sy = std::min(w / cw, h / ch); break;
        case FitMode::ScaleMatchHeight: sx = sy = h / ch; break;
        case FitMode::ScaleMatchWidth: sx = sy = w / cw; break;
        case FitMode::ScaleFree: sx = w / cw, sy = h / ch; break;
        case FitMode::ScaleNoBorder: sx = sy = std::max(w / cw, h / ch); break;
    }
    // Caps the scale at 1, so content smaller than the loader keeps its natural size.
    if (shrinkOnly_) sx = std::min(sx, 1.0f), sy = std::min(sy, 1.0f);
    float dw = cw * sx, dh = ch * sy;
    float kx = align_ == AlignH::Left ? 0 : align_ == AlignH::Center ? 0.5f : 1.0f;
    float ky = valign_ == AlignV::Top ? 0 : valign_ == AlignV::Middle ? 0.5f : 1.0f;
    // The free space is shared out by 0, 0.5 or 1: content 50 tall in a height of 100 sits at 25
    // when centred. Where content overflows, the space is negative and centred content sticks out
    // on both sides. Only the position is rounded, not the size.
    contentRect_ = {std::round((w - dw) * kx), std::round((h - dh) * ky), dw, dh};
    contentScale_ = {sx, sy};
    if (content_) {
        // A content object is placed through its own position and scale, whereas sprites and
        // textures are offset in Draw.
        content_->SetPosition(contentRect_.x, contentRect_.y);
        content_->SetScale(sx, sy);
    }
}

void GLoader::OnSizeChanged(Vec2) {
    if (!fitting_) Fit();
}

void GLoader::Update(float dt) {
    if (content_) content_->Update(dt);
}

// No offset is added, because the content's own transform already holds it.
Affine GLoader::ChildSpace(const Affine& world) const { return world; }

GObject* GLoader::HitTest(const Affine& parentSpace, Vec2 p) {
    // A grayed loader takes no hits, and neither does its content.
    if (!Displayed() || !Touchable() || Grayed()) return nullptr;
    if (content_ && content_->IsComponent()) {
        Affine world = parentSpace * LocalMatrix();
        // Component content is asked first, so a control inside it can be hit instead of the
        // loader; when it reports nothing, the loader's own test decides.
        if (GObject* h = content_->HitTest(world, p)) return h;
    }
    return GObject::HitTest(parentSpace, p);
}

void GLoader::ForEachChild(const std::function<void(GObject&)>& fn) {
    if (content_) fn(*content_);
}

void GLoader::Draw(DrawList& dl, const Affine& world, float alpha) {
    // Content objects get the inherited alpha only; color_ and the fill apply to sprites and
    // textures.
    if (content_) {
        content_->DrawTree(dl, world, alpha);
        return;
    }
    ImageDraw d;
    if (sprite_ && sprite_->atlas) {
        d = SpriteDraw(*sprite_, dl.Target());
        // Slicing is kept only for the mode that may stretch the two axes by different amounts;
        // otherwise the grid copied by SpriteDraw is dropped.
        if (sprite_->grid && fit_ == FitMode::ScaleFree) d.grid = sprite_->grid;
        else d.grid.reset();
    } else if (image_) {
        const TextureRegion region = TextureCache::Main().Region(*image_, dl.Target());
        d.tex = region.tex;
        d.uv = region.uv;
        d.source = contentSize_;
        if (image_->opaque) d.opaque = Rect{0, 0, contentSize_.x, contentSize_.y};
    } else {
        return;
    }
    d.color = color_;
    d.color.a *= alpha;
    d.fill = fill_;
    d.origin = fillOrigin_;
    d.clockwise = fillClockwise_;
    d.amount = fillAmount_;
    ImageMesh::Draw(dl, world * Affine::Translate(contentRect_.x, contentRect_.y), {contentRect_.w, contentRect_.h}, d);
}

void GLoader::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    static constexpr std::pair<const char*, FitMode> kFits[] = {
        {"none", FitMode::None},
        {"scale", FitMode::Scale},
        {"scaleMatchHeight", FitMode::ScaleMatchHeight},
        {"scaleMatchWidth", FitMode::ScaleMatchWidth},
        {"scaleFree", FitMode::ScaleFree},
        {"scaleNoBorder", FitMode::ScaleNoBorder}};
    std::string fit = js::Str(e, "fit", "scale");
    // An unknown name leaves the mode at Scale.
    fit_ = FitMode::Scale;
    for (auto [n, f] : kFits)
        if (fit == n) fit_ = f;
    std::string al = js::Str(e, "align", "center"), va = js::Str(e, "valign", "middle");
    align_ = al == "left" ? AlignH::Left : al == "right" ? AlignH::Right : AlignH::Center;
    valign_ = va == "top" ? AlignV::Top : va == "bottom" ? AlignV::Bottom : AlignV::Middle;
    shrinkOnly_ = js::Bool(e, "shrinkOnly", false);
    autoSize_ = js::Bool(e, "autoSize", false);
    color_ = js::Col(e, "color", color_);
    if (const Json* f = js::Get(e, "fill"); f && f->is_object()) {
        SetFill(ParseFillMethod(js::Str(*f, "method")), js::Int(*f, "origin", 0), js::Bool(*f, "clockwise", true));
        fillAmount_ = js::Num(*f, "amount", 1);
    }
    std::string url = js::Str(e, "url");
    if (!url.empty() && url.rfind("ui://", 0) != 0 && ctx.package) {
        // A bare item name of the same package, when one exists; otherwise a resource path.
        if (const PackageItem* it = ctx.package->GetItem(url)) url = it->URL();
    }
    // With url_ emptied, SetURL does not return early on a non-empty address it already held. This
    // stays last so that Load and Fit use the settings read above.
    url_.clear();
    SetURL(url);
}

}  // namespace engine::ui

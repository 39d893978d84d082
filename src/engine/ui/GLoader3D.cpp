/*
 * Turns an address into two callbacks, one run by Update and one queued by Draw, by handing the
 * loader to a factory that all loaders share. A new address drops both callbacks before the
 * factory is asked for others.
 */
#include "engine/ui/GLoader3D.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
GLoader3D::Factory& TheFactory() {
    static GLoader3D::Factory f;
    return f;
}
}  // namespace

void GLoader3D::SetFactory(Factory f) { TheFactory() = std::move(f); }

void GLoader3D::SetURL(std::string_view url) {
    if (url == url_) return;
    url_ = std::string(url);
    drawable_ = nullptr;
    updater_ = nullptr;
    // The factory has to be registered before addresses are set, because SetFactory does not go
    // back to loaders that already hold one.
    if (!url_.empty() && TheFactory()) TheFactory()(*this, url_);
    GearPropertyChanged(GearKind::Icon);
}

void GLoader3D::Update(float dt) {
    if (updater_) updater_(dt);
}

void GLoader3D::Draw(DrawList& dl, const Affine& world, float) {
    if (!drawable_) return;
    Affine m = world * Affine::Translate(offset_.x, offset_.y);
    // Runs when the draw list is submitted, later in this same frame.
    dl.AddCallback([this, m](Renderer& r) { drawable_(r, m); });
}

void GLoader3D::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    offset_ = js::Pair(e, "contentOffset", offset_);
    SetURL(js::Str(e, "url"));
}

}  // namespace engine::ui

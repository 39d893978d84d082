#pragma once
// Hosts something drawn by another runtime (an armature): the toolkit only places it. The game
// plugs in a factory that, given the loader and its address, installs the drawable and an
// updater; or sets them directly.
#include <functional>
#include <string>

#include "engine/ui/GObject.h"

namespace engine::ui {

class GLoader3D : public GObject {
public:
    using Drawable = std::function<void(Renderer&, const Affine&)>;
    using Updater = std::function<void(float)>;
    using Factory = std::function<void(GLoader3D&, const std::string& url)>;

    ObjectKind Kind() const override { return ObjectKind::Loader3D; }

    const std::string& URL() const { return url_; }
    void SetURL(std::string_view url);
    std::string Icon() const override { return url_; }
    void SetIcon(std::string_view url) override { SetURL(url); }

    // Drawn with the loader's world transform: its origin is the loader's top-left corner,
    // moved by the content offset (often the centre or the feet of the figure).
    void SetDrawable(Drawable d) { drawable_ = std::move(d); }
    void SetUpdater(Updater u) { updater_ = std::move(u); }
    bool HasDrawable() const { return static_cast<bool>(drawable_); }
    void SetContentOffset(Vec2 o) { offset_ = o; }
    Vec2 ContentOffset() const { return offset_; }

    static void SetFactory(Factory f);

    void Update(float dt) override;
    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;

private:
    std::string url_;
    Drawable drawable_;
    Updater updater_;
    Vec2 offset_{};
};

}  // namespace engine::ui

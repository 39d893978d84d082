/*
 * Steps through the frames of a clip by accumulated time and draws the current one as a sprite
 * stretched to the object's size. Update moves the frame index, while Draw looks the sprite up
 * afresh through the package that owns the clip. Setting a clip rewinds it but leaves the play and
 * loop flags alone.
 */
#include "engine/ui/GMovieClip.h"

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "engine/ui/GImage.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {

void GMovieClip::SetClip(const PackageItem* clip) {
    clip_ = clip;
    frame_ = 0;
    elapsed_ = 0;
    // The first frame sets the size; if it does not resolve to an image, the object keeps the size
    // it had.
    if (const PackageItem* f = FrameSprite(0)) SetSize(f->rect.w, f->rect.h);
}

int GMovieClip::FrameCount() const { return clip_ ? static_cast<int>(clip_->frames.size()) : 0; }

const PackageItem* GMovieClip::FrameSprite(int f) const {
    if (!clip_ || !clip_->owner || f < 0 || f >= FrameCount()) return nullptr;
    const PackageItem* it = clip_->owner->Resolve(clip_->frames[static_cast<size_t>(f)]);
    return it && it->type == ItemType::Image ? it : nullptr;
}

void GMovieClip::SetFrame(int f) {
    // With no frames the upper bound is max(0, -1) = 0, so the clamp range stays valid and the
    // index rests at 0.
    frame_ = std::clamp(f, 0, std::max(0, FrameCount() - 1));
    elapsed_ = 0;
}

void GMovieClip::Play(bool loop) {
    loop_ = loop;
    playing_ = true;
    // A callback still waiting from PlayOnce is dropped without being called.
    onEnd_ = nullptr;
}

void GMovieClip::PlayOnce(std::function<void()> onEnd) {
    frame_ = 0;
    elapsed_ = 0;
    loop_ = false;
    playing_ = true;
    onEnd_ = std::move(onEnd);
    // A one-frame clip is already at its end, so this call stops it and runs the callback before
    // PlayOnce returns.
    if (FrameCount() <= 1) Update(0);
}

void GMovieClip::SetColor(Color c) {
    color_ = c;
    GearPropertyChanged(GearKind::Color);
}

void GMovieClip::Update(float dt) {
    if (!playing_ || !clip_) return;
    int n = FrameCount();
    if (n == 0) return;
    elapsed_ += dt * timeScale_;
    float step = clip_->interval;
    // One long step can pass several frames: with an interval of 0.1 and 0.25 elapsed, two frames
    // go by and 0.05 is carried over. The second condition ends a single run as soon as the last
    // frame is reached, without waiting out its interval.
    while (elapsed_ >= step || (!loop_ && frame_ >= n - 1)) {
        if (!loop_ && frame_ >= n - 1) {
            playing_ = false;
            if (onEnd_) {
                // The callback is moved out and the member cleared first, so the handler may call
                // PlayOnce again and its new callback is not wiped.
                auto cb = std::move(onEnd_);
                onEnd_ = nullptr;
                cb();
            }
            return;
        }
        elapsed_ -= step;
        frame_ = (frame_ + 1) % n;
    }
}

void GMovieClip::Draw(DrawList& dl, const Affine& world, float alpha) {
    const PackageItem* s = FrameSprite(frame_);
    if (!s || !s->atlas) return;
    ImageDraw d = SpriteDraw(*s, dl.Target());
    d.color = color_;
    d.color.a *= alpha;
    ImageMesh::Draw(dl, world, Size(), d);
}

void GMovieClip::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    color_ = js::Col(e, "color", color_);
    playing_ = js::Bool(e, "playing", true);
    // The range comes from the clip, so SetClip must run first; without one the frame can only be
    // 0.
    frame_ = std::clamp(js::Int(e, "frame", 0), 0, std::max(0, FrameCount() - 1));
}

}  // namespace engine::ui

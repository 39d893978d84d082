/*
 * Turns finger positions into slider values and keeps the grip child in step with the ratio. A
 * capture starts on the grip or on the bar, and its moves run through ValueAt and SetFromFinger,
 * which calls SetValue and then onChanged. grabOffset_ lasts for one capture.
 */
#include "engine/ui/GSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIJson.h"

namespace engine::ui {

bool GSlider::Vertical() const { return !GetChild("bar") && GetChild("bar_v"); }

// With a bar from x 10, 200 long, and a range of 0 to 100, local x 60 gives ratio 0.25 and value
// 25. Vertical bars count from the bottom, and a length of 0 skips the division.
double GSlider::ValueAt(Vec2 global) const {
    Vec2 l = GlobalToLocal(global);
    double r = 0;
    if (Vertical()) r = barVFull_ > 0 ? 1.0 - (l.y - barVY_) / barVFull_ : 0;
    else r = barFull_ > 0 ? (l.x - barX_) / barFull_ : 0;
    if (reverse_) r = 1 - r;
    return min_ + std::clamp(r, 0.0, 1.0) * (max_ - min_);
}

void GSlider::SetFromFinger(double v, EventContext& ctx) {
    // min_ may exceed max_, and std::clamp needs its bounds in order.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) return;
    SetValue(v);
    EventContext ch = ctx;
    ch.sender = this;
    onChanged.Call(ch);
}

bool GSlider::CaptureBegin(EventContext& ctx, GObject* target) {
    GObject* grip = GetChild("grip");
    bool onGrip = grip && grip->IsAncestorOf(target);
    if (onGrip) {
        // Keeps the value from jumping: grabbed at 43 with value 40, a move to 53 gives 50.
        grabOffset_ = ValueAt(ctx.pos) - value_;
        return true;
    }
    if (!clickable_) return false;
    grabOffset_ = 0;
    SetFromFinger(ValueAt(ctx.pos), ctx);
    return true;
}

void GSlider::CaptureMove(EventContext& ctx) { SetFromFinger(ValueAt(ctx.pos) - grabOffset_, ctx); }

void GSlider::CaptureEnd(EventContext&) { grabOffset_ = 0; }

void GSlider::PlaceGrip() {
    GObject* grip = GetChild("grip");
    if (!grip) return;
    float r = static_cast<float>(Ratio());
    if (reverse_) r = 1 - r;
    if (Vertical()) grip->SetPosition(gripX_, std::round(barVY_ + barVFull_ * (1 - r) - grip->Height() / 2));
    else grip->SetPosition(std::round(barX_ + barFull_ * r - grip->Width() / 2), gripY_);
}

void GSlider::Refresh() {
    GProgressBar::Refresh();
    PlaceGrip();
}

void GSlider::ConstructExtra(const Json& desc, const BuildContext& ctx) {
    // Read before the base runs, since PlaceGrip takes the cross-axis coordinate from here.
    if (GObject* grip = GetChild("grip")) gripX_ = grip->X(), gripY_ = grip->Y();
    GProgressBar::ConstructExtra(desc, ctx);
    if (const Json* s = js::Get(desc, "slider"); s && s->is_object()) {
        wholeNumbers_ = js::Bool(*s, "wholeNumbers", false);
        clickable_ = js::Bool(*s, "clickable", true);
    }
    PlaceGrip();
}

}  // namespace engine::ui

/*
 * Moves a component's view over its content by changing one clamped offset. Wheel steps, drags,
 * glides and jumps from code end in SetPos, which limits the offset to MaxPos and calls onScroll
 * only when it really changes. A drag runs DragBegin, DragBy and DragEnd; the velocity DragBy
 * gathers is then spent by Update, frame by frame.
 */
#include "engine/ui/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GComponent.h"
#include "engine/ui/Root.h"

namespace engine::ui {
namespace {
constexpr float kWheelStep = 60;  // pixels per wheel line
}

ScrollPane::ScrollPane(GComponent& owner) : owner_(owner), dir_(ScrollDirection::Vertical) {}

bool ScrollPane::ScrollsX() const { return dir_ != ScrollDirection::Vertical; }
bool ScrollPane::ScrollsY() const { return dir_ != ScrollDirection::Horizontal; }

// Measured lazily and cached. Once SetContentSize has given a size, the dirty flag no longer
// causes a measurement.
Vec2 ScrollPane::ContentSize() const {
    if (dirty_ && !explicitSize_) {
        Rect b = owner_.ContentBounds();
        content_ = {std::max(0.0f, b.x + b.w), std::max(0.0f, b.y + b.h)};
        dirty_ = false;
    }
    return content_;
}

void ScrollPane::SetContentSize(Vec2 s) {
    content_ = s;
    explicitSize_ = true;
    dirty_ = false;
    // A smaller extent can leave the offset past the new end, so it is clamped again.
    SetPos(pos_);
}

Vec2 ScrollPane::ViewSize() const { return owner_.Size(); }

Vec2 ScrollPane::MaxPos() const {
    Vec2 c = ContentSize(), v = ViewSize();
    return {ScrollsX() ? std::max(0.0f, c.x - v.x) : 0.0f, ScrollsY() ? std::max(0.0f, c.y - v.y) : 0.0f};
}

void ScrollPane::SetPos(Vec2 p) {
    Vec2 m = MaxPos();
    Vec2 n{std::clamp(p.x, 0.0f, m.x), std::clamp(p.y, 0.0f, m.y)};
    if (n == pos_) return;
    pos_ = n;
    EventContext ctx;
    ctx.sender = &owner_;
    onScroll.Call(ctx);
}

void ScrollPane::ScrollToView(const GObject& c) {
    Vec2 p = pos_;
    Vec2 v = ViewSize();
    if (ScrollsY()) {
        if (c.Y() < p.y) p.y = c.Y();
        else if (c.Y() + c.Height() > p.y + v.y) p.y = c.Y() + c.Height() - v.y;
    }
    if (ScrollsX()) {
        if (c.X() < p.x) p.x = c.X();
        else if (c.X() + c.Width() > p.x + v.x) p.x = c.X() + c.Width() - v.x;
    }
    velocity_ = {};
    SetPos(p);
}

void ScrollPane::Wheel(float lines) {
    velocity_ = {};
    dirty_ = true;  // children may have moved since the extent was measured
    if (ScrollsY()) SetPosY(pos_.y - lines * kWheelStep);
    else SetPosX(pos_.x - lines * kWheelStep);
}

void ScrollPane::DragBegin() {
    dragging_ = true;
    dirty_ = true;
    velocity_ = {};
}

void ScrollPane::DragBy(Vec2 d, float dt) {
    // The content follows the finger, so the offset moves the other way: d.y = -10 adds 10 to
    // pos_.y.
    Vec2 move{ScrollsX() ? -d.x : 0.0f, ScrollsY() ? -d.y : 0.0f};
    SetPos(pos_ + move);
    if (dt > 0) {
        Vec2 v = move * (1.0f / dt);
        // Averaging smooths uneven samples: from rest, a steady 600 pixels a second gives 300,
        // 450, then 525.
        velocity_ = velocity_ * 0.5f + v * 0.5f;
    }
}

void ScrollPane::DragEnd() { dragging_ = false; }

void ScrollPane::Update(float dt) {
    if (dragging_ || dt <= 0) return;
    if (std::abs(velocity_.x) < 5 && std::abs(velocity_.y) < 5) {
        velocity_ = {};
        return;
    }
    Root::NoteMotion();
    Vec2 before = pos_;
    SetPos(pos_ + velocity_ * dt);
    if (pos_ == before) velocity_ = {};  // stopped at an edge
    // The decay depends on time and not on the frame count: 4% of the speed is left after one
    // second, 20% after half.
    velocity_ = velocity_ * std::pow(0.04f, dt);
}

}  // namespace engine::ui

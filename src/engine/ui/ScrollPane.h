#pragma once
// Scrolling of a component's content: by wheel, by dragging (with a short glide after the
// finger lets go) and from code. The position is clamped to the content's extent.
#include "engine/core/Math.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class GComponent;
class GObject;
enum class ScrollDirection;

class ScrollPane {
public:
    explicit ScrollPane(GComponent& owner);

    void SetDirection(ScrollDirection d) { dir_ = d; }
    ScrollDirection Direction() const { return dir_; }
    bool ScrollsX() const;
    bool ScrollsY() const;

    Vec2 Pos() const { return pos_; }
    void SetPos(Vec2 p);
    void SetPosX(float x) { SetPos({x, pos_.y}); }
    void SetPosY(float y) { SetPos({pos_.x, y}); }
    Vec2 ContentSize() const;
    Vec2 ViewSize() const;
    Vec2 MaxPos() const;
    // Scrolls just enough for the object (a child of the owner) to be seen.
    void ScrollToView(const GObject& child);
    void ScrollTop() { SetPosY(0); }
    void ScrollBottom() { SetPosY(MaxPos().y); }

    void SetContentDirty() { dirty_ = true; }
    void SetContentSize(Vec2 s);  // lists set it after layout; otherwise the children's bounds

    // Driven by the root.
    void Wheel(float lines);
    void DragBegin();
    void DragBy(Vec2 delta, float dt);
    void DragEnd();
    bool Dragging() const { return dragging_; }
    void Update(float dt);

    Signal onScroll;

private:
    GComponent& owner_;
    ScrollDirection dir_;
    Vec2 pos_{};
    Vec2 velocity_{};
    mutable Vec2 content_{};
    mutable bool dirty_ = true;
    bool explicitSize_ = false;
    bool dragging_ = false;
};

}  // namespace engine::ui

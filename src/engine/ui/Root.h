#pragma once
// The UI root: every UI object on screen hangs under it. The main loop hands it pointer, text
// and key events, updates it once a frame and draws it after the world, in design pixels.
// Children are layers, later ones on top. One modal layer, a full-screen shape that dims and
// catches touches, can be placed directly beneath any child.
#include <deque>
#include <memory>
#include <string_view>

#include "engine/core/Input.h"
#include <functional>

#include "engine/ui/DrawList.h"
#include "engine/ui/Signal.h"
#include "engine/ui/WeakRef.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class GComponent;
class GGraph;
class GObject;
class GTextInput;

class Root {
public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    Root();
    ~Root();
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    void HandlePointer(const PointerEvent& e);
    void HandleTextInput(std::string_view utf8);
    void HandleKey(Key key);
    void Update(float dt);
    // Projection is already set to 0..720 x 0..1280, y down.
    // Records the UI, then draws `beneath` (the world) unless the UI hides it all, then the UI
    // over it in design coordinates.
    void Draw(Renderer& r, const std::function<void()>& beneath = {});

    const DrawList& Drawing() const { return drawList_; }

    static Root* Main();           // the running program's root, or nothing
    static void SetMain(Root* r);  // set by the application

    // Something moved on purpose in this frame's update (a transition played a given number
    // of times, a scroll gliding, a tween): a window keeps its full frame rate for it. Endless
    // loops are scenery and say nothing.
    static void NoteMotion();
    bool Moved() const { return moved_; }

    // The layers.
    GComponent& Stage() { return *stage_; }
    GObject& AddChild(std::unique_ptr<GObject> child);
    GObject* FindByPath(std::string_view path) const;  // "MainView/hero/heroList/2"

    // The modal layer (black, alpha 0.8 unless changed); it is a child only while shown.
    GGraph& ModalLayer() { return *modal_; }
    void ShowModalBelow(GObject& child);  // child must be a layer (a direct child)
    void HideModal();
    // Whether what lies under the modal layer is kept as a still picture while it shows (see
    // DrawList::SetBackdropEnd): right under a window, wrong under a view through which a
    // moving scene shows (a battle's HUD).
    void SetKeepBackdrop(bool keep) { keepBackdrop_ = keep; }
    bool ModalShown() const;

    // What is under a point (root coordinates), honouring visibility, touchability, greying
    // and clipping; nothing when only empty stage is there.
    GObject* HitTest(Vec2 p) const;
    // A tap as a finger would make it: down and up at the object's centre through HandlePointer.
    // True when the object (or something inside it) was what the finger met.
    bool Click(GObject& o, int touchId = 0);
    // Down at the object's centre, moves to `to` in steps, up there.
    bool Drag(GObject& o, Vec2 to, int steps = 8, int touchId = 0);

    GTextInput* Focus() const;
    void SetFocus(GTextInput* input);
    bool WantsTextInput() const { return Focus() != nullptr; }

    // Dragging (GObject::StartDrag and friends).
    void StartDrag(GObject& o, int touchId);
    void StopDrag(GObject& o);
    bool IsDragging(const GObject& o) const;
    Vec2 PointerPos(int touchId = 0) const;

    static constexpr float kDragThreshold = 10;

private:
    struct Touch {
        int id = 0;
        bool down = false;
        Vec2 downPos{}, pos{}, last{};
        float lastTime = 0;
        WeakRef target, pressed, candidate, dragging, captor, scroller;
        bool scrolling = false;
        bool cancelled = false;
    };
    Touch& TouchFor(int id);
    void Down(Touch& t, const PointerEvent& e);
    void Move(Touch& t, const PointerEvent& e);
    void Up(Touch& t, const PointerEvent& e);
    void Release(Touch& t);
    void Bubble(GObject* from, Signal GObject::*sig, EventContext& ctx);
    void DispatchClick(GObject* target, EventContext& ctx);

    std::unique_ptr<GComponent> stage_;
    GGraph* modal_ = nullptr;
    std::unique_ptr<GObject> modalSpare_;
    std::deque<Touch> touches_;  // a deque: handlers may add touches while one is in hand
    WeakRef focus_;
    DrawList drawList_;
    bool keepBackdrop_ = true;
    float time_ = 0;
    bool moved_ = false;
};

}  // namespace engine::ui

/*
 * Turns pointer, text and key events into touches, clicks, drags, scrolling and focus on one tree
 * of UI objects under a stage. Each finger has a Touch record that is filled on the way down,
 * steered by moves and emptied on the way up; its weak references are read again after handlers
 * run, because a handler may destroy what they point to. A move goes to one taker, tried in the
 * order captor, dragged object, scroll pane. Objects disposed along the way are flushed at the end
 * of each entry point, after the walks over raw pointers are done.
 */
#include "engine/ui/Root.h"

#include <cmath>

#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GTextInput.h"
#include "engine/ui/ScrollPane.h"

namespace engine::ui {
namespace {
Root* g_main = nullptr;

// What a pointer event tells every handler: where, which finger, and what it first touched.
EventContext ContextOf(GObject* initiator, const PointerEvent& e) {
    EventContext ctx;
    ctx.initiator = initiator;
    ctx.pos = e.pos;
    ctx.touchId = e.id;
    return ctx;
}
}  // namespace

// The modal layer is built here but kept off the stage: modalSpare_ owns it while hidden, the
// stage owns it while shown, and modal_ points to it in both cases.
Root::Root() : stage_(std::make_unique<GComponent>()) {
    stage_->SetName("Root");
    stage_->SetSize(kWidth, kHeight);
    stage_->SetOpaque(false);
    stage_->MakeStage(this);
    auto modal = std::make_unique<GGraph>();
    modal->SetName("ModalLayer");
    modal->SetSize(kWidth, kHeight);
    modal->SetFill({0, 0, 0, 1});
    modal->SetAlpha(0.8f);
    modal->SetVisible(false);
    modal_ = modal.get();
    modalSpare_ = std::move(modal);
}

Root::~Root() {
    if (g_main == this) g_main = nullptr;
    stage_.reset();
    modalSpare_.reset();
    GObject::FlushDisposed();
}

Root* Root::Main() { return g_main; }
void Root::SetMain(Root* r) { g_main = r; }

GObject& Root::AddChild(std::unique_ptr<GObject> child) { return stage_->AddChild(std::move(child)); }

GObject* Root::FindByPath(std::string_view path) const { return stage_->GetChildByPath(path); }

// A hidden layer is inserted at the child's index, which pushes the child one up. A layer already
// on stage is moved, and if it lies below the child its removal shifts the child down by one: with
// the modal at 0 and the child at 2, it goes to 1 and the child ends at 2 again. Anything that is
// not a direct child is ignored.
void Root::ShowModalBelow(GObject& child) {
    int target = stage_->GetChildIndex(child);
    if (target < 0) return;
    if (modalSpare_) {
        stage_->AddChildAt(std::move(modalSpare_), target);
    } else {
        int cur = stage_->GetChildIndex(*modal_);
        stage_->SetChildIndex(*modal_, cur < target ? target - 1 : target);
    }
    modal_->SetVisible(true);
}

void Root::HideModal() {
    // Ownership comes back from the stage only if the stage has it, so hiding twice does no harm.
    if (!modalSpare_) modalSpare_ = stage_->RemoveChild(*modal_);
    modal_->SetVisible(false);
}

bool Root::ModalShown() const { return !modalSpare_ && modal_->Visible(); }

GObject* Root::HitTest(Vec2 p) const {
    GObject* h = stage_->HitTest(Affine{}, p);
    return h == stage_.get() ? nullptr : h;
}

GTextInput* Root::Focus() const { return static_cast<GTextInput*>(focus_.Get()); }

// The old input is told first, while Focus() still returns it; the new one is told once it is
// already the focus. Null just clears the focus.
void Root::SetFocus(GTextInput* input) {
    GTextInput* old = Focus();
    if (old == input) return;
    if (old) old->SetFocused(false);
    focus_ = WeakRef(input);
    if (input) input->SetFocused(true);
}

// Records are reused by finger id and not removed, so PointerPos still answers after the finger
// has lifted. Adding one leaves references to the others valid, which Down, Move and Up rely on
// while handlers run.
Root::Touch& Root::TouchFor(int id) {
    for (auto& t : touches_)
        if (t.id == id) return t;
    touches_.push_back({});
    touches_.back().id = id;
    return touches_.back();
}

Vec2 Root::PointerPos(int touchId) const {
    for (auto& t : touches_)
        if (t.id == touchId) return t.pos;
    return {};
}

// Marking the touch cancelled keeps its release from counting as a click. This also works for a
// finger that is not down, as Move follows a dragged object either way.
void Root::StartDrag(GObject& o, int touchId) {
    Touch& t = TouchFor(touchId);
    t.dragging = WeakRef(&o);
    t.candidate.Reset();
    t.cancelled = true;
    if (auto* b = static_cast<GButton*>(t.pressed.Get())) b->SetPressed(false);
    t.pressed.Reset();
}

void Root::StopDrag(GObject& o) {
    for (auto& t : touches_) {
        if (t.dragging.Get() == &o) t.dragging.Reset();
        if (t.candidate.Get() == &o) t.candidate.Reset();
    }
}

bool Root::IsDragging(const GObject& o) const {
    for (auto& t : touches_)
        if (t.dragging.Get() == &o) return true;
    return false;
}

void Root::Bubble(GObject* from, Signal GObject::*sig, EventContext& ctx) {
    for (GObject* o = from; o; o = o->Container()) {
        ctx.sender = o;
        (o->*sig).Call(ctx);
        if (ctx.Stopped()) break;
    }
}

void Root::DispatchClick(GObject* target, EventContext& ctx) {
    // A press is heard once, however deep in its button the finger landed.
    for (GObject* o = target; o; o = o->Container())
        if (o->Kind() == ObjectKind::Button) {
            GButton::NotePress();
            break;
        }
    GObject* prev = nullptr;
    // prev is the child the click came up through, null at the first object. An object's own
    // HandleClick runs before its onClick listeners, and either can stop the climb.
    for (GObject* o = target; o; prev = o, o = o->Container()) {
        ctx.sender = o;
        o->HandleClick(ctx, prev);
        if (ctx.Stopped()) break;
        o->onClick.Call(ctx);
        if (ctx.Stopped()) break;
    }
}

void Root::HandlePointer(const PointerEvent& e) {
    Touch& t = TouchFor(e.id);
    switch (e.type) {
        case PointerEvent::Type::Down: Down(t, e); break;
        case PointerEvent::Type::Move: Move(t, e); break;
        case PointerEvent::Type::Up: Up(t, e); break;
        case PointerEvent::Type::Wheel: {
            for (GObject* o = HitTest(e.pos); o; o = o->Container())
                if (o->IsComponent())
                    if (ScrollPane* sp = static_cast<GComponent*>(o)->GetScrollPane()) {
                        sp->Wheel(e.wheel);
                        break;
                    }
            break;
        }
    }
    GObject::FlushDisposed();
}

void Root::Down(Touch& t, const PointerEvent& e) {
    // A second down without an up drops the earlier press: no onTouchEnd and no click are sent for
    // it.
    if (t.down) Release(t);
    t.down = true;
    t.downPos = t.pos = t.last = e.pos;
    t.lastTime = time_;
    t.cancelled = false;
    t.scrolling = false;
    GObject* hit = HitTest(e.pos);
    t.target = WeakRef(hit);

    auto* input = dynamic_cast<GTextInput*>(hit);
    // Touching anything but an editable input, empty stage included, takes the focus away.
    SetFocus(input && input->Editable() ? input : nullptr);

    EventContext ctx = ContextOf(hit, e);
    Bubble(hit, &GObject::onTouchBegin, ctx);

    for (GObject* o = t.target.Get(); o; o = o->Container())
        if (o->Kind() == ObjectKind::Button) {
            static_cast<GButton*>(o)->SetPressed(true);
            // pressed is set only to objects of kind Button, and scroller only to components; the
            // static_casts in Move and Up depend on it.
            t.pressed = WeakRef(o);
            break;
        }
    for (GObject* o = t.target.Get(); o; o = o->Container()) {
        EventContext c = ctx;
        c.sender = o;
        // The first object to accept the touch, from the deepest outwards, gets its moves alone,
        // so neither a drag candidate nor a scroller is looked for.
        if (o->CaptureBegin(c, t.target.Get())) {
            t.captor = WeakRef(o);
            return;
        }
    }
    // An onTouchBegin handler may already have called StartDrag; a candidate would then compete
    // with that drag.
    if (!t.dragging)
        for (GObject* o = t.target.Get(); o; o = o->Container())
            if (o->Draggable()) {
                t.candidate = WeakRef(o);
                break;
            }
    for (GObject* o = t.target.Get(); o; o = o->Container())
        if (o->IsComponent() && static_cast<GComponent*>(o)->GetScrollPane()) {
            t.scroller = WeakRef(o);
            break;
        }
}

void Root::Move(Touch& t, const PointerEvent& e) {
    Vec2 delta = e.pos - t.last;
    t.pos = e.pos;
    // time_ advances only in Update, so a second move within the same frame gets a dt of 0.
    float dt = time_ - t.lastTime;
    t.lastTime = time_;
    EventContext ctx = ContextOf(t.target.Get(), e);
    if (GObject* c = t.captor.Get()) {
        ctx.sender = c;
        c->CaptureMove(ctx);
        t.last = e.pos;
        return;
    }
    if (!t.down && !t.dragging) {
        t.last = e.pos;
        return;
    }
    Vec2 total = e.pos - t.downPos;
    // The distance must exceed the threshold: a move of (6, 8) is exactly 10 and starts nothing,
    // (8, 8) is about 11.3 and does. This comes before the scroll test, so a draggable object wins
    // over the pane around it when both pass on the same move.
    if (GObject* cand = t.candidate.Get(); cand && !t.dragging &&
                                          std::hypot(total.x, total.y) > kDragThreshold) {
        t.candidate.Reset();
        ctx.sender = cand;
        cand->onDragStart.Call(ctx);
        // The handler may have refused, or started dragging something else with this touch.
        if (!t.dragging && !ctx.DefaultPrevented() && cand->Draggable() && t.down) {
            t.dragging = WeakRef(cand);
            t.last = t.downPos;  // it keeps its place under the finger
        } else if (t.dragging) {
            t.last = e.pos;  // handed to an object the handler has just placed
        }
        if (t.dragging) {
            t.cancelled = true;
            if (auto* b = static_cast<GButton*>(t.pressed.Get())) b->SetPressed(false);
            t.pressed.Reset();
        }
    }
    if (GObject* d = t.dragging.Get()) {
        GObject* c = d->Container();
        // Both points are taken into the container's child space, so the object keeps up with the
        // finger under scaling: in a container drawn at double size, 12 pixels of finger travel
        // change the position by 6.
        Affine inv = (c ? c->ChildSpace(c->WorldMatrix()) : Affine{}).Inverse();
        Vec2 a = inv.Apply(t.last), b = inv.Apply(e.pos);
        d->SetPosition(d->Position() + (b - a));
        ctx.sender = d;
        d->onDragMove.Call(ctx);
        t.last = e.pos;
        return;
    }
    if (auto* sc = static_cast<GComponent*>(t.scroller.Get())) {
        ScrollPane* sp = sc->GetScrollPane();
        if (sp && !t.scrolling) {
            // Only travel the pane can follow counts. For a vertical pane a move of (30, 4)
            // measures 4 and leaves the press alive.
            float along = sp->ScrollsX() && sp->ScrollsY() ? std::hypot(total.x, total.y)
                        : sp->ScrollsY() ? std::abs(total.y) : std::abs(total.x);
            if (along > kDragThreshold) {
                t.scrolling = true;
                t.cancelled = true;
                t.candidate.Reset();
                sp->DragBegin();
                if (auto* b = static_cast<GButton*>(t.pressed.Get())) b->SetPressed(false);
                t.pressed.Reset();
            }
        }
        // The pane gets this event's step, not the whole travel: moves to 8 and then 12 pass on 4.
        if (sp && t.scrolling) sp->DragBy(delta, dt);
    }
    t.last = e.pos;
}

void Root::Up(Touch& t, const PointerEvent& e) {
    t.pos = e.pos;
    EventContext ctx = ContextOf(t.target.Get(), e);
    if (GObject* c = t.captor.Get()) {
        ctx.sender = c;
        c->CaptureEnd(ctx);
    }
    if (GObject* d = t.dragging.Get()) {
        // Reset before the handler runs, so IsDragging is already false inside onDragEnd.
        t.dragging.Reset();
        t.cancelled = true;
        ctx.sender = d;
        d->onDragEnd.Call(ctx);
    }
    if (t.scrolling)
        if (auto* sc = static_cast<GComponent*>(t.scroller.Get()))
            if (ScrollPane* sp = sc->GetScrollPane()) sp->DragEnd();
    if (auto* b = static_cast<GButton*>(t.pressed.Get())) b->SetPressed(false);

    GObject* target = t.target.Get();
    if (t.down && target) {
        EventContext te = ctx;
        Bubble(target, &GObject::onTouchEnd, te);
    }
    // The target is fetched again because an onTouchEnd handler may have destroyed it. A captured
    // touch can still click, since capturing does not set cancelled.
    if (t.down && !t.cancelled && (target = t.target.Get())) {
        GObject* up = HitTest(e.pos);
        // The click goes to the deepest object holding both where the finger went down and up.
        GObject* common = nullptr;
        // Down on a button's icon and up on its label clicks the button. If only the stage holds
        // both, nothing is clicked.
        for (GObject* o = target; o && !common; o = o->Container())
            if (o->IsAncestorOf(up)) common = o;
        if (common && common != stage_.get()) {
            ctx.initiator = target;
            DispatchClick(common, ctx);
        }
    }
    Release(t);
}

// dragging is left alone here; Up has ended it before this, and StopDrag clears it from code.
void Root::Release(Touch& t) {
    t.down = false;
    t.scrolling = false;
    t.target.Reset();
    t.pressed.Reset();
    t.candidate.Reset();
    t.captor.Reset();
    t.scroller.Reset();
}

bool Root::Click(GObject& o, int touchId) {
    Rect r = o.GlobalRect();
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    GObject* hit = HitTest(c);
    // Tested before the events are sent, since their handlers may move or remove the object. The
    // result only reports; the tap is sent either way.
    bool reached = hit && o.IsAncestorOf(hit);
    HandlePointer({PointerEvent::Type::Down, c, 0, touchId});
    HandlePointer({PointerEvent::Type::Up, c, 0, touchId});
    return reached;
}

bool Root::Drag(GObject& o, Vec2 to, int steps, int touchId) {
    Rect r = o.GlobalRect();
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    GObject* hit = HitTest(c);
    bool reached = hit && o.IsAncestorOf(hit);
    HandlePointer({PointerEvent::Type::Down, c, 0, touchId});
    steps = std::max(1, steps);
    // With 8 steps k runs from 1/8 to 1, so the last move lands on the end point before the up.
    // Zero or negative steps become one.
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        HandlePointer({PointerEvent::Type::Move, c + (to - c) * k, 0, touchId});
    }
    HandlePointer({PointerEvent::Type::Up, to, 0, touchId});
    return reached;
}

void Root::HandleTextInput(std::string_view utf8) {
    if (GTextInput* in = Focus()) in->InsertText(utf8);
    GObject::FlushDisposed();
}

void Root::HandleKey(Key key) {
    if (GTextInput* in = Focus()) {
        // These keys end the editing and are not passed to the input.
        if (key == Key::Escape || key == Key::Back) SetFocus(nullptr);
        else in->HandleKey(key);
    }
    GObject::FlushDisposed();
}

void Root::NoteMotion() {
    if (Root* r = Main()) r->moved_ = true;
}

void Root::Update(float dt) {
    // Cleared before the stage updates, so motion noted during that update can be read until the
    // next one.
    moved_ = false;
    time_ += dt;
    stage_->Update(dt);
    // Checked after the stage update, which may have taken the input off the stage.
    if (GTextInput* in = Focus(); in && !in->OnStage()) SetFocus(nullptr);
    GObject::FlushDisposed();
}

void Root::Draw(Renderer& r, const std::function<void()>& beneath) {
    drawList_.Begin(r, {0, 0, kWidth, kHeight});
    // Under a window the main frame stands still behind the dimming layer: it is kept.
    drawList_.SetBackdropEnd(ModalShown() && keepBackdrop_ ? static_cast<const GObject*>(modal_) : nullptr);
    stage_->DrawTree(drawList_, Affine{}, 1);
    r.SetColorMatrix(ColorMatrix::Identity());
    drawList_.End(beneath);
}

}  // namespace engine::ui

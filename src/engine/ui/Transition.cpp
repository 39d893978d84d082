/*
 * Plays timed keyframes on a component and its children. Setup or AddItem fills the item list;
 * Play looks up the targets and starts a round; Update uses up the delay and hands the remaining
 * time to Step, which applies the items that are due and ends or repeats the round. Items are
 * visited in list order, not by time, so of two that set the same property in one step the later
 * in the list wins. Play and Stop change a generation number, by which Step notices that a hook
 * has restarted or stopped the playback.
 */
#include "engine/ui/Transition.h"

#include <algorithm>

#include "engine/ui/GComponent.h"
#include "engine/ui/Root.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
// An unknown type falls back to position.
TransitionAction ParseAction(const std::string& s) {
    if (s == "size") return TransitionAction::Size;
    if (s == "alpha") return TransitionAction::Alpha;
    if (s == "scale") return TransitionAction::Scale;
    if (s == "rotation") return TransitionAction::Rotation;
    if (s == "visible") return TransitionAction::Visible;
    if (s == "label") return TransitionAction::Label;
    return TransitionAction::XY;
}
// A single number fills both components, so a scale of 0.5 is uniform. An absent or unusable value
// stays distinct from zero, which lets the caller choose another source.
std::optional<std::array<float, 2>> Values(const js::Json& o, const char* key) {
    const js::Json* v = js::Get(o, key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return std::array<float, 2>{v->get<bool>() ? 1.0f : 0.0f, 0};
    if (v->is_number()) {
        float f = v->get<float>();
        return std::array<float, 2>{f, f};
    }
    if (auto p = js::PairOf(*v)) return std::array<float, 2>{p->x, p->y};
    return std::nullopt;
}
std::array<float, 2> Read(const GObject& o, TransitionAction a) {
    switch (a) {
        case TransitionAction::XY: return {o.X(), o.Y()};
        case TransitionAction::Size: return {o.Width(), o.Height()};
        case TransitionAction::Alpha: return {o.Alpha(), 0};
        case TransitionAction::Scale: return {o.Scale().x, o.Scale().y};
        case TransitionAction::Rotation: return {o.Rotation(), 0};
        case TransitionAction::Visible: return {o.Visible() ? 1.0f : 0.0f, 0};
        case TransitionAction::Label: break;
    }
    return {0, 0};
}
}  // namespace

Transition::Transition(GComponent& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Transition::Setup(const js::Json& d) {
    autoPlay_ = js::Bool(d, "autoPlay", false);
    autoTimes_ = js::Int(d, "times", 1);
    autoDelay_ = js::Num(d, "delay", 0);
    const js::Json* items = js::Get(d, "items");
    if (!items || !items->is_array()) return;
    for (auto& e : *items) {
        TransitionItem it;
        it.time = std::max(0.0f, js::Num(e, "time", 0));
        it.target = js::Str(e, "target");
        it.action = ParseAction(js::Str(e, "type", "xy"));
        it.duration = std::max(0.0f, js::Num(e, "duration", 0));
        it.ease = ParseEase(js::Str(e, "ease", "quadOut"));
        it.from = Values(e, "from");
        // The end value comes from "to", else from "value", else it is (0, 0).
        it.to = Values(e, "to").value_or(Values(e, "value").value_or(std::array<float, 2>{0, 0}));
        it.label = js::Str(e, "label");
        // These have nothing to tween: they take effect once, when their time is reached.
        if (it.action == TransitionAction::Label || it.action == TransitionAction::Visible) it.duration = 0;
        items_.push_back(std::move(it));
    }
}

void Transition::AddItem(TransitionItem item) { items_.push_back(std::move(item)); }

float Transition::Duration() const {
    float d = 0;
    for (auto& it : items_) d = std::max(d, it.time + it.duration);
    return d;
}

float Transition::LabelTime(const std::string& label) const {
    for (auto& it : items_)
        if (it.action == TransitionAction::Label && it.label == label) return it.time;
    return -1;
}

void Transition::SetHook(const std::string& label, std::function<void()> fn) {
    if (fn) hooks_[label] = std::move(fn);
    else hooks_.erase(label);
}

// Done on each Play, so children added or replaced since the last one are found by name. A name
// that finds no child leaves the item without an object, and Step then passes over it.
void Transition::Resolve() {
    for (auto& it : items_) {
        if (it.action == TransitionAction::Label) continue;
        it.object = WeakRef(it.target.empty() ? static_cast<GObject*>(&owner_) : owner_.GetChild(it.target));
    }
}

// Clearing started makes an item without a "from" read its start value afresh in each round.
// Looping a move from 0 to 100 that way therefore starts its second round at 100, unless something
// has moved the object back.
void Transition::BeginRound() {
    time_ = 0;
    for (auto& it : items_) it.started = it.done = false;
}

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
    ++generation_;
    onComplete_ = std::move(onComplete);
    roundsLeft_ = times <= 0 ? -1 : times;
    delay_ = std::max(0.0f, delay);
    playing_ = true;
    Resolve();
    BeginRound();
    // Without a delay the items at time 0 apply before Play returns. If all of them are instant
    // and one round was asked for, onComplete runs here too.
    if (delay_ == 0) Step(0);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    playing_ = false;
    ++generation_;
    // Unfinished items jump to their end without further rounds. Labels are left out, so their
    // hooks do not run.
    if (setToComplete)
        for (auto& it : items_)
            if (!it.done && it.object && it.action != TransitionAction::Label) {
                if (!it.started) {
                    it.start = it.from.value_or(Read(*it.object.Get(), it.action));
                    it.started = true;
                }
                ApplyItem(it, 1);
                it.done = true;
            }
    if (processCallback && onComplete_) {
        // The callback is moved out first because it may call Play, which stores a new
        // onComplete_; that one must survive.
        auto cb = std::move(onComplete_);
        onComplete_ = nullptr;
        cb();
    }
}

void Transition::SetToStart() {
    Resolve();
    // Later keyframes of the same property come first, so the earliest start is what stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->from || !it->object || it->action == TransitionAction::Label) continue;
        // Works on a copy so that the item's own playback state and end value stay as they are.
        // The end is set as well as the start because visibility is taken from the end value
        // alone.
        TransitionItem first = *it;
        first.start = first.to = *it->from;
        first.duration = 0;
        ApplyItem(first, 1);
    }
}

void Transition::AutoPlay() {
    if (autoPlay_) Play(autoTimes_, autoDelay_);
}

void Transition::Update(float dt) {
    if (!playing_) return;
    if (roundsLeft_ >= 0) Root::NoteMotion();
    float adv = dt * timeScale_;
    // The time scale applies to the delay too. What is left of the step after the delay is played
    // at once: with 0.1 to wait and a step of 0.25, the round starts at 0.15.
    if (delay_ > 0) {
        delay_ -= adv;
        if (delay_ > 0) return;
        adv = -delay_;
        delay_ = 0;
    }
    Step(adv);
}

// Needs a live object and a start value already set. An instant item skips the easing and goes
// straight to its end.
void Transition::ApplyItem(TransitionItem& it, float p) {
    GObject& o = *it.object.Get();
    float e = it.duration > 0 ? EaseValue(it.ease, p) : 1.0f;
    float a = it.start[0] + (it.to[0] - it.start[0]) * e;
    float b = it.start[1] + (it.to[1] - it.start[1]) * e;
    switch (it.action) {
        case TransitionAction::XY: o.SetPosition(a, b); break;
        case TransitionAction::Size: o.SetSize(a, b); break;
        case TransitionAction::Alpha: o.SetAlpha(a); break;
        case TransitionAction::Scale: o.SetScale(a, b); break;
        case TransitionAction::Rotation: o.SetRotation(a); break;
        case TransitionAction::Visible: o.SetVisible(it.to[0] != 0); break;
        case TransitionAction::Label: break;
    }
}

void Transition::Step(float advance) {
    const unsigned gen = generation_;
    time_ += advance;
    // Going by index keeps the loop valid when a hook adds items, as does not touching the item
    // again after the hook.
    for (size_t i = 0; i < items_.size(); ++i) {
        TransitionItem& it = items_[i];
        if (it.done || time_ < it.time) continue;
        if (it.action == TransitionAction::Label) {
            it.done = true;
            auto h = hooks_.find(it.label);
            if (h != hooks_.end()) {
                auto fn = h->second;  // the hook may replace itself
                fn();
                if (gen != generation_ || !playing_) return;
            }
            continue;
        }
        // Counted as done, or the round would wait for it for ever.
        if (!it.object) {
            it.done = true;
            continue;
        }
        // The start is read when the item's time comes, not at Play, so it picks up where earlier
        // items left the property.
        if (!it.started) {
            it.start = it.from.value_or(Read(*it.object.Get(), it.action));
            it.started = true;
        }
        float p = it.duration > 0 ? std::min(1.0f, (time_ - it.time) / it.duration) : 1.0f;
        ApplyItem(it, p);
        if (p >= 1) it.done = true;
    }
    if (time_ < Duration()) return;
    // An item may still be open at this point, as its progress can round to just under 1; the next
    // step closes it.
    for (auto& it : items_)
        if (!it.done) return;
    if (roundsLeft_ > 0) --roundsLeft_;
    if (roundsLeft_ == 0) {
        playing_ = false;
        if (onComplete_) {
            auto cb = std::move(onComplete_);
            onComplete_ = nullptr;
            cb();
        }
        return;
    }
    // Taken before BeginRound resets the time, so that loops do not lose the excess: a 1 second
    // round reached at 1.2 continues at 0.2. The excess is capped at one round, so a step of 3.5
    // finishes two rounds and begins the third at 0. A round of no length waits for the next
    // Update instead of recursing without end.
    float over = time_ - Duration();
    BeginRound();
    if (Duration() > 0) Step(std::min(over, Duration()));
}

}  // namespace engine::ui

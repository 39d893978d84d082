/*
 * Moves objects linearly in world space by giving each one a TweenRunner that holds its queued
 * moves. The Tween functions find or add that runner and append an Item; Update then advances the
 * items in the order they were added, so where two drive the same axis the later one wins the
 * frame. Finished items leave the list before their callbacks run.
 */
#include "engine/routine/Tween.h"

#include <algorithm>

namespace engine {

void TweenRunner::Update(float dt) {
    GameObject& obj = Owner();
    // Callbacks may add tweens or destroy the object; take finished ones out first.
    std::vector<std::function<void()>> finished;
    for (auto& it : items_) {
        // The start point is read on the first update rather than when queued, so a tween begins
        // wherever the object is by then.
        if (!it.started) {
            it.started = true;
            Vec2 p = obj.WorldPosition();
            if (it.axis == Axis::X) it.from = {p.x, p.y}, it.to.y = p.y;
            else if (it.axis == Axis::Y) it.from = {p.x, p.y}, it.to.x = p.x;
            else it.from = p;
        }
        it.elapsed += dt;
        // A zero duration lands at once and avoids the division. With duration 0.5 and elapsed
        // 0.125, t is 0.25, so a move from 2 to 6 stands at 3.
        float t = it.duration <= 0 ? 1.0f : std::min(1.0f, it.elapsed / it.duration);
        Vec2 cur = obj.WorldPosition();
        Vec2 target = it.from + (it.to - it.from) * t;
        // The other axis keeps its present value, which lets a MoveX and a MoveY run together.
        if (it.axis == Axis::X) target.y = cur.y;
        if (it.axis == Axis::Y) target.x = cur.x;
        obj.SetWorldPosition(target);
        if (t >= 1.0f) {
            if (it.done) finished.push_back(std::move(it.done));
            it.duration = -1;  // mark
        }
    }
    std::erase_if(items_, [](const Item& i) { return i.duration < 0; });
    for (auto& cb : finished) {
        cb();
        // Callbacks still waiting are dropped once the object is marked.
        if (obj.Destroying()) return;
    }
}

namespace Tween {
namespace {
void Start(GameObject& obj, TweenRunner::Axis axis, Vec2 to, float duration, std::function<void()> done) {
    auto* runner = obj.GetComponent<TweenRunner>();
    if (!runner) runner = &obj.AddComponent<TweenRunner>();
    TweenRunner::Item item;
    item.axis = axis;
    item.to = to;
    item.duration = duration;
    item.done = std::move(done);
    runner->Add(std::move(item));
}
}  // namespace

void MoveTo(GameObject& obj, Vec2 to, float duration, std::function<void()> done) {
    Start(obj, TweenRunner::Axis::Both, to, duration, std::move(done));
}
void MoveX(GameObject& obj, float x, float duration, std::function<void()> done) {
    Start(obj, TweenRunner::Axis::X, {x, 0}, duration, std::move(done));
}
void MoveY(GameObject& obj, float y, float duration, std::function<void()> done) {
    Start(obj, TweenRunner::Axis::Y, {0, y}, duration, std::move(done));
}
void Kill(GameObject& obj) {
    if (auto* r = obj.GetComponent<TweenRunner>()) r->KillAll();
}
}  // namespace Tween

}  // namespace engine

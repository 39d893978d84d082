#include "engine/routine/Routine.h"

#include <algorithm>

namespace engine {

void Routine::Begin() {
    if (h_ && !h_.done()) h_.resume();
}

void Routine::Step(float dt) {
    if (Done()) return;
    auto& p = h_.promise();
    if (p.waitFrame) {
        p.waitFrame = false;
    } else if (p.until) {
        if (!p.until()) return;
        p.until = nullptr;
    } else {
        p.waitLeft -= dt;
        if (p.waitLeft > 0) return;
        p.waitLeft = 0;
    }
    h_.resume();
}

void RoutineRunner::Add(Routine r) {
    auto owned = std::make_unique<Routine>(std::move(r));
    Routine* raw = owned.get();
    routines_.push_back(std::move(owned));
    raw->Begin();
    // The body may have destroyed the host already; the runner then is gone with it too,
    // which is why nothing touches `this` after Begin() except through a live vector.
}

void RoutineRunner::Update(float dt) {
    // A routine may start others while it runs: step only those that were there before.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        routines_[i]->Step(dt);
        if (Owner().Destroying()) break;
    }
    std::erase_if(routines_, [](const auto& r) { return r->Done(); });
}

void StartRoutine(GameObject& host, Routine r) {
    auto* runner = host.GetComponent<RoutineRunner>();
    if (!runner) runner = &host.AddComponent<RoutineRunner>();
    runner->Add(std::move(r));
}

void StopRoutines(GameObject& host) {
    if (auto* runner = host.GetComponent<RoutineRunner>()) runner->StopAll();
}

}  // namespace engine

#pragma once
// Timed routines: C++20 coroutines started on a host object, so game code reads as its rules
// are told (`co_await Wait(1.0f);`). A routine ends with its host: destroying the host
// destroys the coroutine frame wherever it is suspended.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        float waitLeft = 0;            // seconds still to wait
        bool waitFrame = false;        // resume on the next frame
        std::function<bool()> until;   // resume once this holds
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !h_ || h_.done(); }
    // Advances by one frame of `dt` seconds; resumes the body when its wait is over.
    void Step(float dt);
    // Runs the body up to its first wait (as starting a routine does).
    void Begin();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// co_await Wait(seconds): resumes on the first frame on which the time has passed.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitLeft = seconds; }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resumes on the first frame on which pred() holds. Await a named
// one (`WaitUntil w{pred}; co_await w;`): GCC 12 destroys a temporary awaiter that owns a
// capturing lambda twice.
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred && pred(); }
    void await_suspend(Routine::Handle h) { h.promise().until = std::move(pred); }
    void await_resume() const noexcept {}
};

// The component that runs the routines hosted by an object.
class RoutineRunner : public Component {
public:
    void Add(Routine r);
    void Update(float dt) override;
    void StopAll() { routines_.clear(); }
    size_t Count() const { return routines_.size(); }

private:
    std::vector<std::unique_ptr<Routine>> routines_;
};

// Starts `r` on `host`: runs it at once up to its first wait, then once a frame with the host.
void StartRoutine(GameObject& host, Routine r);
void StopRoutines(GameObject& host);

}  // namespace engine

/*
 * Answers each time query from one of two sources, chosen by virtual_: the system clocks, or
 * stored counters that move only through Advance. Local time is UTC plus an offset in both modes.
 * SetMainClock copies over the one global instance, so references obtained earlier from MainClock
 * see the new clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
// Asked for the present moment on each call, so the offset includes any daylight saving now in
// force.
int64_t SystemZoneOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}
Clock g_main;
}  // namespace

Clock::Clock() : realStartMono_(SteadySeconds()) {}

Clock Clock::Virtual(int64_t startEpochSeconds, double tzOffsetHours) {
    Clock c;
    c.virtual_ = true;
    c.virtualUtc_ = static_cast<double>(startEpochSeconds);
    // Zones need not be whole hours: 5.75 becomes 20700 seconds.
    c.tzOffset_ = static_cast<int64_t>(std::lround(tzOffsetHours * 3600.0));
    return c;
}

double Clock::NowUtc() const { return virtual_ ? virtualUtc_ : SystemSeconds(); }

int64_t Clock::LocalOffsetSeconds() const { return virtual_ ? tzOffset_ : SystemZoneOffset(); }

double Clock::NowLocal() const { return NowUtc() + static_cast<double>(LocalOffsetSeconds()); }

void Clock::Advance(double seconds) {
    // Negative steps are dropped, so virtual time does not run backwards.
    if (!virtual_ || seconds <= 0) return;
    virtualUtc_ += seconds;
    virtualMono_ += seconds;
}

double Clock::Monotonic() const { return virtual_ ? virtualMono_ : SteadySeconds() - realStartMono_; }

Clock& MainClock() { return g_main; }
void SetMainClock(const Clock& clock) { g_main = clock; }

}  // namespace engine

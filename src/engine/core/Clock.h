#pragma once
// One clock for UTC, local time and frame time. The real clock reads the system; the virtual
// one is moved by the main loop (frame by frame) and by the automation driver's jumps.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Real clock by default.
    Clock();
    static Clock Virtual(int64_t startEpochSeconds, double tzOffsetHours);

    bool IsVirtual() const { return virtual_; }

    // Seconds since 1970-01-01 00:00:00 UTC, with fraction.
    double NowUtc() const;
    // Local time as seconds since the epoch in the local zone (UTC plus the zone offset).
    double NowLocal() const;
    // Offset of local time from UTC, in seconds.
    int64_t LocalOffsetSeconds() const;

    // Virtual clock only: advance wall time (frames and jumps both move it).
    void Advance(double seconds);

    // Seconds since the clock was made (monotonic); frame timing uses it.
    double Monotonic() const;

private:
    bool virtual_ = false;
    double virtualUtc_ = 0;
    double virtualMono_ = 0;
    int64_t tzOffset_ = 0;
    double realStartMono_ = 0;
};

// The clock the running program uses. Set by the application, read by everyone.
Clock& MainClock();
void SetMainClock(const Clock& clock);

}  // namespace engine

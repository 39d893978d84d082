#pragma once
// The idle rewards: what the idle battle earns while the player is away. Each stage names four
// items and what each earns per second; the time counted since the last collection is capped
// at Constant.MaxbenefitTime hours, and time beyond the cap is lost.
#include <cstdint>
#include <vector>

#include "game/config/Lesson.h"
#include "game/rules/GetThingItem.h"

class IdleRewards {
public:
    // item1..item4 with efficiency1..efficiency4 of the stage row.
    static constexpr int kItems = 4;
    static constexpr std::int32_t kSecondsPerHour = 60 * 60;

    // Seconds of idle time from `lastCollection` to `now`, at most `capHours` hours; a clock
    // set back gives none. This is where the cap is applied.
    static std::int32_t IdleTime(std::int64_t now, std::int64_t lastCollection, std::int32_t capHours);
    // What item k (1 to 4) earns in `seconds`: its rate times the time, cut to a whole number,
    // and never less than 1.
    static std::int32_t Amount(const config::Lesson& lesson, int k, std::int32_t seconds);
    // Item k's earnings in an hour, as the tab shows them (0.5 a second shows 1800).
    static std::int32_t HourlyRate(const config::Lesson& lesson, int k);

    struct Collection {
        std::int32_t totalTime = 0;       // idle seconds counted, after the cap
        bool hasLesson = false;           // false once every stage is won: nothing is earned
        config::Lesson lesson;            // the stage that earned them
        std::vector<GetThingItem> lines;  // granted, in item order
        // False when the store refused the commit: nothing was granted, the timer runs on,
        // and the not-saved tip was reported (ShowTips).
        bool saved = true;
    };
    // Collects now, as one commit: the idle time is counted and capped, the timer restarts
    // (whatever the player does next), and the current stage's four items are granted.
    static Collection Collect();
};

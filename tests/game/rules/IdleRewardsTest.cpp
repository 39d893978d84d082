#include "game/rules/IdleRewards.h"

#include <gtest/gtest.h>

TEST(IdleTime, CountsFromTheLastCollectionUpToTheCap) {
    const struct {
        std::int32_t now, last, capHours, expected;
    } cases[] = {
        {10'000, 6'400, 12, 3'600},            // an hour away
        {300'000, 40'800, 12, 43'200},         // three days away: twelve hours
        {1'000, 5'000, 12, 0},                 // a clock set back gives nothing
        {1'000, 0, 0, 0},                      // no cap, no idle time
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdleRewards::IdleTime(c.now, c.last, c.capHours), c.expected) << c.now << " - " << c.last;
}

/*
 * Checks that a virtual clock ignores a negative step and keeps its zone offset, and that equally
 * seeded random sources draw the same numbers, with the upper bound left out.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

TEST(Clock, VirtualClockMovesOnlyWhenAdvancedAndKeepsItsZone) {
    auto c = engine::Clock::Virtual(1000, 8);
    EXPECT_DOUBLE_EQ(c.NowUtc(), 1000);
    EXPECT_DOUBLE_EQ(c.NowLocal(), 1000 + 8 * 3600);
    c.Advance(2.5);
    c.Advance(-10);  // never backwards
    EXPECT_DOUBLE_EQ(c.NowUtc(), 1002.5);
    EXPECT_DOUBLE_EQ(c.Monotonic(), 2.5);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

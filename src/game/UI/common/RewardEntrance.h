#pragma once
// Rewards land one after another: each row of a reward list plays its "pop" (the icon grows past
// its size and settles, its count fades in), a short beat after the row before it. The rows
// stand still until their turn, so the list reads in order. Runs on the frame clock, so the
// virtual clock of the driver gives the same frames every time.
#include "engine/ui/GList.h"

class RewardEntrance {
public:
    // Between one row's start and the next's.
    static constexpr float kStagger = 0.075f;

    static void Play(engine::ui::GList& list);
};

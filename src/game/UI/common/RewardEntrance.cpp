/*
 * Starts the entrance of every row at once, each with a delay that grows with its index; rows
 * without a "pop" are skipped but still take up their beat.
 */
#include "game/UI/common/RewardEntrance.h"

#include "engine/ui/Transition.h"

void RewardEntrance::Play(engine::ui::GList& list) {
    for (int i = 0; i < list.NumItems(); ++i) {
        auto* row = dynamic_cast<engine::ui::GComponent*>(list.GetItem(i));
        engine::ui::Transition* pop = row ? row->GetTransition("pop") : nullptr;
        if (!pop) continue;
        // Puts the row in its first frame now, or it would stand there finished until its delay is
        // over. Row 4 waits 4 * 0.075 = 0.3.
        pop->SetToStart();
        pop->Play(1, static_cast<float>(i) * kStagger);
    }
}

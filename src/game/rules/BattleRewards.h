#pragma once
// The rewards of a won battle, granted once when the victory screen opens. The progress (next
// stage, dungeon level and challenge) is recorded before that by GameUtils::OpenSummary, so the
// rewards are those of the row that was fought.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/BattleType.h"
#include "game/rules/GetThingItem.h"

class BattleRewards {
public:
    // A stage row's drop1..drop5 with num1..num5.
    static constexpr int kStageDrops = 5;
    // An equipment drop takes one of its group's first rows, each as likely.
    static constexpr int kEquipDropRows = 4;

    // Grants the rewards of row `cfgId` of the kind's table, each at once and all in one commit,
    // in this order; the lines granted.
    //   stage:             drop k with num k, when set and not 0
    //   resource, experience, breach dungeons: awardItem1/2 with awardNum1/2, when set and not 0
    //   equipment dungeon: awardItem1 with awardNum1 when above 0, then awardNum2 pieces drawn
    //                      from the drop group awardItem2
    static std::vector<GetThingItem> Grant(BattleType type, const std::string& cfgId);
};

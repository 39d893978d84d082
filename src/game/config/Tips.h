#pragma once
// Message texts shown to the player (file "Tips", one object); they may hold {var} variables.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Tips : public BaseConfig {
public:
    Tips();
    Tips(const Json* base, const Json* overlay);

    std::string diamondShortage;  // not enough diamonds
    std::string moneyShortage;  // not enough gold
    std::string exchange;  // confirm a market purchase
    std::string refresh;  // confirm a paid market refresh; {diamond}
    std::string lessonChallengeNum;  // confirm buying dungeon attempts; {diamond}
    std::string heroStarMax;  // hero already at its highest star
    std::string heroLevelMax;  // hero at its highest level
    std::string starUpUpgrade;  // hero must gain a star before more levels
    std::string itemNameShortage;  // not enough of an item; {itemName}
    std::string itemShortage;  // not enough of an item without a record
    std::string equipShortage;  // not enough equipment pieces for a star
    std::string setHeadSuccess;  // head icon changed
    std::string battleTimesShortage;  // no dungeon attempts left
    std::string pleaseCompleteLastLesson;  // dungeon level beyond the one reached
    std::string alreadyPassed;  // last stage already passed
    std::string positionFull;  // all five line-up places taken
    std::string setHeroPosition;  // battle started with no hero placed
    std::string getFree;  // buy caption of a shop row while the shop is off
    std::string needLevel;  // shown by no screen
    std::string leaveBattle;  // confirm leaving a battle, which counts as lost
    std::string notSaved;  // an action the store could not commit; nothing of it was kept
    std::string storeLost;  // the save file went away while playing: confirm saving it again there
    std::string spendingLimit;  // a pack refused by the monthly spending limit; {limit}, {spent}
    std::string achievementNotReached;  // an achievement claimed before it is reached
    std::string achievementClaimed;  // an achievement claimed twice
    std::string purchaseCreditedTo;  // a pack credited to the account that bought it, not the one played; {name}, {num}
    std::string dailyNotDone;  // a daily task or chest claimed before it is reached
    std::string dailyClaimed;  // a daily task or chest claimed a second time today
};

}  // namespace config

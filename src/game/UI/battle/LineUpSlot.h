#pragma once
// One place of the line-up screen (component "上阵英雄"): empty, holding a hero, or lending its
// hero to the copy that follows the finger while it is dragged.
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/Hero.h"

class UIShangZhenYingXiong;

class LineUpSlot {
public:
    explicit LineUpSlot(UIShangZhenYingXiong* slotUi = nullptr) : ui(slotUi) {}

    void HeroGoToBattle(std::shared_ptr<data::Hero> hero);
    void HeroDownUpBattle();
    // The dragged copy only: shows the hero without taking it into the slot.
    void ShowMoveHero(const data::Hero& hero);
    // The slot being dragged: its hero stays, only its look empties.
    void HideMoveHero();
    // An enemy slot: the enemy's icon at the battle's level.
    void ShowEnemy(const std::string& heroId, std::int32_t level);

    std::int32_t HeroId() const { return _heroData ? _heroData->id : -1; }

    UIShangZhenYingXiong* ui = nullptr;
    std::shared_ptr<data::Hero> _heroData;
    bool isLineUp = false;

private:
    void Look(bool empty, bool item, bool background);
};

#pragma once
// The hero tab: one slot per hero kind, filled from the front with the heroes the player owns
// (in the order they were gained), and every stack of hero pieces. It changes no player data;
// a save of a hero, an item stack or an equipment piece refreshes it on the next frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/UI/hero/UIHero.h"
#include "game/data/UserThingItem.h"

class HeroView : public BaseView<UIHero> {
public:
    const char* ClassName() const override { return "HeroView"; }
    // "User" for the gold a card's red dot weighs: a purchase elsewhere can take a level-up away.
    std::vector<std::string> DataInterests() override { return {"Hero", "UserThingItem", "EquipItem", "User"}; }

    // The piece stacks of the last refresh, in stored order; the piece list renders from it.
    std::vector<std::shared_ptr<data::UserThingItem>> _heroPieceList;

protected:
    UIHero* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void _heroListItemClick(engine::ui::EventContext& ctx);
    void _clickHeroPieceItem(engine::ui::EventContext& ctx);
};

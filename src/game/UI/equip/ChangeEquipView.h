#pragma once
// The change window of one slot of one hero: the piece worn there (if any) beside the selected
// candidate, and every unworn piece that fits the slot, best first. Putting the selected piece
// on takes the old one off in the same commit.
#include <tuple>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/equip/UIChangeEquip.h"
#include "game/rules/EQUIP_TYPE.h"

namespace data {
class EquipItem;
}

class ChangeEquipView : public BaseView<UIChangeEquip, ChangeEquipView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> equipPos;   // the slot, 1 to 4 (EQUIP_TYPE)
        ViewArgs::Required<std::int32_t> heroRowId;  // the hero dressed (data::Hero::id)
        std::int32_t equipRowId = -1;                // the piece worn there now, -1 for none
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::equipPos, "equipPos", ParamKey::equipPos),
                               ViewArgs::Field(&Args::heroRowId, "heroRowId", ParamKey::heroId),
                               ViewArgs::Field(&Args::equipRowId, "equipRowId", ParamKey::id)};
        }
    };

    const char* ClassName() const override { return "ChangeEquipView"; }
    std::vector<std::string> DataInterests() override { return {"EquipItem"}; }

    void ClickEquipItem(engine::ui::EventContext& ctx);
    void ClickWearBtn();
    // Rebuilds the candidates and every part of the window from the player's pieces.
    void SetData() override;

    // Higher quality first, then higher level, then more stars.
    static void SortCandidates(std::vector<std::shared_ptr<data::EquipItem>>& pieces);

    std::shared_ptr<data::EquipItem> _curEquipData;
    std::int32_t _heroId = 0;
    EQUIP_TYPE _equipPos = EQUIP_TYPE::ET_NULL;
    std::vector<std::shared_ptr<data::EquipItem>> _equipItemList;
    int _selectIndex = 0;

protected:
    UIChangeEquip* InitUI() override;
    void BeforeData() override;
};

#pragma once
// The level-up page of the refining window: the piece now and one level on, the cost of that
// level, and the one-key offer: as many levels as the player's items pay for at once.
#include <tuple>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/equip/RefiningEquipmentView.h"
#include "game/UI/equip/UIEquipLevelUp.h"
#include "game/config/EquipInfo.h"

namespace data {
class EquipItem;
}

class EquipLevelUpView : public BaseView<UIEquipLevelUp, EquipLevelUpView> {
public:
    // A page of the refining window: it reads the window's arguments.
    using Args = RefiningEquipmentView::Args;

    const char* ClassName() const override { return "EquipLevelUpView"; }
    std::vector<std::string> DataInterests() override { return {"EquipItem"}; }

    void ClickLevelUpBtn();
    void ClickOneKeyLevelUpBtn();
    // Fills _canLevelUpCount, _canLevelUpCostId and _canLevelUpCostNum; true when count > 0.
    bool CanLevelUpCount();

    std::shared_ptr<data::EquipItem> _equipData;
    config::EquipInfo _equipInfoCfg;
    std::int32_t _maxLevel = 0;
    std::int32_t _canLevelUpCount = 0;
    std::string _canLevelUpCostId;
    std::int32_t _canLevelUpCostNum = 0;

protected:
    UIEquipLevelUp* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};

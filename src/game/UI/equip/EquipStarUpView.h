#pragma once
// The star-up page of the refining window: the piece now and one star on, and the spare copies
// the next star takes (pieces of the star row's material that are unworn, level 1, no star).
#include <tuple>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/equip/RefiningEquipmentView.h"
#include "game/UI/equip/UIEquipStarUp.h"
#include "game/config/ConfigList.h"
#include "game/config/EquipStar.h"

namespace data {
class EquipItem;
}

class EquipStarUpView : public BaseView<UIEquipStarUp, EquipStarUpView> {
public:
    // A page of the refining window: it reads the window's arguments.
    using Args = RefiningEquipmentView::Args;

    const char* ClassName() const override { return "EquipStarUpView"; }
    std::vector<std::string> DataInterests() override { return {"EquipItem"}; }

    void ClickStarUpBtn();
    // The spare pieces the next star may use: the star row's material, never the piece itself.
    std::int32_t SpareCount() const;

    std::shared_ptr<data::EquipItem> _equipData;
    const ConfigList<config::EquipStar>* _equipStarCfg = nullptr;
    std::int32_t _maxStar = 0;

protected:
    UIEquipStarUp* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};

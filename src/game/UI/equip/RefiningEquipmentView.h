#pragma once
// The refining window of one piece: two pages, level-up and star-up, switched by the window's
// tab controller. The window shows nothing of its own; the pages are its sub-views.
#include <tuple>
#include <memory>
#include <vector>

#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/equip/UIRefiningEquipment.h"

class RefiningEquipmentView : public BaseView<UIRefiningEquipment, RefiningEquipmentView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> equipRowId;  // the piece (data::EquipItem::id); its pages read it too
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::equipRowId, "equipRowId", ParamKey::id)};
        }
    };

    const char* ClassName() const override { return "RefiningEquipmentView"; }

protected:
    UIRefiningEquipment* InitUI() override;
    std::vector<std::unique_ptr<IView>> SubViews() override;
    void SetData() override {}
};

#pragma once
// The detail window of a worn piece: its card, and the ways on from it: take it off, change it
// for another piece, or refine it. Filled once; every action closes the window.
#include <tuple>
#include <memory>

#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/equip/UIEquipDetail.h"

namespace data {
class EquipItem;
}

class EquipDetailView : public BaseView<UIEquipDetail, EquipDetailView> {
public:
    struct Args {
        ViewArgs::Required<std::int32_t> equipRowId;  // the piece (data::EquipItem::id)
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::equipRowId, "equipRowId", ParamKey::id)};
        }
    };

    const char* ClassName() const override { return "EquipDetailView"; }

    void ClickUnfixBtn();
    void ClickChangeBtn();
    void ClickRefineBtn();
    void ClickWearBtn();

    std::shared_ptr<data::EquipItem> _equipData;

protected:
    // Closes the detail; the piece, to name to the next window (none without a piece).
    std::shared_ptr<data::EquipItem> CloseForPiece();
    UIEquipDetail* InitUI() override;
    void BeforeData() override;
    void SetData() override;
};

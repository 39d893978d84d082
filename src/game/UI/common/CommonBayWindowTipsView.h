#pragma once
// The floating tip: a message that rises in, stays a moment and closes itself.
#include <tuple>
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/common/UITongYongPiaoChuangTiShi.h"

class CommonBayWindowTipsView : public BaseView<UITongYongPiaoChuangTiShi, CommonBayWindowTipsView> {
public:
    struct Args {
        ViewArgs::Required<std::string> tips;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::tips, "tips", ParamKey::tips)};
        }
    };

    const char* ClassName() const override { return "CommonBayWindowTipsView"; }

    void CloseWindow();

protected:
    UITongYongPiaoChuangTiShi* InitUI() override;
    void BeforeData() override;
    void SetData() override {}
};

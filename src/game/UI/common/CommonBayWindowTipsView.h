#pragma once
// The floating tip: a message that rises in, stays a moment and closes itself.
#include "game/view/BaseView.h"
#include "game/UI/common/UITongYongPiaoChuangTiShi.h"

class CommonBayWindowTipsView : public BaseView<UITongYongPiaoChuangTiShi> {
public:
    const char* ClassName() const override { return "CommonBayWindowTipsView"; }

    void CloseWindow();

protected:
    UITongYongPiaoChuangTiShi* InitUI() override;
    void BeforeData() override;
    void SetData() override {}
};

#pragma once
// Shown while a purchase waits for the store; the purchase flow closes it.
#include "game/view/BaseView.h"
#include "game/UI/common/UITongYongJiaZaiJieMian.h"

class LoadingPanel : public BaseView<UITongYongJiaZaiJieMian> {
public:
    const char* ClassName() const override { return "LoadingPanel"; }

protected:
    UITongYongJiaZaiJieMian* InitUI() override {
        return static_cast<UITongYongJiaZaiJieMian*>(Own(UITongYongJiaZaiJieMian::CreateInstance()));
    }
    void SetData() override {}
};

#pragma once
// The confirmation dialog, also the alert: a message with {name} variables, an optional item
// above it, OK and (for confirmations) a close button. OK closes the dialog, then runs the action.
#include <functional>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/common/UITongYongTiShi.h"

class ConfirmView : public BaseView<UITongYongTiShi> {
public:
    const char* ClassName() const override { return "ConfirmView"; }

    std::function<void()> _okAction;

protected:
    UITongYongTiShi* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void _confirm();
};

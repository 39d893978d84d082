#pragma once
// The confirmation dialog, also the alert: a message with {name} variables, an optional item
// above it, OK and (for confirmations) a close button. OK closes the dialog, then runs the action.
#include <memory>
#include <cstdint>
#include <tuple>
#include <functional>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/common/UITongYongTiShi.h"

class ConfirmView : public BaseView<UITongYongTiShi, ConfirmView> {
public:
    struct Args {
        ViewArgs::Required<std::string> tips;        // the message, {name} variables filled from varDict
        bool hideClose = false;                      // an alert: no close button
        std::shared_ptr<Params> varDict = nullptr;
        std::function<void()> okAction = {};         // run after OK has closed the dialog
        std::string thingId = {};                    // an item shown above the message, if any
        std::string thingType = {};
        std::int32_t thingNum = 0;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::tips, "tips", ParamKey::tips),
                               ViewArgs::Field(&Args::hideClose, "hideClose", ParamKey::hideClose),
                               ViewArgs::Field(&Args::varDict, "varDict", ParamKey::varDict),
                               ViewArgs::Field(&Args::okAction, "okAction", ParamKey::okAction),
                               ViewArgs::Field(&Args::thingId, "thingId", ParamKey::thingId),
                               ViewArgs::Field(&Args::thingType, "thingType", ParamKey::thingType),
                               ViewArgs::Field(&Args::thingNum, "thingNum", ParamKey::thingNum)};
        }
    };

    const char* ClassName() const override { return "ConfirmView"; }

    // A spend of `diamonds`: opens the dialog with `args` (the price and what the player gets),
    // or, when the player chose not to be asked at that price (SpendConfirm), runs the action at
    // once. The action checks again when it runs, so OK after a change meanwhile is still safe.
    static void AskSpend(std::int32_t diamonds, Args args);

    std::function<void()> _okAction;

protected:
    UITongYongTiShi* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void _confirm();
};

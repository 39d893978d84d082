/*
 * Fills one dialog for questions and alerts alike from its arguments, and runs the given action on
 * OK. SetData writes the message, replaces its variables through TextForm and chooses the pages
 * for the close button and the item. AskSpend is the entry for purchases: it either opens the
 * dialog or goes straight to the action.
 */
#include "game/UI/common/ConfirmView.h"

#include <cstdint>
#include <memory>

#include "engine/ui/Controller.h"
#include "game/view/UIManager.h"
#include "game/base/LogUtils.h"
#include "game/base/ParamKeys.h"
#include "game/view/SpendConfirm.h"

namespace {
// How a template value reads in the message.
std::string TextForm(const Params::Value& v) {
    // Tries the stored types one after another: true reads "true" and an int32 5 reads "5". An
    // enum reads as its number, and a type not listed here leaves the variable empty.
    if (const auto* s = v.As<std::string>()) return *s;
    if (const auto* b = v.As<bool>()) return *b ? "true" : "false";
    if (const auto* i = v.As<std::int32_t>()) return std::to_string(*i);
    if (const auto* l = v.As<std::int64_t>()) return std::to_string(*l);
    if (const auto* h = v.As<std::int16_t>()) return std::to_string(*h);
    if (const auto* f = v.As<float>()) return LogUtils::FormatStr("{0}", {*f});
    if (const auto* d = v.As<double>()) return LogUtils::FormatStr("{0}", {*d});
    if (auto n = v.EnumNumber()) return std::to_string(*n);
    return {};
}
}  // namespace

UITongYongTiShi* ConfirmView::InitUI() { return static_cast<UITongYongTiShi*>(Own(UITongYongTiShi::CreateInstance())); }

void ConfirmView::BeforeData() {
    ui->okBtn->onClick.Set([this] { _confirm(); });
}

void ConfirmView::SetData() {
    _okAction = args().okAction;
    ui->tips->SetText(*args().tips);
    // The dictionary is optional. The message has to be set first, as it holds the {name} places;
    // all values are set before the single flush redraws the text.
    if (const auto& varDict = args().varDict) {
        for (const auto& [name, value] : *varDict) ui->tips->SetVar(name, TextForm(value));
        ui->tips->FlushVars();
    }
    ui->hideClose->SetSelectedPage(args().hideClose ? "true" : "false");
    const std::string& thingId = args().thingId;
    if (thingId.empty()) {
        ui->type->SetSelectedPage("normal");
        return;
    }
    ui->type->SetSelectedPage("thing");
    // The icon gets -1 in place of a count, because the amount is written in the label of its own
    // below.
    ui->thingItem->InitWithThingId(thingId, args().thingType, -1);
    ui->thingNum->SetText(std::to_string(args().thingNum));
}

void ConfirmView::_confirm() {
    // The action runs with the dialog already closed, so a dialog it opens stands on top.
    uiManager().CloseCurrent();
    // An alert may come without an action; OK then just closes it.
    if (_okAction) _okAction();
}

void ConfirmView::AskSpend(std::int32_t diamonds, Args args) {
    if (!SpendConfirm::Asks(diamonds)) {
        if (args.okAction) args.okAction();
        return;
    }
    // args is this function's own copy, so its strings and its action can be moved into the
    // dialog.
    UIManager::inst().OpenWindow<ConfirmView>(std::move(args));
}

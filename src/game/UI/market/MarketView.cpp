#include "game/UI/market/MarketView.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/StringSource.h"
#include "game/UI/common/ConfirmView.h"
#include "game/UI/common/GetThingView.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/market/LieBiaoXiang.h"
#include "game/UI/market/UILieBiaoXiang.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/base/SoundCue.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/RedDots.h"
#include "game/view/UIManager.h"

UIMarket* MarketView::InitUI() {
    // The main frame holds the tab's component as its child "market".
    auto* parent = ParentUI();
    // The component is looked up in the main frame, not created and owned here; without a parent
    // ui is null, hence the null checks in the other methods.
    return parent ? parent->GetChild<UIMarket>("market") : nullptr;
}

void MarketView::BeforeData() {
    ui->onAddedToStage.Add([] { LogManager::inst().Log("MarketView", "ShowSub"); });
    ui->onRemovedFromStage.Add([] { LogManager::inst().Log("MarketView", "HideSub"); });
    ui->marketList->SetItemRenderer([this](int index, engine::ui::GObject& item) { MarketListItemRender(index, item); });
    ui->refreshBtn->onClick.Set([this] { _refresh(); });
}

void MarketView::SetData() {
    auto& items = data().marketItems();
    if (items.count() == 0) _refreshMarket();
    ui->marketList->SetNumItems(items.count());
    const data::MarketInfo& info = data().marketInfo();
    UIShuaXinAnNiu* btn = ui->refreshBtn;
    if (btn->status) btn->status->SetSelectedPage(info.refreshNum > TOTAL_REFRESH_TIME - 1 ? "diamond" : "free");
    if (btn->btnTitle) {
        btn->btnTitle->SetVar("times", std::to_string(TOTAL_REFRESH_TIME - info.refreshNum));
        btn->btnTitle->SetVar("diamond", std::to_string(REFRESH_DIAMOND));
        btn->btnTitle->FlushVars();
    }
    btn->redDot->SetVisible(RedDots::FreeRefresh());
    CostCue::Button(btn, MarketActions::CanRefresh());
    const bool recovering = info.refreshNum > 0;
    ui->restTimeLabel->SetVisible(recovering);
    ui->clockIcon->SetVisible(recovering);
    ui->restTitle->SetVisible(recovering);
    ui->fullLab->SetVisible(!recovering);
}

void MarketView::TimeProgress() {
    BaseView::TimeProgress();
    const data::MarketInfo& info = data().marketInfo();
    if (info.refreshNum == 0) return;
    const std::int64_t now = GameUtils::NowUtc();
    const std::int64_t left = static_cast<std::int64_t>(info.refreshTime) + REFRESH_TIME_RECOVER - now;
    // After a long absence the period is long over: the clock shows zero while the stock catches
    // up. A clock set back shows the whole wait the recovery rule will make, as the summon tab's
    // timers do, not a two hours that would not come true.
    const std::int64_t shown = std::max<std::int64_t>(left, 0);
    ui->restTimeLabel->SetVar("restTime", GameUtils::FormatLeftWords(shown, true)).FlushVars();
    // This runs on the tick and after every refresh of the tab; the stock comes back one a
    // second, never in a burst.
    if (now == lastRecovery_) return;
    if (RecoverRefresh(now)) lastRecovery_ = now;
}

void MarketView::MarketListItemRender(int index, engine::ui::GObject& item) {
    if (auto* slot = dynamic_cast<UILieBiaoXiang*>(&item)) LieBiaoXiang::InitWithIndex(*slot, index, &MarketView::_buy);
}

void MarketView::_refresh() {
    if (MarketActions::FreeRefreshLeft()) {
        uiManager().Show(MarketActions::Refresh().refusal);
        return;
    }
    if (ActionOutcome can = MarketActions::CanRefresh(); !can) {
        uiManager().Show(can.refusal);
        return;
    }
    auto varDict = std::make_shared<Params>();
    (*varDict)["diamond"] = REFRESH_DIAMOND;
    ConfirmView::AskSpend(REFRESH_DIAMOND, ConfirmView::Args{.tips = config().tips.refresh,
                                                            .varDict = std::move(varDict),
                                                            .okAction = [] { _paidRefresh(); }});
}

void MarketView::_paidRefresh() {
    // Checked again at OK: a free refresh may have come back, or the balance changed, meanwhile.
    UIManager::inst().Show(MarketActions::Refresh().refusal);
}

void MarketView::_buy(int index) {
    auto& items = Data::inst().marketItems();
    if (index < 0 || index >= items.count()) {
        LogUtils::E("market: no slot {0} to buy", {index});
        return;
    }
    const data::MarketItem& slot = items[index];
    const std::int32_t recordId = slot.id;
    if (ActionOutcome can = MarketActions::CanBuy(recordId); !can) {
        UIManager::inst().Show(can.refusal);
        return;
    }
    ConfirmView::Args ask{.tips = Config::inst().tips.exchange,
                          .okAction = [recordId] { _okAction(recordId); },
                          .thingId = slot.thingId,
                          .thingType = slot.thingType,
                          .thingNum = slot.number};
    if (slot.buyType != "diamond") {
        UIManager::inst().OpenWindow<ConfirmView>(std::move(ask));
        return;
    }
    // A diamond good says its price, and asks as every spend of diamonds does.
    const std::string* text = engine::ui::StringSource::Get("market/code/buyDiamond");
    ask.tips = text ? *text : std::string("花费 {diamond} 钻石购买这件商品？");
    ask.varDict = std::make_shared<Params>();
    (*ask.varDict)["diamond"] = std::to_string(slot.price);
    ConfirmView::AskSpend(slot.price, std::move(ask));
}

void MarketView::_okAction(std::int32_t recordId) {
    // Checked again at OK: the lot may be sold, or the balance changed, since the dialog opened.
    auto bought = MarketActions::Buy(recordId);
    if (!bought) {
        UIManager::inst().Show(bought.refusal);
        return;
    }
    SoundCue::Play(SoundCue::buy);
    UIManager::inst().OpenWindow<GetThingView>(GetThingView::Args{.thingItemList = std::move(bought.change.things)});
}

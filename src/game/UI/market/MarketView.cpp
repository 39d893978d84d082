#include "game/UI/market/MarketView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/ConfirmView.h"
#include "game/UI/common/GetThingView.h"
#include "game/UI/market/LieBiaoXiang.h"
#include "game/UI/market/UILieBiaoXiang.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/GetThingItem.h"
#include "game/view/UIManager.h"

namespace {

constexpr const char* kGroupColors[] = {GameUtils::QUALITY_GREEN, GameUtils::QUALITY_BLUE, GameUtils::QUALITY_PURPLE,
                                        GameUtils::QUALITY_ORANGE};

bool PaysDiamonds(const data::MarketItem& slot) { return slot.buyType == "diamond"; }

std::int32_t& Balance(const data::MarketItem& slot) {
    data::User& user = Data::inst().user();
    return PaysDiamonds(slot) ? user.diamond : user.money;
}

// The shortage tip when the player cannot pay the slot; empty when they can.
std::string ShortageTip(const data::MarketItem& slot) {
    if (Balance(slot) >= slot.price) return {};
    const config::Tips& tips = Config::inst().tips;
    return PaysDiamonds(slot) ? tips.diamondShortage : tips.moneyShortage;
}

// Unit price times lot, truncated; content that would make it negative or overflow is held in
// range, so a purchase never adds currency or wraps around.
std::int32_t LotPrice(float unit, std::int32_t number) {
    const float total = std::trunc(unit * static_cast<float>(number));
    if (!(total > 0.0f)) return 0;
    if (total >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(total);
}

}  // namespace

UIMarket* MarketView::InitUI() {
    // The main frame holds the tab's component as its child "market".
    auto* parent = ParentUI();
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
    // After a long absence the period is long over: the clock shows zero while the stock catches up.
    const auto shown = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, REFRESH_TIME_RECOVER));
    ui->restTimeLabel->SetVar("restTime", GameUtils::FormatLeftTime(shown)).FlushVars();
    // This runs on the tick and after every refresh of the tab; the stock comes back one a
    // second, never in a burst.
    if (now == lastRecovery_) return;
    if (RecoverRefresh(now)) lastRecovery_ = now;
}

bool MarketView::RecoverRefresh(std::int64_t now) {
    data::MarketInfo& info = Data::inst().marketInfo();
    if (info.refreshNum <= 0) return false;
    if (now - static_cast<std::int64_t>(info.refreshTime) < REFRESH_TIME_RECOVER) return false;
    info.refreshNum -= 1;
    info.refreshTime += REFRESH_TIME_RECOVER;
    info.Save();
    return true;
}

void MarketView::MarketListItemRender(int index, engine::ui::GObject& item) {
    if (auto* slot = dynamic_cast<UILieBiaoXiang*>(&item)) LieBiaoXiang::InitWithIndex(*slot, index, &MarketView::_buy);
}

void MarketView::_refresh() {
    const data::MarketInfo& info = data().marketInfo();
    if (info.refreshNum < TOTAL_REFRESH_TIME) {
        _refreshMarket();
        return;
    }
    if (data().user().diamond < REFRESH_DIAMOND) {
        uiManager().Alert(config().tips.diamondShortage);
        return;
    }
    auto varDict = std::make_shared<Params>();
    (*varDict)["diamond"] = REFRESH_DIAMOND;
    uiManager().Confirm(config().tips.refresh, varDict, [] { _paidRefresh(); });
}

void MarketView::_paidRefresh() {
    // A free refresh that came back while the dialog was open is used instead of the diamonds.
    if (Data::inst().marketInfo().refreshNum < TOTAL_REFRESH_TIME) {
        _refreshMarket();
        return;
    }
    data::User& user = Data::inst().user();
    // Tested again at OK: the balance may have changed since the dialog opened.
    if (user.diamond < REFRESH_DIAMOND) {
        UIManager::inst().Alert(Config::inst().tips.diamondShortage);
        return;
    }
    engine::StoreTransaction tx;
    user.diamond -= REFRESH_DIAMOND;
    user.Save();
    _refreshMarket();
}

MarketView::Groups MarketView::GetGroups() {
    Groups groups;
    for (const config::Thing& thing : Config::inst().thingHash.Values()) {
        if (thing.max <= 0) continue;
        for (size_t g = 0; g < groups.size(); ++g)
            if (thing.color == kGroupColors[g]) groups[g].push_back(&thing);
    }
    return groups;
}

int MarketView::DrawGroup(const Groups& groups, bool* redrawn) {
    const int r = engine::MainRandom().Range(0, 100);
    int group = 0;
    int bound = QUALITY_WEIGHT[0];
    while (group < 3 && r >= bound) bound += QUALITY_WEIGHT[static_cast<size_t>(++group)];
    if (!groups[static_cast<size_t>(group)].empty()) return group;
    // Content left this quality without goods: draw again among the qualities that have some,
    // keeping their odds to one another.
    int total = 0;
    for (size_t g = 0; g < groups.size(); ++g)
        if (!groups[g].empty()) total += QUALITY_WEIGHT[g];
    if (total == 0) return -1;
    if (redrawn) *redrawn = true;
    int pick = engine::MainRandom().Range(0, total);
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty()) continue;
        if (pick < QUALITY_WEIGHT[g]) return static_cast<int>(g);
        pick -= QUALITY_WEIGHT[g];
    }
    return -1;
}

void MarketView::_getRandomThing(const std::vector<const config::Thing*>& group, data::MarketItem& slot) {
    if (group.empty()) return;
    engine::Random& random = engine::MainRandom();
    const config::Thing& thing = *group[static_cast<size_t>(random.Range(0, static_cast<int>(group.size())))];
    const float u = random.Value();
    // Range gives `min` when the two are equal.
    slot.number = random.Range(thing.min, thing.max);
    slot.buyType = u < 0.5f ? "money" : "diamond";
    slot.price = LotPrice(slot.buyType == "money" ? thing.money : thing.diamond, slot.number);
    slot.sold = false;
    slot.thingId = thing.id;
    slot.thingType = thing.thingsType;
}

void MarketView::_refreshMarket() {
    const Groups groups = GetGroups();
    if (std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g.empty(); })) {
        LogUtils::E("market: no item of the four qualities has a market lot; the goods stay as they are");
        return;
    }
    engine::StoreTransaction tx;
    data::MarketInfo& info = Data::inst().marketInfo();
    auto& items = Data::inst().marketItems();
    // The recovery clock starts with the first used free refresh.
    if (info.refreshNum == 0) info.refreshTime = GameUtils::NowUtc();
    if (items.count() > 0 && info.refreshNum <= TOTAL_REFRESH_TIME - 1) info.refreshNum += 1;
    info.Save();
    items.Clear();
    bool redrawn = false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const int group = DrawGroup(groups, &redrawn);
        auto slot = std::make_shared<data::MarketItem>();
        _getRandomThing(groups[static_cast<size_t>(group)], *slot);
        items.Add(slot);
    }
    if (redrawn) LogUtils::E("market: a quality without goods was drawn; drew again among the others");
}

void MarketView::_buy(int index) {
    auto& items = Data::inst().marketItems();
    if (index < 0 || index >= items.count()) {
        LogUtils::E("market: no slot {0} to buy", {index});
        return;
    }
    const data::MarketItem& slot = items[index];
    if (slot.sold) {
        LogUtils::E("market: slot {0} is sold already", {index});
        return;
    }
    if (std::string tip = ShortageTip(slot); !tip.empty()) {
        UIManager::inst().Alert(tip);
        return;
    }
    const std::int32_t recordId = slot.id;
    UIManager::inst().OpenWindow<ConfirmView>(ConfirmView::Args{.tips = Config::inst().tips.exchange,
                                                                .okAction = [recordId] { _okAction(recordId); },
                                                                .thingId = slot.thingId,
                                                                .thingType = slot.thingType,
                                                                .thingNum = slot.number});
}

void MarketView::_okAction(std::int32_t recordId) {
    data::MarketItem* slot = Data::inst().marketItems().Find(recordId);
    if (!slot || slot->sold) {
        LogUtils::E("market: the confirmed slot is gone or sold already");
        return;
    }
    // Tested again at OK: the balance may have changed since the dialog opened.
    if (std::string tip = ShortageTip(*slot); !tip.empty()) {
        UIManager::inst().Alert(tip);
        return;
    }
    const GetThingItem bought{slot->thingId, slot->number, slot->thingType};
    {
        engine::StoreTransaction tx;
        Balance(*slot) -= slot->price;
        Data::inst().user().Save();
        GameUtils::AddThingsItem(slot->thingId, slot->number, slot->thingType);
        slot->sold = true;
        slot->Save();
    }
    UIManager::inst().OpenWindow<GetThingView>(GetThingView::Args{.thingItemList = std::vector<GetThingItem>{bought}});
}

/*
 * Stocks the market with random lots, sells them, and counts and gives back its free refreshes. A
 * refresh runs from the checks of CanRefresh through payment into Restock, which sorts the
 * config's items by quality, draws a quality and then an item for each slot, and replaces the old
 * lots. A purchase passes through Buyable, which CanBuy shares, so asking and buying follow the
 * same rules. The state lies in the player's User, MarketInfo and market item records. Checks come
 * before the commit is opened, so a refusal by them changes nothing.
 */
#include "game/rules/MarketActions.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"

namespace {

// The position of a colour here is its group index, so the order must match QUALITY_WEIGHT.
constexpr const char* kGroupColors[] = {GameUtils::QUALITY_GREEN, GameUtils::QUALITY_BLUE, GameUtils::QUALITY_PURPLE,
                                        GameUtils::QUALITY_ORANGE};

const std::string kDiamond = std::to_string(GameUtils::DIAMOND);
const std::string kGold = std::to_string(GameUtils::GOLD);

// Any other text in buyType counts as gold.
bool PaysDiamonds(const data::MarketItem& slot) { return slot.buyType == "diamond"; }

// Returns a reference into the played user's record; the caller changes it in place and must save
// the user itself.
std::int32_t& Balance(const data::MarketItem& slot) {
    data::User& user = Data::inst().user();
    return PaysDiamonds(slot) ? user.diamond : user.money;
}

// Unit price times lot, truncated; content that would make it negative or overflow is held in
// range, so a purchase never adds currency or wraps around.
std::int32_t LotPrice(float unit, std::int32_t number) {
    const float total = std::trunc(unit * static_cast<float>(number));
    // Written as a negation so that a NaN product also ends as 0.
    if (!(total > 0.0f)) return 0;
    // This is the largest float below 2^31; the next one would not fit the cast. In the normal
    // case 2.5 times 3 is 7.5 and becomes 7.
    if (total >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(total);
}

bool NoGoods(const MarketActions::Groups& groups) {
    return std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g.empty(); });
}

// The checks of a purchase; the lot when it may be bought.
data::MarketItem* Buyable(std::int32_t rowId, Refusal& why) {
    data::MarketItem* slot = Data::inst().marketItems().Find(rowId);
    if (!slot) {
        LogUtils::E("market: no slot of row {0} to buy", {rowId});
        return nullptr;
    }
    if (slot->sold) {
        LogUtils::E("market: slot of row {0} is sold already", {rowId});
        return nullptr;
    }
    // The two returns above leave `why` as it came, which makes them silent; only a shortage fills
    // it.
    if (auto shortage = GameUtils::Shortage(PaysDiamonds(*slot) ? kDiamond : kGold, slot->price)) {
        why = *shortage;
        return nullptr;
    }
    return slot;
}

}  // namespace

MarketActions::Groups MarketActions::GetGroups() {
    Groups groups;
    for (const config::Thing& thing : Config::inst().thingHash.Values()) {
        // A max of zero or less keeps an item out of the market, as does a colour outside the
        // four. The groups hold pointers to the config's items, not copies.
        if (thing.max <= 0) continue;
        for (size_t g = 0; g < groups.size(); ++g)
            if (thing.color == kGroupColors[g]) groups[g].push_back(&thing);
    }
    return groups;
}

int MarketActions::DrawGroup(const Groups& groups, bool* redrawn) {
    // The bounds add up to 50, 80, 95 and 100. A roll of 85 passes 50 and 80 but not 95, so it
    // gives group 2, purple.
    const int r = engine::MainRandom().Range(0, 100);
    int group = 0;
    int bound = QUALITY_WEIGHT[0];
    while (group < 3 && r >= bound) bound += QUALITY_WEIGHT[static_cast<size_t>(++group)];
    if (!groups[static_cast<size_t>(group)].empty()) return group;
    // Content left this quality without goods: draw again among the qualities that have some,
    // keeping their odds to one another.
    int total = 0;
    // With only purple empty the total is 85. A pick of 60 is past green's 50, leaves 10, and
    // falls within blue's 30.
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

void MarketActions::RandomLot(const std::vector<const config::Thing*>& group, data::MarketItem& slot) {
    if (group.empty()) return;
    engine::Random& random = engine::MainRandom();
    const config::Thing& thing = *group[static_cast<size_t>(random.Range(0, static_cast<int>(group.size())))];
    // Drawn before the number although it is used after it; changing the order of the draws
    // changes the market a seed gives.
    const float u = random.Value();
    // Range gives `min` when the two are equal.
    slot.number = random.Range(thing.min, thing.max);
    slot.buyType = u < 0.5f ? "money" : "diamond";
    slot.price = LotPrice(slot.buyType == "money" ? thing.money : thing.diamond, slot.number);
    slot.sold = false;
    slot.thingId = thing.id;
    slot.thingType = thing.thingsType;
}

ActionOutcome MarketActions::Restock() {
    const Groups groups = GetGroups();
    // Checked before anything is cleared or counted. It also means DrawGroup cannot return -1
    // below, where its result is used as an index.
    if (NoGoods(groups)) {
        LogUtils::E("market: no item of the four qualities has a market lot; the goods stay as they are");
        return ActionOutcome::Refused();
    }
    ActionCommit commit;
    data::MarketInfo& info = Data::inst().marketInfo();
    auto& items = Data::inst().marketItems();
    // The recovery clock starts with the first used free refresh.
    if (info.refreshNum == 0) info.refreshTime = GameUtils::NowUtc();
    // Must run before Clear, since an empty market marks the first stock, which uses no refresh.
    // At five used the count stays, so a paid refresh does not raise it.
    if (items.count() > 0 && info.refreshNum <= TOTAL_REFRESH_TIME - 1) info.refreshNum += 1;
    info.Save();
    items.Clear();
    bool redrawn = false;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const int group = DrawGroup(groups, &redrawn);
        auto slot = std::make_shared<data::MarketItem>();
        RandomLot(groups[static_cast<size_t>(group)], *slot);
        items.Add(slot);
    }
    if (redrawn) LogUtils::E("market: a quality without goods was drawn; drew again among the others");
    return commit.Finish(ActionOutcome::Done());
}

bool MarketActions::RecoverRefresh(std::int64_t now) {
    data::MarketInfo& info = Data::inst().marketInfo();
    if (info.refreshNum <= 0) return false;
    if (now - static_cast<std::int64_t>(info.refreshTime) < REFRESH_TIME_RECOVER) return false;
    info.refreshNum -= 1;
    // Moves on by one period, not to `now`, so time already waited still counts. With the clock at
    // 1000, three used and now 16000, one call gives 2 used and 8200, the next 1 used and 15400,
    // and a third returns false.
    info.refreshTime += REFRESH_TIME_RECOVER;
    info.Save();
    return true;
}

bool MarketActions::FreeRefreshLeft() { return Data::inst().marketInfo().refreshNum < TOTAL_REFRESH_TIME; }

ActionOutcome MarketActions::CanBuy(std::int32_t rowId) {
    Refusal why;
    return Buyable(rowId, why) ? ActionOutcome::Done() : ActionOutcome::Refused(std::move(why));
}

Outcome<MarketActions::Bought> MarketActions::Buy(std::int32_t rowId) {
    Refusal why;
    data::MarketItem* slot = Buyable(rowId, why);
    if (!slot) return Outcome<Bought>::Refused(std::move(why));
    Bought bought{rowId, {GetThingItem{slot->thingId, slot->number, slot->thingType}}};
    ActionCommit commit;
    // Price, goods and sold mark all change inside the commit opened above, so none is kept
    // without the others.
    Balance(*slot) -= slot->price;
    Data::inst().user().Save();
    GameUtils::AddThingsItem(slot->thingId, slot->number, slot->thingType);
    slot->sold = true;
    slot->Save();
    ActionEvents::Publish({ActionKind::MarketBought});
    return commit.Finish(Outcome<Bought>::Done(std::move(bought)));
}

ActionOutcome MarketActions::CanRefresh() {
    if (!FreeRefreshLeft())
        if (auto shortage = GameUtils::Shortage(kDiamond, REFRESH_DIAMOND)) return ActionOutcome::Refused(*shortage);
    // Restock makes the same check, but Refresh pays before calling it, so a lack of goods has to
    // be found here.
    if (NoGoods(GetGroups())) {
        LogUtils::E("market: no item of the four qualities has a market lot; the goods stay as they are");
        return ActionOutcome::Refused();
    }
    return ActionOutcome::Done();
}

Outcome<MarketActions::Refreshed> MarketActions::Refresh() {
    if (ActionOutcome can = CanRefresh(); !can) return Outcome<Refreshed>::Refused(can.refusal);
    Refreshed refreshed;
    // Read before Restock, which raises the count. With four used this refresh is free, yet
    // afterwards five are used and the same question would answer paid.
    refreshed.paid = !FreeRefreshLeft();
    ActionCommit commit;
    if (refreshed.paid) {
        data::User& user = Data::inst().user();
        user.diamond -= REFRESH_DIAMOND;
        user.Save();
        ActionEvents::Publish({ActionKind::CurrencySpent, REFRESH_DIAMOND, std::to_string(GameUtils::DIAMOND)});
    }
    Restock();
    refreshed.refreshNum = Data::inst().marketInfo().refreshNum;
    ActionEvents::Publish({ActionKind::MarketRefreshed});
    return commit.Finish(Outcome<Refreshed>::Done(refreshed));
}

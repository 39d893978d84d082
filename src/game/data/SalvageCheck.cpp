#include "game/data/SalvageCheck.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"

namespace {

std::optional<std::int32_t> Decimal(std::string_view text) {
    std::int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    if (std::to_string(value) != text) return std::nullopt;  // "+1", "01": not a number we write
    return value;
}

// The account of a key "data{account}:...".
std::optional<std::int32_t> AccountOf(std::string_view key) {
    if (!key.starts_with("data")) return std::nullopt;
    const auto colon = key.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return Decimal(key.substr(4, colon - 4));
}

// The ids of the rows of `type` that came over for `account`, in id order.
std::vector<std::int32_t> RowIds(std::int32_t account, std::string_view type) {
    const std::string prefix = DataKey::One(account, type) + ":";
    std::set<std::int32_t> ids;
    for (const std::string& key : engine::MainStore().KeysWithPrefix(prefix))
        if (auto id = Decimal(std::string_view(key).substr(prefix.size()))) ids.insert(*id);
    return {ids.begin(), ids.end()};
}

// A list lost with its page while rows of it came over: the rows would be out of play for good.
template <typename T>
bool RelistRows(std::int32_t account) {
    auto& store = engine::MainStore();
    const std::string listKey = DataKey::List(account, T::Type);
    if (store.HasKey(listKey)) return false;
    const std::vector<std::int32_t> ids = RowIds(account, T::Type);
    if (ids.empty()) return false;
    std::string text = "[";
    for (const std::int32_t id : ids) text += (text.size() > 1 ? "," : "") + std::to_string(id);
    store.SetString(listKey, text + "]");
    return true;
}

// The normal load of a record that came over; a missing one is left missing, not invented.
template <typename T>
void LoadOne(std::int32_t account) {
    if (engine::MainStore().HasKey(DataKey::One(account, T::Type))) BaseOneData::GetOne<T>();
}

}  // namespace

void SalvageCheck::Run() {
    auto& store = engine::MainStore();
    const auto salvage = store.TakeSalvage();
    if (!salvage || salvage->carried == 0) return;
    engine::StoreTransaction tx(store);

    std::set<std::int32_t> accounts;
    std::map<std::int32_t, std::string> names;  // account -> a name that leads to it
    for (const auto& [key, value] : store.All()) {
        if (auto account = AccountOf(key)) accounts.insert(*account);
        if (!key.starts_with(DataKey::UserNamePrefix)) continue;
        if (const auto* text = std::get_if<std::string>(&value))
            if (auto account = Decimal(*text)) names.emplace(*account, key.substr(DataKey::UserNamePrefix.size()));
    }
    const std::size_t asideBefore = store.KeysWithPrefix(DataKey::AsidePrefix).size();
    int relisted = 0;
    int relinked = 0;
    const std::int32_t current = Data::userIdentify;
    for (const std::int32_t account : accounts) {
        Data::userIdentify = account;
        relisted += RelistRows<data::Hero>(account) + RelistRows<data::EquipItem>(account) +
                    RelistRows<data::UserThingItem>(account) + RelistRows<data::MarketItem>(account);
        // The loads an account gets when it is chosen, with their repairs; what they build is dropped.
        LoadOne<data::User>(account);
        LoadOne<data::MarketInfo>(account);
        LoadOne<data::LessonStar>(account);
        LoadOne<data::GuideState>(account);
        LoadOne<data::DailyTask>(account);
        LoadOne<data::PlayStats>(account);
        DataList<data::Hero>::GetList();
        DataList<data::EquipItem>::GetList();
        DataList<data::UserThingItem>::GetList();
        DataList<data::MarketItem>::GetList();
        if (names.contains(account) || !store.HasKey(DataKey::One(account, data::User::Type))) continue;
        const std::string name = BaseOneData::GetOne<data::User>().name;
        if (name.empty() || store.HasKey(DataKey::UserName(name))) continue;
        store.SetString(DataKey::UserName(name), std::to_string(account));
        names.emplace(account, name);
        ++relinked;
    }
    Data::userIdentify = current;
    // The name the game starts with went with its page: with one account there is no doubt whose.
    bool chosen = false;
    if (!store.HasKey(DataKey::CurrentUserName) && names.size() == 1) {
        store.SetString(DataKey::CurrentUserName, names.begin()->second);
        chosen = true;
    }
    const std::size_t aside = store.KeysWithPrefix(DataKey::AsidePrefix).size() - asideBefore;
    LogUtils::E("checked the " + std::to_string(accounts.size()) + " accounts carried over from " +
                salvage->from.string() + ": " + std::to_string(aside) + " records kept aside under " +
                std::string(DataKey::AsidePrefix) + ", " + std::to_string(relisted) +
                " lost id lists made again from their rows, " + std::to_string(relinked) +
                " lost names linked to their accounts again" + (chosen ? ", the only account chosen again" : ""));
}

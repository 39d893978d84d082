#include "game/data/Data.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/DataKey.h"
#include "game/data/DataNotification.h"
#include "game/data/SalvageCheck.h"

namespace {

constexpr std::int32_t kAccountMin = 1000;
constexpr std::int32_t kAccountEnd = 9999;  // not included

std::unique_ptr<Data>& Instance() {
    static std::unique_ptr<Data> instance;
    return instance;
}

// The account number of a "user_name:" text; 0 for none or for text that is not a decimal number.
std::int32_t ParseAccount(std::string_view text) {
    std::int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return 0;
    return value;
}

std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::floor(engine::MainClock().NowUtc())); }

}  // namespace

Data& Data::inst() {
    auto& instance = Instance();
    if (!instance) {
        // The pointer is set before Load runs, so an inst() call made during loading would get
        // this object and not build a second one.
        instance.reset(new Data());
        instance->Load();
    }
    return *instance;
}

bool Data::HasInst() { return Instance() != nullptr; }

void Data::Reset() {
    Instance().reset();
    userIdentify = 0;
}

void Data::Load() {
    auto& store = engine::MainStore();
    // Choosing the account, its repairs and a new game's first records: one commit, so a crash
    // never leaves a name without its records.
    engine::StoreTransaction tx(store);
    // Records carried over from a damaged store are checked before one of them is chosen.
    SalvageCheck::Run();

    // Without a stored name, choose one as the account screen would, and keep it.
    std::string name;
    const auto current = store.Get(DataKey::CurrentUserName);
    if (current && std::holds_alternative<std::string>(*current)) {
        name = std::get<std::string>(*current);
    } else {
        name = "Player" + std::to_string(engine::MainRandom().Range(kAccountMin, kAccountEnd));
        store.SetString(DataKey::CurrentUserName, name);
    }

    const std::string nameKey = DataKey::UserName(name);
    const std::string number = store.GetString(nameKey);
    userIdentify = ParseAccount(number);
    if (userIdentify == 0 && !number.empty()) {
        const std::string aside = DataKey::Aside(nameKey);
        store.SetString(aside, number);
        LogUtils::E("unreadable account number in " + nameKey + " kept as " + aside + "; a new account replaces it");
    }
    const bool isNew = userIdentify == 0;
    if (isNew) {
        userIdentify = DrawAccountNumber();
        store.SetString(nameKey, std::to_string(userIdentify));
    }

    user_ = BaseOneData::GetOne<data::User>();
    heroes_ = DataList<data::Hero>::GetList();
    marketInfo_ = BaseOneData::GetOne<data::MarketInfo>();
    marketItems_ = DataList<data::MarketItem>::GetList();
    userThingItems_ = DataList<data::UserThingItem>::GetList();
    equipItems_ = DataList<data::EquipItem>::GetList();
    lessonStar_ = BaseOneData::GetOne<data::LessonStar>();
    guideState_ = BaseOneData::GetOne<data::GuideState>();
    dailyTask_ = BaseOneData::GetOne<data::DailyTask>();
    playStats_ = BaseOneData::GetOne<data::PlayStats>();

    if (isNew) NewGame(name);
}

void Data::Rollback() {
    if (!HasInst()) return;
    Data& d = inst();
    // A record the store does not hold readably (the refused commit was its first save) is a
    // default one, as a load would make it.
    const auto reread = [](auto& record) {
        std::remove_reference_t<decltype(record)> stored;
        BaseOneData::Read(stored);
        record = stored;
    };
    reread(d.user_);
    reread(d.marketInfo_);
    reread(d.lessonStar_);
    reread(d.guideState_);
    reread(d.dailyTask_);
    reread(d.playStats_);
    d.heroes_.Reload();
    d.marketItems_.Reload();
    d.userThingItems_.Reload();
    d.equipItems_.Reload();
    for (std::string_view type : {d.user_.TypeName(), d.marketInfo_.TypeName(), data::Hero::Type, data::MarketItem::Type,
                                  data::UserThingItem::Type, data::EquipItem::Type, data::LessonStar::Type, data::GuideState::Type,
                                  data::DailyTask::Type, data::PlayStats::Type})
        DataNotification::Inst().SendDataChange(type);
}

std::int32_t Data::DrawAccountNumber() {
    std::set<std::int32_t> used;
    const std::string_view prefix = DataKey::UserNamePrefix;
    for (const auto& [key, value] : engine::MainStore().All()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // Text that is no number enters the set as 0, which lies below the drawn range and blocks
        // nothing.
        if (const auto* text = std::get_if<std::string>(&value)) used.insert(ParseAccount(*text));
    }
    // Two names must never share one set of records, so a number in use is drawn again.
    std::int32_t free = 0;
    // This scan only proves that some number from 1000 to 9998 is free. Without it the random loop
    // at the end would never finish once they were all taken.
    for (std::int32_t n = kAccountMin; n < kAccountEnd && free == 0; ++n) {
        if (!used.contains(n)) free = n;
    }
    if (free == 0) {
        // Every four-digit number is taken: go on above them.
        std::int32_t n = kAccountEnd;
        while (used.contains(n)) ++n;
        return n;
    }
    while (true) {
        const std::int32_t n = engine::MainRandom().Range(kAccountMin, kAccountEnd);
        if (!used.contains(n)) return n;
    }
}

std::vector<std::string> Data::NamesOf(std::int32_t account) {
    std::vector<std::string> names;
    if (account == 0) return names;
    const std::string_view prefix = DataKey::UserNamePrefix;
    auto& store = engine::MainStore();
    for (const std::string& key : store.KeysWithPrefix(prefix)) {
        if (ParseAccount(store.GetString(key)) == account) names.push_back(key.substr(prefix.size()));
    }
    return names;
}

void Data::NewGame(const std::string& name) {
    const Config& config = Config::inst();
    const config::Constant& constant = config.constant;

    auto hero = std::make_shared<data::Hero>();
    hero->heroId = constant.initHeroId;
    hero->star = 0;
    hero->level = 1;
    hero->evolveLevel = constant.firstEvolveLevel;
    hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
    heroes_.Add(std::move(hero));

    user_.name = name;
    user_.exp = config.playLevelHash["1"].costExp;
    user_.currentLesson = constant.initLessonId;
    for (std::int32_t* level : {&user_.resourceLessonLevel, &user_.equipLessonLevel, &user_.experienceLessonLevel,
                                &user_.breachLessonLevel}) {
        if (*level == 0) *level = 1;
    }
    user_.resourceLessonSurplusNum = 2;
    user_.equipLessonSurplusNum = 2;
    user_.experienceLessonSurplusNum = 2;
    user_.breachLessonSurplusNum = 2;
    user_.lessonRefreshTime = data::User::TodayText();
    const std::int64_t now = NowSeconds();
    user_.onHookReceiveTime = now;
    user_.normalSummonTime = now;
    user_.superSummonTime = now;
    user_.battleLineUp = {{"CommonLesson", {{"1", heroes_[0].id}}}};
    user_.headId = constant.initHeroId;
    user_.Save();
    // Only an account made from now on is guided; one saved before keeps the default: over.
    guideState_ = data::GuideState{};
    guideState_.step = 0;
    guideState_.Save();
}

#include "game/UI/main/HomeView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <variant>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextInput.h"
#include "game/view/UIManager.h"
#include "game/UI/main/SettingsView.h"
#include "game/base/Params.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataList.h"
#include "game/data/RecordJson.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

namespace {

constexpr std::int32_t kAccountMin = 1000;
constexpr std::int32_t kAccountEnd = 9999;  // not included
constexpr int kEquipCopies = 12;
constexpr std::int32_t kHeroPieces = 500;
constexpr std::int32_t kBasisCount = 1000000;

// Adds rows of one type to an account other than the current one, numbering them from that
// account's own sequence (and above any id it lists), which it leaves at the last id given.
template <typename T>
class SeniorRows {
public:
    explicit SeniorRows(std::int32_t account) : account_(account) {
        auto& store = engine::MainStore();
        last_ = store.GetInt(DataKey::Sequence(account, T::Type), 0);
        const BaseListData::Json ids =
            RecordJson::Parse(store.GetString(DataKey::List(account, T::Type)), DataKey::List(account, T::Type));
        if (ids.is_array())
            for (const BaseListData::Json& id : ids)
                if (id.is_number_integer()) last_ = std::max<std::int64_t>(last_, id.get<std::int64_t>());
    }
    ~SeniorRows() {
        if (added_) engine::MainStore().SetInt(DataKey::Sequence(account_, T::Type), last_);
    }
    SeniorRows(const SeniorRows&) = delete;
    SeniorRows& operator=(const SeniorRows&) = delete;

    std::shared_ptr<T> Make() { return std::make_shared<T>(BaseListData::Unnumbered{}); }
    void Add(std::shared_ptr<T> row) {
        row->id = static_cast<std::int32_t>(++last_);
        list_.Add(std::move(row), account_);
        added_ = true;
    }

private:
    std::int32_t account_;
    std::int64_t last_ = 0;
    bool added_ = false;
    DataList<T> list_;
};

}  // namespace

UIHome* HomeView::InitUI() { return static_cast<UIHome*>(Own(UIHome::CreateInstance())); }

std::string HomeView::LanguageTitle(const std::string& code) {
    // Each language named in itself, so a player who cannot read the others finds their own.
    if (code.empty() || code == "cn") return "简体中文";
    if (code == "tw") return "繁體中文";
    if (code == "en") return "English";
    if (code == "vi") return "Tiếng Việt";
    if (code == "de") return "Deutsch";
    if (code == "kr") return "한국어";
    return {};
}

void HomeView::BeforeData() {
    auto& store = engine::MainStore();
    ui->startBtn->onClick.Set([this] { ClickStartBtn(); });
    ui->switchLangBtn->onClick.Set([this] { uiManager().OpenWindow("SelectLanguageView"); });
    ui->settingsBtn->onClick.Set([this] { ClickSettingsBtn(); });
    ui->bg->SetURL(kBackground);

    username = store.GetString(DataKey::CurrentUserName);
    if (username.empty()) {
        username = "Player" + std::to_string(engine::MainRandom().Range(kAccountMin, kAccountEnd));
        store.SetString(DataKey::CurrentUserName, username);
    }
    ui->userName->SetText(username);
    // With no choice stored the game speaks the system's language (or the shipped one): name that.
    std::string language = store.GetString("select_language");
    if (language.empty()) language = Config::language;
    ui->switchLangBtn->SetText(LanguageTitle(language));

    InitSeniorAccount();
}

void HomeView::ClickSettingsBtn() {
    // The window exports the account of the name as it stands in the field now.
    uiManager().OpenWindow<SettingsView>(SettingsView::Args{.accountName = ui->userName->Text()});
}

void HomeView::ClickStartBtn() {
    LogManager::inst().Log("HomeView", "startBtn");
    // Taken as the player left it: the account logic decides what any text selects.
    username = ui->userName->Text();
    engine::MainStore().SetString(DataKey::CurrentUserName, username);
    Data::inst().Init();
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::StartGame);
}

void HomeView::InitSeniorAccount() {
    auto& store = engine::MainStore();
    const std::string nameKey = DataKey::UserName(kSeniorName);
    if (!store.GetString(nameKey).empty()) return;

    // The whole account is one commit: a crash never leaves a partial one that would stand for good.
    engine::StoreTransaction tx(store);
    const std::int32_t account = Data::DrawAccountNumber();
    store.SetString(nameKey, std::to_string(account));

    const Config& config = Config::inst();
    data::User user;
    user.name = kSeniorName;
    user.exp = 0;
    for (const auto& row : config.playLevelHash.Values()) user.exp += row.costExp;
    user.currentLesson = config.constant.initLessonId;
    user.headId = config.constant.initHeroId;
    user.resourceLessonLevel = user.equipLessonLevel = user.experienceLessonLevel = user.breachLessonLevel = 1;
    user.resourceLessonSurplusNum = user.equipLessonSurplusNum = 2;
    user.experienceLessonSurplusNum = user.breachLessonSurplusNum = 2;
    user.lessonRefreshTime = data::User::TodayText();
    const std::int64_t now = GameUtils::NowUtc();
    user.onHookReceiveTime = user.normalSummonTime = user.superSummonTime = now;
    user.battleLineUp = {};
    user.diamond = 100000;
    user.money = 10000000;

    {
        SeniorRows<data::Hero> heroes(account);
        SeniorRows<data::UserThingItem> things(account);
        for (const auto& kind : config.heroHash.Values()) {
            auto hero = heroes.Make();
            hero->heroId = kind.id;
            hero->level = HeroUtils::GetHeroMaxLevel(kind.id);
            hero->evolveLevel = hero->level;
            hero->heroUpType = data::HERO_UP_TYPE::TYPE_FULL;
            hero->star = kind.totalStar;
            heroes.Add(std::move(hero));

            auto pieces = things.Make();
            pieces->thingId = kind.id;
            pieces->number = kHeroPieces;
            pieces->thingType = GameUtils::THINGS_TYPE_HEROPIECE;
            things.Add(std::move(pieces));
        }

        SeniorRows<data::EquipItem> equips(account);
        const std::int32_t maxLevel = EquipUtils::GetEquipMaxLevel();
        for (const auto& kind : config.equipInfoHash.Values()) {
            const std::int32_t maxStar = EquipUtils::GetEquipMaxStar(kind.id);
            for (int copy = 0; copy < kEquipCopies; ++copy) {
                auto piece = equips.Make();
                piece->equipId = kind.id;
                piece->star = maxStar;
                piece->level = maxLevel;
                piece->heroId = 0;
                equips.Add(std::move(piece));
            }
        }

        for (const char* id : {"1004", "1005", "1006", "1007"}) {
            auto stack = things.Make();
            stack->thingId = id;
            stack->number = kBasisCount;
            stack->thingType = GameUtils::THINGS_TYPE_BASIS;
            things.Add(std::move(stack));
        }
    }

    user.Save(account);
}

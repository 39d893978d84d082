/*
 * Changes the current user's head icon, and writes a second, fully stocked account to the main
 * store without making it current. Both actions ask their Can method first, then open an
 * ActionCommit, change and save the records, and pass the outcome through Finish. The prefill
 * stores the drawn account number under the name key, fills the rows through SeniorRows and saves
 * the user record last. That name entry also marks the prefill as done, so a later call is
 * refused.
 */
#include "game/rules/AccountActions.h"

#include <algorithm>
#include <memory>

#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataList.h"
#include "game/data/RecordJson.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

namespace {

// What the senior account owns.
constexpr int kEquipCopies = 12;
constexpr std::int32_t kHeroPieces = 500;
constexpr std::int32_t kBasisCount = 1000000;
constexpr std::int32_t kDiamonds = 100000;
constexpr std::int32_t kMoney = 10000000;
constexpr std::int32_t kDungeonChallenges = 2;
constexpr const char* kBasisIds[] = {"1004", "1005", "1006", "1007"};

// Adds rows of one type to an account other than the current one, numbering them from that
// account's own sequence (and above any id it lists), which it leaves at the last id given.
template <typename T>
class SeniorRows {
public:
    // Starts from the larger of the stored sequence and the highest id listed: with sequence 3 and
    // list [2, 7], last_ is 7 and the first row added gets 8. Text that is not an array, or
    // entries that are not integers, leave the sequence value as it is.
    explicit SeniorRows(std::int32_t account) : account_(account) {
        auto& store = engine::MainStore();
        last_ = store.GetInt(DataKey::Sequence(account, T::Type), 0);
        const BaseListData::Json ids =
            RecordJson::Parse(store.GetString(DataKey::List(account, T::Type)), DataKey::List(account, T::Type));
        if (ids.is_array())
            for (const BaseListData::Json& id : ids)
                if (id.is_number_integer()) last_ = std::max<std::int64_t>(last_, id.get<std::int64_t>());
    }
    // The sequence is written once, when the object goes out of scope, and only if a row was
    // added. The object must therefore be destroyed before the commit is finished, or this write
    // would fall outside the action's commit.
    ~SeniorRows() {
        if (added_) engine::MainStore().SetInt(DataKey::Sequence(account_, T::Type), last_);
    }
    SeniorRows(const SeniorRows&) = delete;
    SeniorRows& operator=(const SeniorRows&) = delete;

    // Takes no number: the id is set in Add, so a row made but never added leaves no gap in the
    // sequence.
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

// The check and the write both build the key here, so they cannot look at different entries.
std::string SeniorNameKey() { return DataKey::UserName(AccountActions::kSeniorName); }

}  // namespace

ActionOutcome AccountActions::CanChangeHeadIcon(const std::string& heroId) {
    if (heroId == Data::inst().user().headId || HeroUtils::isExistHeroId(heroId)) return ActionOutcome::Done();
    return ActionOutcome::Refused();
}

Outcome<AccountActions::HeadChange> AccountActions::ChangeHeadIcon(const std::string& heroId) {
    // Checked before the commit opens, so a refusal touches neither the store nor the user record.
    if (ActionOutcome can = CanChangeHeadIcon(heroId); !can) return Outcome<HeadChange>::Refused(can.refusal);
    ActionCommit commit;
    data::User& user = Data::inst().user();
    user.headId = heroId;
    user.Save();
    return commit.Finish(Outcome<HeadChange>::Done({heroId}));
}

ActionOutcome AccountActions::CanPrefillSeniorAccount() {
    // Any non-empty text counts as an existing account; the number in it is not read, nor are that
    // account's records looked at.
    if (!engine::MainStore().GetString(SeniorNameKey()).empty()) return ActionOutcome::Refused();
    return ActionOutcome::Done();
}

Outcome<AccountActions::SeniorAccount> AccountActions::PrefillSeniorAccount() {
    if (ActionOutcome can = CanPrefillSeniorAccount(); !can) return Outcome<SeniorAccount>::Refused(can.refusal);
    auto& store = engine::MainStore();
    // The whole account is one commit: a crash never leaves a partial one that would stand for good.
    ActionCommit commit;
    // Drawn inside the commit, so whatever the draw stores is kept or dropped together with the
    // account.
    const std::int32_t account = Data::DrawAccountNumber();
    store.SetString(SeniorNameKey(), std::to_string(account));

    const Config& config = Config::inst();
    data::User user;
    user.name = kSeniorName;
    user.exp = 0;
    // Experience is a running total, so the costs of all levels are added up: costs of 100, 200
    // and 300 give 600.
    for (const auto& row : config.playLevelHash.Values()) user.exp += row.costExp;
    user.currentLesson = config.constant.initLessonId;
    user.headId = config.constant.initHeroId;
    // Level 1 is the starting level, which Achievements counts as no dungeon level passed.
    user.resourceLessonLevel = user.equipLessonLevel = user.experienceLessonLevel = user.breachLessonLevel = 1;
    user.resourceLessonSurplusNum = user.equipLessonSurplusNum = kDungeonChallenges;
    user.experienceLessonSurplusNum = user.breachLessonSurplusNum = kDungeonChallenges;
    user.lessonRefreshTime = data::User::TodayText();
    const std::int64_t now = GameUtils::NowUtc();
    user.onHookReceiveTime = user.normalSummonTime = user.superSummonTime = now;
    user.battleLineUp = {};
    user.diamond = kDiamonds;
    user.money = kMoney;

    {
        // The inner block ends the SeniorRows objects, and so writes their sequences, before
        // Finish commits. `things` serves both the hero pieces and the stacks further down: a
        // second instance for the same type, alive at the same time, would start from the same
        // number and give out duplicate ids.
        SeniorRows<data::Hero> heroes(account);
        SeniorRows<data::UserThingItem> things(account);
        for (const auto& kind : config.heroHash.Values()) {
            auto hero = heroes.Make();
            hero->heroId = kind.id;
            hero->level = HeroUtils::GetHeroMaxLevel(kind.id);
            // Copies the level set just above, so the two lines must stay in this order.
            hero->evolveLevel = hero->level;
            hero->heroUpType = data::HERO_UP_TYPE::TYPE_FULL;
            hero->star = kind.totalStar;
            heroes.Add(std::move(hero));

            auto pieces = things.Make();
            // The pieces carry the hero kind's own id; thingType is what marks the row as hero
            // pieces.
            pieces->thingId = kind.id;
            pieces->number = kHeroPieces;
            pieces->thingType = GameUtils::THINGS_TYPE_HEROPIECE;
            things.Add(std::move(pieces));
        }

        SeniorRows<data::EquipItem> equips(account);
        // The level cap is the same for every piece and is read once, while the star cap depends
        // on the kind and is read in the loop.
        const std::int32_t maxLevel = EquipUtils::GetEquipMaxLevel();
        for (const auto& kind : config.equipInfoHash.Values()) {
            const std::int32_t maxStar = EquipUtils::GetEquipMaxStar(kind.id);
            // Each copy is a row with its own id, not a count on one row: 10 kinds give 120 rows.
            for (int copy = 0; copy < kEquipCopies; ++copy) {
                auto piece = equips.Make();
                piece->equipId = kind.id;
                piece->star = maxStar;
                piece->level = maxLevel;
                piece->heroId = 0;
                equips.Add(std::move(piece));
            }
        }

        for (const char* id : kBasisIds) {
            auto stack = things.Make();
            stack->thingId = id;
            stack->number = kBasisCount;
            stack->thingType = GameUtils::THINGS_TYPE_BASIS;
            things.Add(std::move(stack));
        }
    }

    // The account is passed explicitly because this user is not the current one, unlike the plain
    // Save() in ChangeHeadIcon.
    user.Save(account);
    return commit.Finish(Outcome<SeniorAccount>::Done({account}));
}

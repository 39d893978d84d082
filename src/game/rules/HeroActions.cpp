/*
 * Raises heroes in two stages. A Plan function finds the hero, runs the checks and picks the table
 * row, changing nothing; the Can queries return just its verdict. The action then carries out the
 * plan inside one ActionCommit: it spends the cost, changes and saves the hero, publishes the
 * event and finishes the commit. Values shown as before and after are read on either side of the
 * change, so those reads must not be moved across it.
 */
#include "game/rules/HeroActions.h"
#include "game/rules/ActionEvents.h"

#include <cstddef>
#include <optional>
#include <string>

#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

namespace {

// What the checks found, for the action to carry out without looking again.
struct LevelUpPlan {
    // Points at the roster's own row and does not own it, so a plan is for use at once, within the
    // call that made it.
    data::Hero* hero = nullptr;
    config::HeroLevel cost;
    std::int32_t topLevel = 0;
};

struct EvolvePlan {
    data::Hero* hero = nullptr;
    config::HeroEvolve cost;
    // Worked out while the hero still has its old gate, since NextEvolveLevel starts from that.
    std::int32_t nextGate = 0;
};

struct WakeUpPlan {
    data::Hero* hero = nullptr;
    config::HeroWakeUp next;
};

// Both costs of a row, the first first; the shortage of the first one short.
template <typename Row>
std::optional<Refusal> ShortOfEither(const Row& row) {
    // An empty result means there is enough. When the first cost is short the second is not looked
    // at, so the player gets one reason.
    if (auto why = GameUtils::Shortage(row.costID1, row.num1)) return why;
    return GameUtils::Shortage(row.costID2, row.num2);
}

// Spends a cost already found affordable. A negative amount in a table spends nothing
// (ExpendThingsItem refuses it quietly), and the action goes on, as it always has.
void SpendChecked(const std::string& thingId, std::int32_t num) { static_cast<void>(GameUtils::ExpendThingsItem(thingId, num)); }

Outcome<LevelUpPlan> PlanLevelUp(std::int32_t heroId) {
    using O = Outcome<LevelUpPlan>;
    data::Hero* hero = Data::inst().heroes().Find(heroId);
    if (!hero) return O::Refused();
    // Tested before the top level, so a hero at level 60 with its gate and top level both 60 is
    // refused without a tip.
    if (hero->level == hero->evolveLevel) return O::Refused();
    const Config& cfg = Config::inst();
    // The cost row is that of the level being left: going from 7 to 8 pays row "7".
    LevelUpPlan plan{hero, cfg.heroLevelHash[std::to_string(hero->level)], HeroActions::TopLevel(*hero)};
    // The top level is tested before the star cap, which it also is.
    if (hero->level == plan.topLevel) return O::Refused(cfg.tips.heroLevelMax);
    if (hero->level == HeroActions::StarCap(*hero)) return O::Refused(cfg.tips.starUpUpgrade);
    if (auto why = ShortOfEither(plan.cost)) return O::Refused(std::move(*why));
    return O::Done(std::move(plan));
}

Outcome<EvolvePlan> PlanEvolve(std::int32_t heroId) {
    using O = Outcome<EvolvePlan>;
    data::Hero* hero = Data::inst().heroes().Find(heroId);
    if (!hero) return O::Refused();
    // The gate cannot pass the star cap: with both at 40, a wake-up has to raise the cap first.
    if (hero->evolveLevel == HeroActions::TopLevel(*hero) || hero->evolveLevel == HeroActions::StarCap(*hero))
        return O::Refused();
    EvolvePlan plan{hero, Config::inst().heroEvolveHash[std::to_string(hero->evolveLevel)], HeroActions::NextEvolveLevel(*hero)};
    if (auto why = ShortOfEither(plan.cost)) return O::Refused(std::move(*why));
    return O::Done(std::move(plan));
}

Outcome<WakeUpPlan> PlanWakeUp(std::int32_t heroId) {
    using O = Outcome<WakeUpPlan>;
    data::Hero* hero = Data::inst().heroes().Find(heroId);
    if (!hero) return O::Refused();
    const Config& cfg = Config::inst();
    const auto& rows = cfg.heroWakeUpHashList[hero->heroId];
    // Stars index the rows from 0, so six rows allow stars 0 to 5: at star 5, 5 + 1 >= 6 refuses.
    // This also keeps the index below inside the list.
    if (static_cast<std::size_t>(hero->star) + 1 >= rows.Count()) return O::Refused(cfg.tips.heroStarMax);
    WakeUpPlan plan{hero, rows[hero->star + 1]};
    // Unlike a level or evolve cost, where a negative amount spends nothing and the action goes
    // on, a negative count here blocks the star.
    if (plan.next.num < 0) return O::Refused();
    if (auto why = GameUtils::Shortage(plan.next.costID, plan.next.num)) return O::Refused(std::move(*why));
    return O::Done(std::move(plan));
}

}  // namespace

std::int32_t HeroActions::StarCap(const data::Hero& hero) {
    const auto& rows = Config::inst().heroWakeUpHashList[hero.heroId];
    // The limits are tested for equality, so a cap of 0 does not stop a hero whose level is above
    // 0.
    return rows.Empty() ? 0 : rows[hero.star].level;
}

// Depends on the hero's type alone, not on its star. The heroId of a data::Hero is that type's
// key, while the heroId parameters of the actions are row ids.
std::int32_t HeroActions::TopLevel(const data::Hero& hero) { return HeroUtils::GetHeroMaxLevel(hero.heroId); }

std::int32_t HeroActions::NextEvolveLevel(const data::Hero& hero) {
    // With stages 20, 40 and 60, a gate of 20 moves to 40, and a gate of 60 finds no stage and
    // moves to the top level.
    for (const auto& stage : Config::inst().heroEvolveHash.Values())
        if (stage.level > hero.evolveLevel) return stage.level;
    return hero.evolveLevel > 0 ? TopLevel(hero) : 0;
}

HeroActions::Values HeroActions::ValuesOf(std::int32_t heroId) {
    return {HeroUtils::GetHeroAttack(heroId), HeroUtils::GetHeroHp(heroId), HeroUtils::GetHeroArmor(heroId),
            HeroUtils::GetHeroPower(heroId)};
}

ActionOutcome HeroActions::CanLevelUp(std::int32_t heroId) { return PlanLevelUp(heroId); }

Outcome<HeroActions::LevelUpChange> HeroActions::LevelUp(std::int32_t heroId) {
    const Outcome<LevelUpPlan> plan = PlanLevelUp(heroId);
    if (!plan) return Outcome<LevelUpChange>::Refused(plan.refusal);
    const LevelUpPlan& p = plan.change;
    data::Hero& hero = *p.hero;
    LevelUpChange change;
    change.levelBefore = hero.level;
    // Has to be read before the level rises, because ValuesOf looks the hero up afresh and sees
    // its present state.
    change.before = ValuesOf(heroId);
    ActionCommit commit;
    {
        // Both costs and the new level are one commit: a crash loses all or nothing.
        SpendChecked(p.cost.costID1, p.cost.num1);
        SpendChecked(p.cost.costID2, p.cost.num2);
        hero.level += 1;
        // With the gate at 20, going from 19 to 20 sets TYPE_EVOLVE, and the next PlanLevelUp
        // refuses until the hero evolves.
        hero.heroUpType = hero.level == hero.evolveLevel ? data::HERO_UP_TYPE::TYPE_EVOLVE : data::HERO_UP_TYPE::TYPE_LEVEL;
        // The top level is full, gate or not.
        if (hero.level == p.topLevel) hero.heroUpType = data::HERO_UP_TYPE::TYPE_FULL;
        hero.Save();
    }
    change.levelAfter = hero.level;
    change.heroUpType = hero.heroUpType;
    change.after = ValuesOf(heroId);
    // Published before Finish so that what listeners write, such as the guide's step, falls within
    // this commit.
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    return commit.Finish(Outcome<LevelUpChange>::Done(change));
}

ActionOutcome HeroActions::CanEvolve(std::int32_t heroId) { return PlanEvolve(heroId); }

Outcome<HeroActions::EvolveChange> HeroActions::Evolve(std::int32_t heroId) {
    const Outcome<EvolvePlan> plan = PlanEvolve(heroId);
    if (!plan) return Outcome<EvolveChange>::Refused(plan.refusal);
    const EvolvePlan& p = plan.change;
    data::Hero& hero = *p.hero;
    // Filled by position, so the order must match the fields of EvolveChange. The last pair of
    // braces leaves the after values at zero until the hero has changed.
    EvolveChange change{hero.evolveLevel, p.nextGate, p.cost.costID1, p.cost.num1, p.cost.costID2, p.cost.num2, ValuesOf(heroId), {}};
    ActionCommit commit;
    {
        // Both costs and the new gate are one commit.
        SpendChecked(p.cost.costID1, p.cost.num1);
        SpendChecked(p.cost.costID2, p.cost.num2);
        hero.evolveLevel = p.nextGate;
        hero.heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
        hero.Save();
    }
    // Evolving alone can raise attack and hp: GetHeroGrowth adds the stages below the gate, so
    // moving it from 20 to 40 brings in the bonus of stage 20.
    change.after = ValuesOf(heroId);
    ActionEvents::Publish({ActionKind::HeroEvolve});
    return commit.Finish(Outcome<EvolveChange>::Done(std::move(change)));
}

ActionOutcome HeroActions::CanWakeUp(std::int32_t heroId) { return PlanWakeUp(heroId); }

Outcome<HeroActions::WakeUpChange> HeroActions::WakeUp(std::int32_t heroId) {
    const Outcome<WakeUpPlan> plan = PlanWakeUp(heroId);
    if (!plan) return Outcome<WakeUpChange>::Refused(plan.refusal);
    const WakeUpPlan& p = plan.change;
    data::Hero& hero = *p.hero;
    // The level of the next row is what StarCap will return once the star is added.
    WakeUpChange change{hero.star, hero.star + 1, p.next.level, p.next.costID, p.next.num};
    ActionCommit commit;
    {
        // The pieces and the star are one commit.
        GameUtils::ExpendThingsItem(p.next.costID, p.next.num);
        hero.star += 1;
        hero.Save();
    }
    ActionEvents::Publish({ActionKind::HeroWakeUp});
    return commit.Finish(Outcome<WakeUpChange>::Done(std::move(change)));
}

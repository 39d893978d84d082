/*
 * Checks, pays for and carries out a summon, then records it. Summon first runs CanSummon, then
 * opens a commit, moves the free timer or takes the diamonds, has SummonUtils draw and grant the
 * heroes, appends the history line and publishes the events before it finishes the commit. The
 * group is passed in, so that the odds shown and the draw can come from the same weights; the
 * shorter overloads build it afresh at each call.
 */
#include "game/rules/SummonActions.h"
#include "game/rules/ActionEvents.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "engine/ui/StringSource.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonUtils.h"

namespace {
const std::string kDiamond = std::to_string(GameUtils::DIAMOND);

// Returns a reference into the user record, so an assignment through it changes the record. The
// value is the time from which the next single draw is free.
auto& Timer(data::User& user, SummonType type) {
    return type == SummonType::Super ? user.superSummonTime : user.normalSummonTime;
}

std::int32_t FreeInterval(SummonType type) {
    const config::Constant& c = Config::inst().constant;
    return type == SummonType::Super ? c.HighSummonFreeTime : c.normalSummonFreeTime;
}

bool Free(SummonType type, std::int32_t times, std::int64_t now) {
    // In whole seconds this means the timer is at or before now: with a timer of 1000, second 999
    // leaves 1 and is not free, while second 1000 leaves 0 and is. The count is tested too, so a
    // ten-fold draw is not free even when the timer has run out.
    return times == SummonActions::kOne && static_cast<std::int64_t>(Timer(Data::inst().user(), type)) - now < 1;
}

const char* KindLog(SummonType type) { return type == SummonType::Super ? "高级召唤" : "普通召唤"; }
}  // namespace

// A count other than ten gets the single price; CanSummon is what turns away odd counts.
std::int32_t SummonActions::Cost(SummonType type, std::int32_t times) {
    const config::Constant& c = Config::inst().constant;
    if (type == SummonType::Super) return times == kTen ? c.tenHighSummonCost : c.oneHighSummonCost;
    return times == kTen ? c.tenNormalSummonCost : c.oneNormalSummonCost;
}

bool SummonActions::FreeNow(SummonType type) { return Free(type, kOne, GameUtils::NowUtc()); }

std::string SummonActions::EmptyPoolTip() {
    if (const std::string* text = engine::ui::StringSource::Get("summon/code/emptyPool")) return *text;
    return "召唤池里暂时没有可召唤的英雄，本次没有扣除钻石。";
}

ActionOutcome SummonActions::CanSummon(SummonType type, std::int32_t times, const RandGroupItem& group) {
    if (times != kOne && times != kTen) return ActionOutcome::Refused();
    // Tested ahead of the free draw as well, so an empty group does not use up the timer.
    if (group.totalWeight <= 0) {
        LogUtils::E(std::string("召唤池总权重为 0，拒绝召唤：") + KindLog(type));
        return ActionOutcome::Refused(EmptyPoolTip());
    }
    if (Free(type, times, GameUtils::NowUtc())) return ActionOutcome::Done();
    if (auto shortage = GameUtils::Shortage(kDiamond, Cost(type, times))) return ActionOutcome::Refused(*shortage);
    return ActionOutcome::Done();
}

Outcome<SummonActions::Drawn> SummonActions::Summon(SummonType type, std::int32_t times, const RandGroupItem& group) {
    if (ActionOutcome can = CanSummon(type, times, group); !can) return Outcome<Drawn>::Refused(can.refusal);
    const std::int32_t cost = Cost(type, times);
    data::User& user = Data::inst().user();
    // Read once, so the free test, the new timer and the history line agree on the moment.
    const std::int64_t now = GameUtils::NowUtc();
    ActionCommit commit;
    Drawn drawn;
    // Must be asked before the timer moves, since afterwards the answer would be no.
    drawn.free = Free(type, times, now);
    if (drawn.free) {
        // Counted from now and not from the old deadline, so waiting longer does not pile up free
        // draws: a timer of 1000, used at 5000 with an interval of 100, becomes 5100.
        Timer(user, type) = now + FreeInterval(type);
        user.Save();
    } else if (!GameUtils::ExpendThingsItem(kDiamond, cost)) {
        return Outcome<Drawn>::Refused();  // a price below zero in the table; nothing was written
    } else {
        drawn.diamond = cost;
    }
    if (type == SummonType::Super) {
        // The guarantee's count is the account's and moves in this same commit.
        drawn.things = SummonUtils::RecruitHeroWithPity(group, times, Config::inst().constant.superSummonPity,
                                                        user.superSummonMisses);
        // The draw changed superSummonMisses through a reference, after the save of the free
        // branch, so the record needs saving here.
        user.Save();
    } else {
        drawn.things = SummonUtils::RecruitHero(group, cost, times);
    }
    SummonRecord record;
    record.time = now;
    record.summonType = type;
    record.times = times;
    record.diamond = drawn.diamond;
    // Copied rather than moved, because `drawn` is still read below and then returned.
    record.things = drawn.things;
    SummonUtils::AppendHistory(record);
    // Published while the commit is open, so that what listeners such as Statistics::Count write
    // lands in the same commit.
    ActionEvents::Publish({type == SummonType::Super ? ActionKind::SuperSummon : ActionKind::NormalSummon, times});
    // Cards that turned into pieces count as well, since they carry the hero's id too.
    if (const std::int64_t top = SummonUtils::TopHeroesAmong(drawn.things); top > 0)
        ActionEvents::Publish({ActionKind::TopHeroDrawn, top});
    return commit.Finish(Outcome<Drawn>::Done(std::move(drawn)));
}

ActionOutcome SummonActions::CanSummon(SummonType type, std::int32_t times) {
    return CanSummon(type, times, SummonUtils::BuildGroup(type));
}

Outcome<SummonActions::Drawn> SummonActions::Summon(SummonType type, std::int32_t times) {
    return Summon(type, times, SummonUtils::BuildGroup(type));
}

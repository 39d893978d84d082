/*
 * Turns the time since the last collection into items. Collect counts the capped time with
 * IdleTime, restarts the timer, sizes the grants with Amount and publishes the event, all between
 * opening and closing one commit. The result of closing it decides whether the lines are reported.
 */
#include "game/rules/IdleRewards.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"

namespace {
// A float count cut toward zero and held inside what a count can be (an absurd table rate
// must not overflow the conversion).
std::int32_t ToCount(float v) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(v > 0)) return 0;
    // As a float this limit rounds up to 2147483648, so the test needs >= to keep that value from
    // the cast.
    if (v >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t IdleRewards::IdleTime(std::int64_t now, std::int64_t lastCollection, std::int32_t capHours) {
    const std::int64_t cap = std::max<std::int64_t>(0, static_cast<std::int64_t>(capHours) * kSecondsPerHour);
    const std::int64_t idle = std::max<std::int64_t>(0, now - lastCollection);
    // With a cap of 8 hours, 10 hours away is 36000 seconds, cut to 28800.
    return static_cast<std::int32_t>(std::min(idle, cap));
}

std::int32_t IdleRewards::Amount(const config::Lesson& lesson, int k, std::int32_t seconds) {
    const float earned = lesson.GetFloat("efficiency", k) * static_cast<float>(seconds);
    // A rate of 0.01 over 50 seconds earns 0.5, cut to 0 and raised to 1; zero seconds also give
    // 1.
    return std::max<std::int32_t>(1, ToCount(earned));
}

std::int32_t IdleRewards::HourlyRate(const config::Lesson& lesson, int k) {
    // Float arithmetic, then cut to a whole number.
    const float hourly = lesson.GetFloat("efficiency", k) * 60 * 60;
    return ToCount(hourly);
}

IdleRewards::Collection IdleRewards::Collect() {
    ActionCommit commit;
    const Config& cfg = Config::inst();
    data::User& user = Data::inst().user();
    const std::int64_t now = GameUtils::NowUtc();
    Collection c;
    c.totalTime = IdleTime(now, user.onHookReceiveTime, cfg.constant.MaxbenefitTime);
    // Saved before the stage is looked up, so the timer restarts even when there is no stage to
    // earn from.
    user.onHookReceiveTime = now;
    user.Save();

    const config::Lesson* lesson = cfg.lessonHash.Find(user.currentLesson);
    if (!lesson) {
        c.saved = commit.CloseOrReport();
        return c;
    }
    c.hasLesson = true;
    c.lesson = *lesson;
    for (int k = 1; k <= kItems; ++k) {
        const std::string& id = c.lesson.GetString("item", k);
        GetThingItem line{id, Amount(c.lesson, k, c.totalTime), cfg.thingHash[id].thingsType};
        GameUtils::AddThingsItem(line.thingId, line.thingNum, line.thingType);
        c.lines.push_back(std::move(line));
    }
    ActionEvents::Publish({ActionKind::IdleCollected, c.totalTime});
    c.saved = commit.CloseOrReport();
    if (!c.saved) c.lines.clear();  // nothing was granted
    return c;
}

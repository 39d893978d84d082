/*
 * Draws heroes by weight and grants them one pick at a time. For each pick RecruitHero has
 * GetRandDrop roll a number, which PickDrop turns into an entry, and IsExistHeroId then chooses
 * between a new hero and pieces. Each grant takes effect before the next roll, so a new hero drawn
 * twice in one batch comes first as a hero and then as pieces.
 */
#include "engine/core/Text.h"
#include "game/rules/SummonUtils.h"

#include <charconv>
#include <string>

#include "engine/core/Random.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

std::optional<RandItem> SummonUtils::GetRandDrop(const RandGroupItem& groupItem) {
    // The one seedable generator: draws never repeat within a clock tick, and a seeded run replays.
    return PickDrop(groupItem, engine::MainRandom().Range(0, groupItem.totalWeight));
}

// With weights 10, 0 and 30, r = 9 gives the first entry and r = 10 the third: a weight of 0 never
// raises the sum, so its entry cannot be hit.
std::optional<RandItem> SummonUtils::PickDrop(const RandGroupItem& groupItem, std::int32_t r) {
    // 64 bits wide, so adding up 32-bit weights does not overflow.
    std::int64_t sum = 0;
    for (const RandItem& item : groupItem.items) {
        sum += item.weight;
        if (r < sum) return item;
    }
    return std::nullopt;
}

bool SummonUtils::IsExistHeroId(std::int32_t heroId) {
    for (const auto& hero : Data::inst().heroes()) {
        // Roster ids are text while draw entries hold numbers, hence the parsing.
        if (engine::text::ParseInt(hero->heroId) == heroId) return true;
    }
    return false;
}

std::vector<GetThingItem> SummonUtils::RecruitHero(const RandGroupItem& groupItem, std::int32_t /*consumeDiamond*/,
                                                   std::int32_t times) {
    std::vector<GetThingItem> lines;
    for (std::int32_t i = 0; i < times; ++i) {
        const std::optional<RandItem> drop = GetRandDrop(groupItem);
        // A roll that hits no entry grants nothing and adds no line, so the result can be shorter
        // than times.
        if (!drop) continue;
        const std::string heroId = std::to_string(drop->itemId);
        GetThingItem line;
        line.thingId = heroId;
        if (IsExistHeroId(drop->itemId)) {
            const std::int32_t pieces = Config::inst().constant.herodecompose;
            GameUtils::AddThingsItem(heroId, pieces, GameUtils::THINGS_TYPE_HEROPIECE);
            line.thingNum = pieces;
            line.thingType = GameUtils::THINGS_TYPE_HEROPIECE;
            LogUtils::D("已有英雄所以获得碎片：" + heroId);
        } else {
            HeroUtils::AddHero(heroId);
            line.thingNum = drop->num;
            line.thingType = GameUtils::THINGS_TYPE_HERO;
            LogUtils::D("召唤英雄：" + heroId);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

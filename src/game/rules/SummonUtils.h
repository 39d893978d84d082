#pragma once
// Hero summons: weighted picks from a draw group. A hero not yet owned joins the roster; one
// already owned turns into Constant.herodecompose of its pieces.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SummonHistory.h"
#include "game/rules/GetThingItem.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonRecord.h"
#include "game/rules/SummonType.h"

class SummonUtils {
public:
    // One entry picked by weight from the engine's random generator, or none.
    static std::optional<RandItem> GetRandDrop(const RandGroupItem& groupItem);
    // The entry that the draw `r` (0 <= r < totalWeight) lands on: the first whose running sum
    // of weights exceeds r; none when no sum does.
    static std::optional<RandItem> PickDrop(const RandGroupItem& groupItem, std::int32_t r);
    static bool IsExistHeroId(std::int32_t heroId);
    // `times` draws, granted at once; one line per draw that found an entry, in draw order.
    // consumeDiamond is the price the caller charged; it is not used here.
    static std::vector<GetThingItem> RecruitHero(const RandGroupItem& groupItem, std::int32_t consumeDiamond,
                                                 std::int32_t times);

    // The advanced summon's guarantee. `misses` counts the cards in a row since the last hero of
    // the top quality ("orange"); once it has reached `limit` (above 0) the next card is drawn
    // from the top-quality entries alone. Every card then moves the count: back to 0 on a
    // top-quality hero, one up otherwise (held at `limit` when the group has no such hero).
    static bool IsTopQuality(std::int32_t heroId);
    // How many of a draw's cards are heroes of the top quality (new ones and pieces alike).
    static std::int64_t TopHeroesAmong(const std::vector<GetThingItem>& cards);
    // The group's entries of the top quality with their weights; totalWeight their sum.
    static RandGroupItem TopGroup(const RandGroupItem& groupItem);
    static std::optional<RandItem> GetPityDrop(const RandGroupItem& groupItem, const RandGroupItem& top,
                                               std::int32_t limit, std::int32_t& misses);
    // RecruitHero with the guarantee, `misses` moved by every card.
    static std::vector<GetThingItem> RecruitHeroWithPity(const RandGroupItem& groupItem, std::int32_t times,
                                                         std::int32_t limit, std::int32_t& misses);
    // The long-run chance that a card is of the top quality, the guarantee included: the
    // stationary distribution of the chain over `misses` (0..limit), from the group's weights.
    // With no guarantee (limit 0 or less) or no top-quality entry, the group's own chance.
    static double PityTopChance(const RandGroupItem& groupItem, std::int32_t limit);

    // The draw group of a summon kind: one entry per SummonPool record in table order, its weight
    // the kind's weight cut toward zero (a negative or unreadable weight counts as 0), and
    // totalWeight their sum.
    static RandGroupItem BuildGroup(SummonType type);

    // One hero's published chance of a single pick: weight / totalWeight.
    struct HeroOdds {
        std::string heroId;
        std::int32_t weight = 0;
        double chance = 0;
    };
    // The chances of a quality ("orange" first, then "purple", "blue", "green"; any other
    // quality last), its heroes in the group's order.
    struct QualityOdds {
        std::string quality;
        std::int32_t weight = 0;
        double chance = 0;
        std::vector<HeroOdds> heroes;
    };
    // From the very group a draw uses, so the published figures cannot differ from the draws.
    // Qualities without a hero of weight above 0 are left out, and so are heroes of weight 0.
    static std::vector<QualityOdds> Odds(const RandGroupItem& groupItem);

    // The draw history of the current account, newest last; at most kHistoryMax draws are kept.
    static constexpr std::size_t kHistoryMax = data::SummonHistory::kMax;
    static std::vector<SummonRecord> LoadHistory();
    static void AppendHistory(const SummonRecord& record);
    // The store key of the history: "data{account}:SummonHistory".
    static std::string HistoryKey();
};

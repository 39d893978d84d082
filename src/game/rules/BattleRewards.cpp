/*
 * Pays out the config row of the battle just won and returns the same things as lines for the
 * screen. Control splits three ways: stages read numbered drop columns, most dungeons pay two
 * fixed awards, and the equipment dungeon pays one fixed award and then draws random pieces. Every
 * path adds to the inventory inside one commit, and the lines are returned only when that commit
 * closes; otherwise the list is empty.
 */
#include "game/rules/BattleRewards.h"

#include <optional>

#include "engine/core/Random.h"
#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonDungeon.h"

namespace {
// Takes the thing's type from the Thing table and uses one line for both the inventory and the
// list, so what is shown matches what was added. Runs inside the caller's commit.
void Grant(std::vector<GetThingItem>& lines, const std::string& thingId, std::int32_t num) {
    GetThingItem line{thingId, num, Config::inst().thingHash[thingId].thingsType};
    GameUtils::AddThingsItem(line.thingId, line.thingNum, line.thingType);
    lines.push_back(std::move(line));
}
}  // namespace

std::vector<GetThingItem> BattleRewards::Grant(BattleType type, const std::string& cfgId) {
    ActionCommit commit;
    std::vector<GetThingItem> lines;
    const Config& cfg = Config::inst();
    if (!LessonDungeon::IsDungeon(type)) {
        const config::Lesson& lesson = cfg.lessonHash[cfgId];
        for (int k = 1; k <= kStageDrops; ++k) {
            const std::string& drop = lesson.GetString("drop", k);
            const std::int32_t num = lesson.GetInt("num", k);
            if (!drop.empty() && num != 0) ::Grant(lines, drop, num);
        }
        return commit.CloseOrReport() ? lines : std::vector<GetThingItem>{};
    }
    const config::DungeonConfig& row = LessonDungeon::Row(type, cfgId);
    if (type != BattleType::EquipLesson) {
        if (!row.awardItem1.empty() && row.awardNum1 != 0) ::Grant(lines, row.awardItem1, row.awardNum1);
        if (!row.awardItem2.empty() && row.awardNum2 != 0) ::Grant(lines, row.awardItem2, row.awardNum2);
        return commit.CloseOrReport() ? lines : std::vector<GetThingItem>{};
    }
    if (!row.awardItem1.empty() && row.awardNum1 > 0) ::Grant(lines, row.awardItem1, row.awardNum1);
    // Each draw takes one of the group's first rows, the last row standing in for missing ones.
    const ConfigList<config::EquipDrop>& group = cfg.equipDropHashList[row.awardItem2];
    // An empty group ends the loop at once, since there is no row to draw from.
    for (std::int32_t i = 0; i < row.awardNum2 && !group.Empty(); ++i) {
        const int r = engine::MainRandom().Range(0, kEquipDropRows);
        const std::string& equipId = group[r].item;
        // A row without an item still uses up its draw: with awardNum2 at 3 and one such row
        // drawn, two pieces are granted.
        if (equipId.empty()) continue;
        // Pieces are not stacked: the same equipment drawn twice gives two lines of 1, matching
        // the two separate pieces added.
        lines.push_back({equipId, 1, cfg.thingHash[equipId].thingsType});
        EquipUtils::AddEquip(equipId);
    }
    return commit.CloseOrReport() ? lines : std::vector<GetThingItem>{};
}

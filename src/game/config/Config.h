#pragma once
// Every configuration table, loaded once on first use of Config::inst() from the resources
// "Configs/<name>", each with its optional language overlay "Configs/i18n/<name>_<language>".
// Tables are read-only after loading; lookups never fail (see ConfigHash, ConfigList).
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "game/config/Achievement.h"
#include "game/config/BaseConfig.h"
#include "game/config/ConfigHash.h"
#include "game/config/ConfigHashList.h"
#include "game/config/ConfigList.h"
#include "game/config/Constant.h"
#include "game/config/DailyChest.h"
#include "game/config/DailyTask.h"
#include "game/config/DungeonBuy.h"
#include "game/config/EquipDrop.h"
#include "game/config/EquipDungeon.h"
#include "game/config/EquipInfo.h"
#include "game/config/EquipLevel.h"
#include "game/config/EquipStar.h"
#include "game/config/Hero.h"
#include "game/config/HeroEvolve.h"
#include "game/config/HeroLevel.h"
#include "game/config/HeroWakeUp.h"
#include "game/config/JingyanDungeon.h"
#include "game/config/Lesson.h"
#include "game/config/Monster.h"
#include "game/config/Partner.h"
#include "game/config/PlayLevel.h"
#include "game/config/QianghuashiDungeon.h"
#include "game/config/SummonPool.h"
#include "game/config/Thing.h"
#include "game/config/Tips.h"
#include "game/config/TupoDungeon.h"

class Config {
public:
    using Json = BaseConfig::Json;

    // The tables of the running game, loaded from engine::MainResources() on first access.
    static Config& inst();
    // Drops the tables; the next inst() loads them anew (a restart, or a test).
    static void Reset();
    // Parses the base tables ahead, on any thread (the start-up's worker); the first inst()
    // takes them instead of reading them again.
    static void Prepare();
    // Language code of the overlays; set before the first inst().
    static inline std::string language;

    // Loads every table from `resources` (tools and benchmarks load other folders).
    explicit Config(const engine::Resources& resources);
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The base table; null when the resource is missing or is not valid JSON.
    Json ReadJson(std::string_view name) const;
    // The overlay for `language`; null when there is none.
    Json ReadJsonI18n(std::string_view name) const;

private:
    template <typename T>
    T Load(std::string_view name) const;

    // Declared before the tables: they are loaded from it, in declaration order.
    const engine::Resources& resources_;

public:
    const config::Constant constant;
    const config::Tips tips;
    const ConfigHash<config::JingyanDungeon> jingyanDungeonHash;
    const ConfigHash<config::TupoDungeon> tupoDungeonHash;
    const ConfigHash<config::QianghuashiDungeon> qianghuashiDungeonHash;
    const ConfigHash<config::EquipDungeon> equipDungeonHash;
    const ConfigHashList<config::EquipDrop> equipDropHashList;
    const ConfigHash<config::DungeonBuy> dungeonBuyHash;
    const ConfigHash<config::EquipInfo> equipInfoHash;
    const ConfigHash<config::EquipLevel> equipLevelHash;
    const ConfigHashList<config::EquipStar> equipStarHashList;
    const ConfigHash<config::Hero> heroHash;
    const ConfigHash<config::HeroLevel> heroLevelHash;
    const ConfigHash<config::HeroEvolve> heroEvolveHash;
    const ConfigHashList<config::HeroWakeUp> heroWakeUpHashList;
    const ConfigHashList<config::Partner> partnerHashList;
    const ConfigHash<config::Lesson> lessonHash;
    const ConfigHash<config::Monster> monsterHash;
    const ConfigHash<config::PlayLevel> playLevelHash;
    const ConfigHash<config::SummonPool> summonPoolHash;
    const ConfigHash<config::Thing> thingHash;
    const ConfigHash<config::DailyTask> dailyTaskHash;
    const ConfigHash<config::DailyChest> dailyChestHash;
    const ConfigHash<config::Achievement> achievementHash;
};

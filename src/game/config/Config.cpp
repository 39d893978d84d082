/*
 * Loads the configuration tables and holds the one shared set of them. Building a Config runs Load
 * once per table: ReadJson fetches the base, ReadJsonI18n the overlay, and the table type is
 * constructed from both. Prepare can run beforehand on another thread and leave parsed base tables
 * in a mutex-guarded map, from which ReadJson takes them. A table that cannot be read ends as null
 * JSON with a warning, so loading carries on with the rest.
 */
#include "game/config/Config.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "game/config/ConfigJson.h"

namespace {
// The holder is reached without a lock, unlike the prepared map, so inst() and Reset() must not
// run on two threads at once.
std::unique_ptr<Config>& Instance() {
    static std::unique_ptr<Config> instance;
    return instance;
}

// Null for text that is not JSON, or too deep to read; `what` names the resource in the warning.
BaseConfig::Json Parse(const std::string& text, const std::string& what) {
    if (!engine::AdmitJson(text, engine::limits::kTable, what)) return nullptr;
    std::string error;
    BaseConfig::Json json = ConfigJson::Parse(text, &error);
    if (!error.empty()) engine::log::Warn("config: " + what + " is not valid JSON (" + error + "); its table stays empty");
    return json;
}

// A base table read and parsed; nothing when its file is missing (the caller decides whether
// that is said), null when it was refused (said already) or is not JSON (said).
std::optional<BaseConfig::Json> ReadBase(const engine::Resources& resources, const std::string& path) {
    bool refused = false;
    auto text = engine::LoadLimitedText(resources, path, engine::limits::kTable.bytes, &refused);
    // An optional holding null, not an empty one: ReadJson would otherwise warn that a file which
    // is there is missing.
    if (refused) return BaseConfig::Json(nullptr);
    if (!text) return std::nullopt;
    return Parse(*text, path);
}

// Base tables parsed ahead by Prepare (null: refused or not JSON, said already), taken by the
// first tables built over the main resources.
std::mutex g_preparedMutex;
std::unordered_map<std::string, BaseConfig::Json>& Prepared() {
    static std::unordered_map<std::string, BaseConfig::Json> p;
    return p;
}
// These must match the names the constructor passes to Load. A table left out here still loads,
// but is parsed only when the Config is built.
constexpr std::string_view kTables[] = {
    "Constant", "Tips", "JingyanDungeon", "TupoDungeon", "QianghuashiDungeon", "EquipDungeon", "EquipDrop",
    "DungeonBuy", "EquipInfo", "EquipLevel", "EquipStar", "Hero", "HeroLevel", "HeroEvolve", "HeroWakeUp",
    "Partner", "Lesson", "Monster", "PlayLevel", "SummonPool", "Thing", "DailyTask", "DailyChest", "Achievement"};
}  // namespace

void Config::Prepare() {
    for (std::string_view name : kTables) {
        const std::string path = "Configs/" + std::string(name);
        auto json = ReadBase(engine::MainResources(), path);
        if (!json) continue;  // missing: the table's own load says so
        // Locked only for the store, after the slow reading and parsing. If inst() runs meanwhile,
        // it reads a table not yet stored from its file.
        std::lock_guard lock(g_preparedMutex);
        Prepared()[path] = std::move(*json);
    }
}

Config& Config::inst() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<Config>(engine::MainResources());
    return *instance;
}

// References into the old tables dangle after this. The prepared map is not cleared, so anything
// left there goes to the next inst().
void Config::Reset() { Instance().reset(); }

Config::Json Config::ReadJson(std::string_view name) const {
    const std::string path = "Configs/" + std::string(name);
    // Compared by address: Prepare reads the main resources, so a Config over another folder must
    // not take its tables.
    if (&resources_ == &engine::MainResources()) {
        std::lock_guard lock(g_preparedMutex);
        if (auto it = Prepared().find(path); it != Prepared().end()) {
            Json json = std::move(it->second);
            // Each prepared table serves one load; after a Reset the next one reads the file
            // again, unless Prepare has run anew.
            Prepared().erase(it);
            return json;
        }
    }
    auto json = ReadBase(resources_, path);
    if (!json) {
        engine::log::Warn("config: resource " + path + " is missing; its table stays empty");
        return nullptr;
    }
    return std::move(*json);
}

Config::Json Config::ReadJsonI18n(std::string_view name) const {
    if (language.empty()) return nullptr;
    // With language "en", the table "Hero" looks for "Configs/i18n/Hero_en".
    const std::string path = "Configs/i18n/" + std::string(name) + "_" + language;
    auto text = engine::LoadLimitedText(resources_, path, engine::limits::kTable.bytes);
    if (!text) return nullptr;  // no overlay (or one too large, said already): the base texts stand
    return Parse(*text, path);
}

template <typename T>
T Config::Load(std::string_view name) const {
    const Json base = ReadJson(name);
    const Json overlay = ReadJsonI18n(name);
    // Both pointers are to locals that end with this call, so T must copy what it keeps. The base
    // pointer is never null, though the JSON behind it may be; a null overlay is passed as no
    // overlay.
    return T(&base, overlay.is_null() ? nullptr : &overlay);
}

// Only a reference to the resources is kept, and ReadJson uses it later too, so they must outlive
// the Config.
Config::Config(const engine::Resources& resources)
    : resources_(resources),
      constant(Load<config::Constant>("Constant")),
      tips(Load<config::Tips>("Tips")),
      jingyanDungeonHash(Load<ConfigHash<config::JingyanDungeon>>("JingyanDungeon")),
      tupoDungeonHash(Load<ConfigHash<config::TupoDungeon>>("TupoDungeon")),
      qianghuashiDungeonHash(Load<ConfigHash<config::QianghuashiDungeon>>("QianghuashiDungeon")),
      equipDungeonHash(Load<ConfigHash<config::EquipDungeon>>("EquipDungeon")),
      equipDropHashList(Load<ConfigHashList<config::EquipDrop>>("EquipDrop")),
      dungeonBuyHash(Load<ConfigHash<config::DungeonBuy>>("DungeonBuy")),
      equipInfoHash(Load<ConfigHash<config::EquipInfo>>("EquipInfo")),
      equipLevelHash(Load<ConfigHash<config::EquipLevel>>("EquipLevel")),
      equipStarHashList(Load<ConfigHashList<config::EquipStar>>("EquipStar")),
      heroHash(Load<ConfigHash<config::Hero>>("Hero")),
      heroLevelHash(Load<ConfigHash<config::HeroLevel>>("HeroLevel")),
      heroEvolveHash(Load<ConfigHash<config::HeroEvolve>>("HeroEvolve")),
      heroWakeUpHashList(Load<ConfigHashList<config::HeroWakeUp>>("HeroWakeUp")),
      partnerHashList(Load<ConfigHashList<config::Partner>>("Partner")),
      lessonHash(Load<ConfigHash<config::Lesson>>("Lesson")),
      monsterHash(Load<ConfigHash<config::Monster>>("Monster")),
      playLevelHash(Load<ConfigHash<config::PlayLevel>>("PlayLevel")),
      summonPoolHash(Load<ConfigHash<config::SummonPool>>("SummonPool")),
      thingHash(Load<ConfigHash<config::Thing>>("Thing")),
      dailyTaskHash(Load<ConfigHash<config::DailyTask>>("DailyTask")),
      dailyChestHash(Load<ConfigHash<config::DailyChest>>("DailyChest")),
      achievementHash(Load<ConfigHash<config::Achievement>>("Achievement")) {}

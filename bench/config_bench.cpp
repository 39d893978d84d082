// Time to load all 21 configuration tables (read, parse, build records, lay overlays) for a
// generated content set at 1x a shipped game's size (20 heroes, 120 stages, 4 x 30 dungeon
// levels, ~300 items), and at 10x and 100x.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Resources.h"
#include "game/config/Config.h"

namespace {

namespace fs = std::filesystem;
using Json = BaseConfig::Json;

std::string Id(int n) { return std::to_string(n); }

// The folders are made first because an ofstream does not create them. The stream is a temporary,
// so the file is flushed and closed when the statement ends, and the constructor can measure its
// size afterwards.
void Write(const fs::path& path, const Json& json) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << json.dump(2);
}

// One content set, written once per scale and removed at exit.
class ContentSet {
public:
    // The process id and the scale are both in the folder's name, so runs side by side and sets of
    // different scale in one run do not write over each other.
    explicit ContentSet(int scale) : dir_(fs::temp_directory_path() / ("config_bench_" + std::to_string(::getpid()) + "_" + Id(scale))) {
        // Scale multiplies the number of records, not their shape: the star lists, drop groups and
        // enemy lists inside a record keep their length at every scale.
        const int heroes = 20 * scale, stages = 120 * scale, dungeonLevels = 30 * scale, equips = 60 * scale;
        const fs::path configs = dir_ / "Configs";
        const fs::path i18n = configs / "i18n";

        // These ids must exist in the tables below: 1001 is the first hero as well as the first
        // item, and 1 is the first stage. This table and the tips do not grow with scale.
        Json constant = {{"dungeonFreeTimes", 2},      {"normalSummonFreeTime", 300}, {"HighSummonFreeTime", 86400},
                         {"oneNormalSummonCost", 100}, {"tenNormalSummonCost", 900},  {"oneHighSummonCost", 300},
                         {"tenHighSummonCost", 2700},  {"herodecompose", 10},         {"initHeroId", "1001"},
                         {"initLessonId", "1"},        {"diamondId", "1001"},         {"firstEvolveLevel", 20},
                         {"attackFightParm", 3},       {"hpFightParm", 1},            {"armorFightParm", 2},
                         {"MaxbenefitTime", 8}};
        Write(configs / "Constant.json", constant);
        Json tips = Json::object(), tipsEn = Json::object();
        for (const char* k : {"diamondShortage", "moneyShortage", "exchange", "refresh", "lessonChallengeNum", "heroStarMax",
                              "heroLevelMax", "starUpUpgrade", "itemNameShortage", "itemShortage", "equipShortage",
                              "setHeadSuccess", "battleTimesShortage", "pleaseCompleteLastLesson", "alreadyPassed",
                              "positionFull", "setHeroPosition", "getFree", "needLevel"}) {
            tips[k] = std::string("提示文本 ") + k + " {diamond}";
            tipsEn[k] = std::string("Tip text ") + k + " {diamond}";
        }
        Write(configs / "Tips.json", tips);
        Write(i18n / "Tips_en.json", tipsEn);

        Json hero = Json::object(), heroEn = Json::object(), wake = Json::object(), partner = Json::object(),
             partnerEn = Json::object(), pool = Json::object();
        const char* qualities[] = {"green", "blue", "purple", "orange"};
        // Fields cycle with `h` so that neighbouring records differ yet every run writes the same
        // data. For h = 5 the hero is 1006, blue, with skillType "2", speed 10 and totalStar 1.
        for (int h = 0; h < heroes; ++h) {
            const std::string id = Id(1001 + h);
            hero[id] = {{"id", id}, {"name", "英雄" + id}, {"quality", qualities[h % 4]}, {"type", "战士"},
                        {"skillType", Id(h % 3)}, {"speed", 5 + h % 7}, {"totalStar", 1 + h % 5}};
            // An overlay record sits under the same id as its base record and holds just the
            // translated fields.
            heroEn[id] = {{"name", "Hero " + id}, {"type", "Warrior"}};
            Json stars = Json::array();
            // Six steps, from star 0 with num 0 and level 40 to star 5 with num 50 and level 140.
            for (int s = 0; s <= 5; ++s) {
                stars.push_back({{"id", id}, {"star", s}, {"costID", id}, {"num", 10 * s}, {"level", 40 + 20 * s}});
            }
            wake[id] = stars;
            // The modulo wraps round the hero table so that each partner named is a hero that
            // exists: at 1x the last hero, 1020, is paired with 1001 and 1002.
            partner[id] = Json::array({{{"heroID", id}, {"name", "羁绊"}, {"partner", Id(1001 + (h + 1) % heroes)},
                                        {"ability", "attack"}, {"vaule", 0.1}},
                                       {{"heroID", id}, {"name", "宿敌"}, {"partner", Id(1001 + (h + 2) % heroes)},
                                        {"ability", "hp"}, {"vaule", 0.15}}});
            // These entries carry no id, so position alone pairs them with the base list: Bond
            // with the attack entry, Rival with the hp one. Keep both lists in the same order.
            partnerEn[id] = Json::array({{{"name", "Bond"}}, {{"name", "Rival"}}});
            // The pool is numbered from 1 while heroID starts at 1001. The modulos keep the
            // weights positive at any scale: randomNormal stays within 51 to 100 and randomHigh
            // within 10 to 49.
            pool[Id(h + 1)] = {{"id", Id(h + 1)}, {"heroID", id}, {"randomNormal", 100 - h % 50}, {"randomHigh", 10 + h % 40}};
        }
        Write(configs / "Hero.json", hero);
        Write(i18n / "Hero_en.json", heroEn);
        Write(configs / "HeroWakeUp.json", wake);
        Write(configs / "Partner.json", partner);
        Write(i18n / "Partner_en.json", partnerEn);
        Write(configs / "SummonPool.json", pool);

        Json lesson = Json::object(), lessonEn = Json::object();
        for (int s = 1; s <= stages; ++s) {
            const std::string id = Id(s);
            // enemyLevel is text holding two numbers, so stage 7 has "7,8"; the dungeon tables
            // below store a single number under the same key.
            Json stage = {{"id", id}, {"name", "关卡" + id}, {"desc", "一段关于这一关的描述文字"}, {"lessonid", Id(s % 12)},
                          {"enemyList", "1001,1002,1003,1004,1005"}, {"enemyLevel", Id(s) + "," + Id(s + 1)},
                          {"showDrop", "1001,1002,1004"}};
            // Drops are flat numbered fields, drop1 with num1 up to drop5 with num5, naming items
            // 1001 to 1005. Stage 3 has num5 = 15.
            for (int d = 1; d <= 5; ++d) {
                stage["drop" + Id(d)] = Id(1000 + d);
                stage["num" + Id(d)] = d * s;
            }
            for (int i = 1; i <= 4; ++i) {
                stage["item" + Id(i)] = Id(1000 + i);
                stage["efficiency" + Id(i)] = 0.01 * i * s;
            }
            lesson[id] = stage;
            lessonEn[id] = {{"name", "Stage " + id}, {"desc", "A few words about this stage"}};
        }
        Write(configs / "Lesson.json", lesson);
        Write(i18n / "Lesson_en.json", lessonEn);

        for (const char* name : {"JingyanDungeon", "TupoDungeon", "QianghuashiDungeon", "EquipDungeon"}) {
            Json dungeon = Json::object();
            for (int l = 1; l <= dungeonLevels; ++l) {
                dungeon[Id(l)] = {{"id", Id(l)},        {"levelNeeded", l * 2},  {"enemyList", "1001,1002,1003"},
                                  {"enemyLevel", l * 3}, {"awardShow", "1004,1002"}, {"awardItem1", "1004"},
                                  {"awardNum1", l},      {"awardItem2", Id(1 + l % 30)}, {"awardNum2", 2}};
            }
            Write(configs / (std::string(name) + ".json"), dungeon);
        }

        Json drop = Json::object(), info = Json::object(), infoEn = Json::object(), star = Json::object();
        for (int g = 1; g <= 30 * scale; ++g) {
            Json group = Json::array();
            // Each group takes eight pieces in a row and wraps at the end of the equipment table.
            // At 1x group 1 holds 3009 to 3016, and group 7 holds 3057 to 3060 followed by 3001 to
            // 3004.
            for (int e = 0; e < 8; ++e) group.push_back({{"dropID", Id(g)}, {"item", Id(3001 + (g * 8 + e) % equips)}, {"weight", 1 + e}});
            drop[Id(g)] = group;
        }
        for (int e = 0; e < equips; ++e) {
            const std::string id = Id(3001 + e);
            // quality and qualityValue share the same index, so green goes with 1.0 and orange
            // with 1.75.
            info[id] = {{"id", id}, {"name", "装备" + id}, {"quality", qualities[e % 4]}, {"qualityValue", 1.0 + 0.25 * (e % 4)},
                        {"equipType", 1 + e % 4}};
            infoEn[id] = {{"name", "Equipment " + id}};
            Json stars = Json::array();
            for (int s = 0; s <= 5; ++s) {
                stars.push_back({{"id", id}, {"star", s}, {"costID", id}, {"num", s + 1}, {"attack", 10 * s}, {"hp", 50 * s}});
            }
            star[id] = stars;
        }
        Write(configs / "EquipDrop.json", drop);
        Write(configs / "EquipInfo.json", info);
        Write(i18n / "EquipInfo_en.json", infoEn);
        Write(configs / "EquipStar.json", star);

        Json equipLevel = Json::object(), heroLevel = Json::object(), monster = Json::object(), playLevel = Json::object(),
             evolve = Json::object(), buy = Json::object();
        for (int l = 1; l <= 100 * scale; ++l) {
            equipLevel[Id(l)] = {{"id", l}, {"costID", "1002"}, {"num", 100 * l}, {"attack", 5 * l}, {"hp", 20 * l}};
            playLevel[Id(l)] = {{"level", l}, {"costExp", 100 * l}};
        }
        for (int l = 1; l <= 200 * scale; ++l) {
            heroLevel[Id(l)] = {{"level", l}, {"attack", 10 * l}, {"armor", 2 * l}, {"hp", 50 * l}, {"costID1", "1004"},
                                {"num1", l}, {"costID2", "1002"}, {"num2", 100 * l}};
            monster[Id(l)] = {{"level", l}, {"hp", 60 * l}, {"armor", 2 * l}, {"attack", 9 * l}, {"speed", 5}};
        }
        for (int l = 1; l <= 10 * scale; ++l) {
            // The key is the hero level itself, not a running number. At 1x it goes 20, 40 and so
            // on to 200: the first equals firstEvolveLevel above, the last is the top of
            // HeroLevel.
            evolve[Id(20 * l)] = {{"level", 20 * l}, {"attack", 30 * l}, {"hp", 150 * l}, {"costID1", "1005"},
                                  {"num1", l}, {"costID2", "1002"}, {"num2", 1000 * l}};
            // The price is in item 1001, the diamondId of the constants, and rises by 50 with each
            // purchase: the tenth costs 500.
            buy[Id(l)] = {{"times", l}, {"costID", "1001"}, {"num", 50 * l}};
        }
        Write(configs / "EquipLevel.json", equipLevel);
        Write(configs / "HeroLevel.json", heroLevel);
        Write(configs / "Monster.json", monster);
        Write(configs / "PlayLevel.json", playLevel);
        Write(configs / "HeroEvolve.json", evolve);
        Write(configs / "DungeonBuy.json", buy);

        // Items: the currencies and cards, every equipment piece, every hero and its pieces,
        // and plain goods to make up the count.
        Json thing = Json::object(), thingEn = Json::object();
        // Adds the item and its English overlay together so their ids cannot drift apart. An id
        // used before replaces the earlier entry. `n` only varies the fields: 6 gives purple,
        // money 16, diamond 2 and max 0.
        auto addThing = [&](const std::string& id, const char* type, int n) {
            thing[id] = {{"id", id},           {"name", "物品" + id}, {"color", qualities[n % 4]}, {"description", "这件物品的说明文字"},
                         {"thingsType", type}, {"money", 10 + n},     {"diamond", 1 + n % 5},      {"min", 1},
                         {"max", n % 3 == 0 ? 0 : 10}};
            thingEn[id] = {{"name", "Item " + id}, {"description", "What this item is for"}};
        };
        for (int i = 1001; i <= 1005; ++i) addThing(Id(i), i == 1004 || i == 1005 ? "exp" : "basis", i);
        for (int e = 0; e < equips; ++e) addThing(Id(3001 + e), "equip", e);
        for (int h = 0; h < heroes; ++h) {
            // The suffix keeps hero cards apart from the items already added: without it heroes
            // 1001 to 1005 would replace the currencies of the same ids.
            addThing(Id(1001 + h) + "h", "hero", h);
            addThing(Id(2001 + h), "heroPiece", h);
        }
        // Runs on the table's size rather than a fixed number, since a repeated id would not make
        // it grow. At 1x, 105 items are there already and 195 goods bring it to 300.
        for (int g = 0; thing.size() < static_cast<std::size_t>(300 * scale); ++g) addThing(Id(5001 + g), "basis", g);
        Write(configs / "Thing.json", thing);
        Write(i18n / "Thing_en.json", thingEn);

        // Must come after the last Write, as it sums what is on disk, overlays included. The total
        // feeds the MB counter and the throughput.
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.is_regular_file()) bytes_ += static_cast<std::size_t>(entry.file_size());
        }
    }
    ~ContentSet() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Dir() const { return dir_; }
    std::size_t Bytes() const { return bytes_; }

private:
    fs::path dir_;
    std::size_t bytes_ = 0;
};

// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count, so the set is kept between calls. The static map destroys the sets, and with them their
// folders, at exit.
const ContentSet& Content(int scale) {
    static std::map<int, std::unique_ptr<ContentSet>> sets;
    auto& set = sets[scale];
    if (!set) set = std::make_unique<ContentSet>(scale);
    return *set;
}

void BM_LoadAllTables(benchmark::State& state) {
    const ContentSet& content = Content(static_cast<int>(state.range(0)));
    const engine::Resources resources({content.Dir()});
    // Set before any Config is built, so that the _en overlays written above are part of the load.
    Config::language = "en";
    std::size_t records = 0;
    for (auto _ : state) {
        // A new Config each time, not the shared instance, so every iteration loads from the files
        // again; its destruction is timed too.
        Config config(resources);
        // Three tables stand in for the whole in this counter: 120 stages, 300 items and 20 heroes
        // make 440 at 1x. A lower figure means records were lost in loading.
        records = config.lessonHash.Count() + config.thingHash.Count() + config.heroHash.Count();
        benchmark::DoNotOptimize(records);
    }
    state.counters["MB"] = static_cast<double>(content.Bytes()) / 1e6;
    state.counters["stages+items+heroes"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(content.Bytes()));
}
BENCHMARK(BM_LoadAllTables)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

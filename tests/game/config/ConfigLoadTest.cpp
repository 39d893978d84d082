/*
 * Loads whole configurations from fixture files and checks the tables, the overlay texts, the
 * handling of bad files, and the parsing ahead of the first load. Config keeps one global
 * instance, built on the first call of inst() from the resource roots and the language set at that
 * time. The order is therefore fixed: set roots and language, drop the old instance with Reset,
 * then call inst(). The tests that change this shared state put it back at the end.
 */
#include "game/config/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace {

class ConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = engine::MainResources().Roots();
        engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/config/fixtures"});
        // Drops an instance that an earlier test may have loaded from other roots; inst() would
        // otherwise return it unchanged.
        Config::Reset();
        Config::language = "en";
    }
    void TearDown() override {
        // The fixture's tables must not stay behind for the next test, which would read them as
        // its own.
        Config::Reset();
        Config::language.clear();
        engine::MainResources().SetRoots(savedRoots_);
    }

private:
    std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(ConfigLoadTest, TablesTakeTheirOverlayTextsAndBaseNumbers) {
    const Config& config = Config::inst();
    const auto& ember = config.heroHash["1001"];
    EXPECT_EQ(ember.name, "Emberblade");
    EXPECT_EQ(ember.quality, "orange");
    EXPECT_EQ(ember.speed, 7) << "\"7\" in the base; the overlay's number is ignored";
    EXPECT_EQ(config.heroHash["1002"].name, "霜语") << "null in the overlay";
    // A number with a fraction is not cut down to 7 for an integer field; the field keeps its
    // default of 0.
    EXPECT_EQ(config.heroHash["1002"].speed, 0) << "7.5 is no integer";
    EXPECT_EQ(config.heroHash["1003"].name, "Thornling");

    EXPECT_EQ(config.tips.exchange, "Exchange?");
    EXPECT_EQ(config.tips.diamondShortage, "钻石不足");
    EXPECT_EQ(config.tips.refresh, "花费{diamond}钻石刷新？");
    EXPECT_EQ(config.tips.heroLevelMax, "");

    EXPECT_EQ(config.partnerHashList["1001"][0].name, "Comrades");
    // The second bond has no overlay text, so it shows the base name beside a translated first
    // one: the fallback works for single entries, not whole tables.
    EXPECT_EQ(config.partnerHashList["1001"][1].name, "宿敌");
    EXPECT_EQ(config.partnerHashList["1001"][1].vaule, 0.2f);
}

TEST_F(ConfigLoadTest, WithoutAnOverlayFileTheBaseTextsStand) {
    Config::language = "de";
    const Config& config = Config::inst();
    EXPECT_EQ(config.heroHash["1001"].name, "炎刃");
    // Hero 1003 has its name only in the English overlay ("Thornling" above), so without one the
    // text is empty.
    EXPECT_EQ(config.heroHash["1003"].name, "");
    EXPECT_EQ(config.tips.exchange, "确定兑换吗？");
}

TEST_F(ConfigLoadTest, SingleRecordsAndKeyedTables) {
    const Config& config = Config::inst();
    EXPECT_EQ(config.constant.normalSummonFreeTime, 300);
    EXPECT_EQ(config.constant.HighSummonFreeTime, 86400);
    EXPECT_EQ(config.constant.initHeroId, "1001");
    EXPECT_EQ(config.constant.MaxbenefitTime, 0);
    EXPECT_EQ(config.constant.dungeonFreeTimes, 2.0f);

    // The level screen looks a dungeon up by level, the battle by the id it passed on.
    const auto& level = config.jingyanDungeonHash["3"];
    EXPECT_EQ(level.id, "3");
    // The addresses are compared, not the contents: the record's own id must lead back to the very
    // same record for the battle to use what the level screen showed.
    EXPECT_EQ(&config.jingyanDungeonHash[level.id], &level);
    EXPECT_EQ(level.enemyLevel, 30);
    EXPECT_EQ(level.GetString("awardItem", 2), "1002");

    EXPECT_EQ(config.thingHash.Keys(), (std::vector<std::string>{"1002", "1001", "1004"}));
    EXPECT_EQ(config.thingHash["1004"].money, 12.5f);
    EXPECT_EQ(config.thingHash["5555"].name, "");
    EXPECT_FALSE(config.thingHash.Contains("5555"));

    const auto& stage = config.lessonHash["1"];
    EXPECT_EQ(stage.enemyLevel, "12,15,20");
    EXPECT_EQ(stage.GetString("drop", 3), "");
    EXPECT_EQ(stage.GetInt("num", 3), 5);
    EXPECT_EQ(stage.GetFloat("efficiency", 2), 0.01f);

    EXPECT_EQ(config.equipStarHashList["3001"].Count(), 3u);
    // Index 9 lies beyond the three records and is clamped to the last one, whose star is 2.
    EXPECT_EQ(config.equipStarHashList["3001"][9].star, 2);
}

TEST_F(ConfigLoadTest, BrokenMissingOrMisshapenFilesGiveEmptyTables) {
    const Config& config = Config::inst();
    EXPECT_EQ(config.monsterHash.Count(), 0u) << "not valid JSON";
    EXPECT_EQ(config.equipDropHashList.Count(), 0u) << "an array where an object belongs";
    EXPECT_EQ(config.summonPoolHash.Count(), 0u) << "no file";
    // Reading from a table that failed to load still works and gives a default record.
    EXPECT_EQ(config.monsterHash["1"].hp, 0);
}

TEST_F(ConfigLoadTest, LoadsOnceUntilReset) {
    const Config* first = &Config::inst();
    // Equal addresses show that the second call returns the same instance and loads nothing.
    EXPECT_EQ(&Config::inst(), first);
    Config::Reset();
    Config::language = "de";
    // After Reset the next call loads again, and only then does the new language take effect.
    EXPECT_EQ(Config::inst().heroHash["1001"].name, "炎刃");
}

// A content file nested 87,000 deep (175 KB), or far larger than a table is, is refused with one
// line and its table stays empty; the other tables load.
TEST(ConfigBoundsTest, ADeepOrHugeTableGivesOneLineAndDefaults) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("emberline-config-bounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Configs");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything loads it.
    std::ofstream(dir / "Configs/Hero.json") << "{\"1001\":" << std::string(87000, '[') << std::string(87000, ']') << "}";
    std::ofstream(dir / "Configs/Thing.json") << R"({"1001":{"id":"1001","name":"Diamond"}})";
    testing::internal::CaptureStderr();
    {
        // This configuration is built from its own resources, so the global instance and the
        // global roots are not touched. It is made while stderr is captured, because the message
        // is written during loading.
        const Config config{engine::Resources({dir})};
        EXPECT_EQ(config.heroHash.Count(), 0u);
        EXPECT_EQ(config.heroHash["1001"].name, "");
        EXPECT_EQ(config.thingHash["1001"].name, "Diamond");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const auto hero = said.find("Configs/Hero:");
    ASSERT_NE(hero, std::string::npos) << said;
    EXPECT_EQ(said.find("Configs/Hero ", hero + 1), std::string::npos) << "said once: " << said;
    EXPECT_NE(said.find("nested deeper than 256 levels"), std::string::npos) << said;
    std::filesystem::remove_all(dir);
}

}  // namespace

// Tables parsed ahead at start-up are the ones the first load takes: with every base file gone
// after Prepare, the tables are whole (a table missing from the prepared list would come out
// empty), the overlays are still read, and the next load reads the files again.
TEST(ConfigPrepareTest, TheFirstLoadTakesEveryPreparedTableOnce) {
    namespace fs = std::filesystem;
    const auto saved = engine::MainResources().Roots();
    const fs::path fixture = fs::path(EMBERLINE_SOURCE_DIR) / "tests/game/config/fixtures";
    const fs::path dir = fs::temp_directory_path() / ("config_prepare_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The test deletes files later on, so it works on a copy and leaves the fixtures in the source
    // tree whole.
    fs::copy(fixture, dir, fs::copy_options::recursive);
    engine::MainResources().SetRoots({dir});
    Config::Reset();
    Config::language = "en";

    engine::Resources fromFiles;
    fromFiles.SetRoots({fixture});
    // Read in the ordinary way from the untouched fixtures, as the measure for the prepared
    // tables.
    const Config reference(fromFiles);

    Config::Prepare();
    // Only files lying directly in Configs are removed. The iterator does not enter subfolders, so
    // overlays kept there survive.
    for (const auto& entry : fs::directory_iterator(dir / "Configs"))
        if (entry.is_regular_file()) fs::remove(entry.path());
    const Config& prepared = Config::inst();
    auto keys = [](const Config& c) {
        // A table that was not prepared has no file left to come from and gives an empty key list,
        // which differs from the reference. A new keyed table has to be added here to be covered.
        return std::vector<std::vector<std::string>>{
            c.jingyanDungeonHash.Keys(), c.tupoDungeonHash.Keys(), c.qianghuashiDungeonHash.Keys(),
            c.equipDungeonHash.Keys(), c.equipDropHashList.Keys(), c.dungeonBuyHash.Keys(), c.equipInfoHash.Keys(),
            c.equipLevelHash.Keys(), c.equipStarHashList.Keys(), c.heroHash.Keys(), c.heroLevelHash.Keys(),
            c.heroEvolveHash.Keys(), c.heroWakeUpHashList.Keys(), c.partnerHashList.Keys(), c.lessonHash.Keys(),
            c.monsterHash.Keys(), c.playLevelHash.Keys(), c.summonPoolHash.Keys(), c.thingHash.Keys()};
    };
    EXPECT_EQ(keys(prepared), keys(reference));
    // The constants and tips are single records without keys, so they are checked by value.
    EXPECT_EQ(prepared.constant.normalSummonFreeTime, 300);
    EXPECT_EQ(prepared.tips.exchange, "Exchange?") << "the overlay is read from its file";
    EXPECT_EQ(prepared.heroHash["1001"].name, "Emberblade");

    Config::Reset();
    // The first load used up the prepared tables and the files are gone, so this second load finds
    // neither.
    EXPECT_FALSE(Config::inst().heroHash.Contains("1001")) << "prepared tables are taken once";

    // Throws away the empty configuration just loaded, so that a later test loads from the
    // restored roots.
    Config::Reset();
    Config::language.clear();
    engine::MainResources().SetRoots(saved);
    fs::remove_all(dir);
}

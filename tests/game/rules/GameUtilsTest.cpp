/*
 * Checks how counts, times, dates, stars and colours turn into text, and how granting, spending
 * and finishing a battle change the player's save. The formatting tests call the functions
 * directly; the rest run on RulesTest's data, act, and then mostly call Reload() so that they
 * compare what was stored. Language, clock, resource roots and loaded texts are shared by the
 * whole process, so a formatting test that changes one sets it back at its end. Spends and battle
 * results are also judged by the notifications collected in log_, and by how many commits they
 * took.
 */
#include "game/rules/GameUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "RulesTest.h"
#include "engine/core/Options.h"
#include "engine/core/Resources.h"
#include "engine/ui/StringSource.h"
#include "game/rules/EquipUtils.h"

namespace {

// The unit is picked from the whole number, before the division rounds. 999999 is under a million,
// so it becomes 999.999 thousand and prints as "1000K". 999999999 turns into 1000000000 as a
// float, so picking the unit from the float would give "1B" instead of "1000M".
TEST(GameUtilsFormat, CountsShortenInSinglePrecisionWithTiesToEven) {
    struct Case {
        std::int32_t num;
        const char* text;
    };
    const Case cases[] = {
        {-5, "-5"},
        {9999, "9999"},
        {10000, "10K"},
        {10250, "10.2K"},  // 10.25 is exact: the tie goes to the even digit
        {10050, "10.1K"},  // 10.05f lies above the tie, the double 10.05 below it
        {12345, "12.3K"},
        {999999, "1000K"},  // never promoted to the next unit
        {1000000, "1M"},
        {1500000, "1.5M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {2147483647, "2.1B"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtils::GetWithCount(c.num), c.text) << c.num;
}

// Only the separator follows the language: 12345 shortens to 12.3 in each row, and "de" and "vi"
// write it with a comma.
TEST(GameUtilsFormat, CountsTakeTheDecimalSeparatorOfTheLanguage) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"en", "12.3K"}, {"cn", "12.3K"}, {"de", "12,3K"}, {"vi", "12,3K"}, {"kr", "12.3K"}};
    for (const auto& c : cases) {
        Config::language = c.language;
        EXPECT_EQ(GameUtils::GetWithCount(12345), c.text) << c.language;
    }
    // The last row leaves "kr" behind in a global, so it is emptied before another test formats a
    // number.
    Config::language.clear();
}

// The form grows with the value: minutes and seconds below an hour, hours from 3600, days from
// 86400. Hours are padded only behind a day count, as in "1d 01:01:01" against "1:00:00". Negative
// time is not clamped here: -5 keeps its sign in front of the padded digits, while FormatLeftWords
// shows zero for it.
TEST(GameUtilsFormat, LeftTimePicksTheShortestClockForm) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {3600, "1:00:00"},  // hours are not padded
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {86400 + 3600 + 60 + 1, "1d 01:01:01"},
        {-5, "00:-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtils::FormatLeftTime(c.seconds), c.text) << c.seconds;
}

// The shipped texts of each language: a duration reads as words, never as a clock whose
// "48:00" could be hours.
TEST(GameUtilsFormat, LeftWordsReadInEachLanguage) {
    // The roots are kept so that the end of the test can put them back, since the next line
    // replaces them for the whole process.
    const auto savedRoots = engine::MainResources().Roots();
    engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
    struct Case {
        std::int64_t seconds;
        // Decides whether seconds stand beside minutes. 47 minutes 5 seconds reads "47 min 05 s"
        // when ticking, while 48 minutes 59 seconds reads "48 min" when not, cut off and not
        // rounded up. From an hour on the flag changes nothing: 3930 seconds give "1 h 05 min"
        // both ways.
        bool ticking;
        const char* cn;
        const char* tw;
        const char* en;
        const char* de;
        const char* vi;
        const char* kr;
    };
    // Hours run on past one day: 86400 is "24 h 00 min", and a minute short of two days is still
    // "47 h 59 min". Three days and four hours read as days with unpadded hours, and the 59
    // seconds on top are dropped.
    const Case cases[] = {
        {0, false, "0 秒", "0 秒", "0 s", "0 Sek.", "0 giây", "0초"},
        {-5, false, "0 秒", "0 秒", "0 s", "0 Sek.", "0 giây", "0초"},
        {59, true, "59 秒", "59 秒", "59 s", "59 Sek.", "59 giây", "59초"},
        {48 * 60, false, "48 分钟", "48 分鐘", "48 min", "48 Min.", "48 phút", "48분"},
        {48 * 60 + 59, false, "48 分钟", "48 分鐘", "48 min", "48 Min.", "48 phút", "48분"},
        {47 * 60 + 5, true, "47 分 05 秒", "47 分 05 秒", "47 min 05 s", "47 Min. 05 Sek.", "47 phút 05 giây", "47분 05초"},
        {3600 + 5 * 60 + 30, false, "1 小时 05 分钟", "1 小時 05 分鐘", "1 h 05 min", "1 Std. 05 Min.", "1 giờ 05 phút", "1시간 05분"},
        {3600 + 5 * 60 + 30, true, "1 小时 05 分钟", "1 小時 05 分鐘", "1 h 05 min", "1 Std. 05 Min.", "1 giờ 05 phút", "1시간 05분"},
        {86400, false, "24 小时 00 分钟", "24 小時 00 分鐘", "24 h 00 min", "24 Std. 00 Min.", "24 giờ 00 phút", "24시간 00분"},
        {2 * 86400 - 60, false, "47 小时 59 分钟", "47 小時 59 分鐘", "47 h 59 min", "47 Std. 59 Min.", "47 giờ 59 phút", "47시간 59분"},
        {3 * 86400 + 4 * 3600 + 59, false, "3 天 4 小时", "3 天 4 小時", "3 d 4 h", "3 Tg. 4 Std.", "3 ngày 4 giờ", "3일 4시간"},
    };
    for (const Case& c : cases) {
        const std::pair<const char*, const char*> languages[] = {{"cn", c.cn}, {"tw", c.tw}, {"en", c.en},
                                                                 {"de", c.de}, {"vi", c.vi}, {"kr", c.kr}};
        for (const auto& [code, text] : languages) {
            // Loading must succeed before the text is compared, or the case would be judged
            // against whatever texts were loaded before it.
            ASSERT_TRUE(engine::ui::StringSource::Load(code)) << code;
            EXPECT_EQ(GameUtils::FormatLeftWords(c.seconds, c.ticking), text) << code << " " << c.seconds;
        }
    }
    // Drops the Korean texts the loop loaded last, so that the next call has none to read and must
    // fall back to the Chinese wording.
    engine::ui::StringSource::Clear();
    EXPECT_EQ(GameUtils::FormatLeftWords(48 * 60), "48 分钟") << "without texts the base language";
    engine::MainResources().SetRoots(savedRoots);
}

// A row has five slots. Up to five stars light slots from the left, so 3 gives three light ones;
// beyond five the excess turns slots red, so 7 gives 7 - 5 = 2 red ones and the other three go
// dark, not light.
TEST(GameUtilsFormat, StarRowsLightThenTurnRed) {
    const std::vector<std::string> three{"light", "light", "light", "dark", "dark"};
    const std::vector<std::string> seven{"red", "red", "dark", "dark", "dark"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GameUtils::GetStarControllerPage(3, i), three[i]) << i;
        EXPECT_EQ(GameUtils::GetStarControllerPage(7, i), seven[i]) << i;
    }
}

// Each pair of hex digits is one channel from 0 to 255, divided by 255, with alpha fixed at 1.
// Text without usable digits gives opaque black and no error.
TEST(GameUtilsFormat, ColoursReadTheDigitsAfterTheMark) {
    EXPECT_EQ(GameUtils::GetColor(GameUtils::Q_ORANGE), (engine::Color{0xFA / 255.0f, 0xD5 / 255.0f, 0x3A / 255.0f, 1}));
    EXPECT_EQ(GameUtils::GetColor(""), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(GameUtils::GetColor("#zz"), (engine::Color{0, 0, 0, 1}));
}

TEST(GameUtilsFormat, DatesAndSecondsComeFromTheEngineClock) {
    // 2026-03-07 23:30:00 UTC is already the 8th two hours east.
    engine::SetMainClock(engine::Clock::Virtual(1772926200, 2.0));
    // The fraction of a second must be cut off: 1772926200.75 still reads as 1772926200, where
    // rounding would move it on by one.
    engine::MainClock().Advance(0.75);
    EXPECT_EQ(GameUtils::NowUtc(), 1772926200);
    EXPECT_EQ(GameUtils::TodayUTC(), "20260307");
    EXPECT_EQ(GameUtils::Today(), "20260308");
    // Past January 2038 a second count no longer fits 32 bits.
    engine::SetMainClock(engine::Clock::Virtual(4102444800, 0));
    engine::MainClock().Advance(0.5);
    EXPECT_EQ(GameUtils::NowUtc(), 4102444800);
    EXPECT_EQ(GameUtils::TodayUTC(), "21000101");
    // The difference is 1954961153 seconds: 22626 whole days take 1954886400, and the 74753 left
    // over are 20 hours, 45 minutes and 53 seconds. Days are not folded into any larger unit.
    EXPECT_EQ(GameUtils::FormatLeftTime(4102444800 - 2147483647), "22626d 20:45:53");
    // Replaces the virtual clock, which would otherwise stay in force for the tests that follow.
    engine::SetMainClock(engine::Clock());
}

using GameUtilsTest = RulesTest;

// Costs add up row by row to 0, 100 and 300. An exp of 299 covers 100 but not 300, so the level is
// 2; -1 does not even cover the first row's 0 and gives level 0. Beyond the last total the level
// stays at 3.
TEST_F(GameUtilsTest, PlayLevelIsTheLastRowTheRunningTotalCovers) {
    struct Case {
        std::int32_t exp;
        std::int32_t level;
    };
    // Rows (level, costExp): (1, 0), (2, 100), (3, 200).
    const Case cases[] = {{-1, 0}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {100000, 3}};
    for (const Case& c : cases) EXPECT_EQ(GameUtils::GetPlayLevel(c.exp), c.level) << c.exp;
    EXPECT_EQ(GameUtils::GetMaxPlayLevel(), 3);
}

// A thing's id and kind decide its home: exp, diamonds and gold are numbers on the user, equipment
// becomes pieces of its own, and the rest lies in stacks. No Save is called here, so what Reload
// finds was stored by the grants themselves.
TEST_F(GameUtilsTest, GrantsGoWhereTheirThingLivesAndAreSaved) {
    GameUtils::AddThingsItem("1003", 40, GameUtils::THINGS_TYPE_BASIS);  // exp by the table's kind
    GameUtils::AddThingsItem("1001", 7, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("1002", 9, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("3001", 5, GameUtils::THINGS_TYPE_EQUIP);  // one piece, whatever the count
    GameUtils::AddThingsItem("3002", 1, GameUtils::THINGS_TYPE_EQUIP);  // the caller's kind decides
    GameUtils::AddThingsItem("9999", 3, GameUtils::THINGS_TYPE_BASIS);  // not in the table
    GameUtils::AddThingsItem("1004", 2, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("1004", 5, GameUtils::THINGS_TYPE_BASIS);

    Data& reloaded = Reload();
    EXPECT_EQ(reloaded.user().exp, 40);
    EXPECT_EQ(reloaded.user().diamond, 7);
    EXPECT_EQ(reloaded.user().money, 9);
    ASSERT_EQ(reloaded.equipItems().count(), 2);
    EXPECT_EQ(reloaded.equipItems()[0].equipId, "3001");
    EXPECT_EQ(reloaded.equipItems()[1].equipId, "3002");
    EXPECT_EQ(EquipUtils::GetEquipCount("3001"), 1);
    // The stacks are "9999" and "1004"; currencies and equipment open none. The second grant of
    // "1004" joins the first, 2 + 5 = 7, and does not add another record.
    ASSERT_EQ(reloaded.userThingItems().count(), 2);
    const auto* unknown = GameUtils::GetUserThingItem("9999");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->number, 3);
    // An id the table does not know is still kept, under the kind its caller gave.
    EXPECT_EQ(unknown->thingType, "basis");
    ASSERT_NE(GameUtils::GetUserThingItem("1004"), nullptr);
    EXPECT_EQ(GameUtils::GetUserThingItem("1004")->number, 7);
}

// A save holding 2^63 gold loads at the most a count holds; grants stay there instead of
// wrapping negative, and a negative grant (a table's mistake) takes nothing away.
TEST_F(GameUtilsTest, GrantsSaturateAtTheLargestCountAndNeverGoNegative) {
    // Planted as raw text because the user's count could not hold this number: 2^63 is one more
    // than even a signed 64-bit value can take.
    store_->SetString("data4711:User", R"({"money":9223372036854775808,"diamond":2147483000,"exp":5})");
    // This grant writes a stack and leaves the user record alone, so the text planted above is
    // still there for Reload to read.
    GameUtils::AddThingsItem("1004", 2147483000, GameUtils::THINGS_TYPE_BASIS);
    Data& loaded = Reload();
    constexpr std::int32_t kMax = 2147483647;
    EXPECT_EQ(loaded.user().money, kMax);
    // The rows build on each other, each starting from the amounts the one before left. Adding
    // 1000 to 2147483000 diamonds would pass the limit by 353, so the count stops at kMax. In the
    // last row, taking kMax away from exp would leave 0, so an unchanged kMax shows that the grant
    // was ignored.
    struct Case {
        const char* thing;
        std::int32_t num;
        std::int32_t money, diamond, exp, cards;
    } cases[] = {
        {"1002", 1, kMax, 2147483000, 5, 2147483000},
        {"1001", 1000, kMax, kMax, 5, 2147483000},
        {"1004", kMax, kMax, kMax, 5, kMax},
        {"1003", kMax, kMax, kMax, kMax, kMax},
        {"1002", -5, kMax, kMax, kMax, kMax},
        {"1003", -kMax, kMax, kMax, kMax, kMax},
    };
    for (const Case& c : cases) {
        GameUtils::AddThingsItem(c.thing, c.num, GameUtils::THINGS_TYPE_BASIS);
        // Reloading after each row shows that the capped amount is also what was stored and what
        // the next row starts from.
        Data& again = Reload();
        EXPECT_EQ(again.user().money, c.money) << c.thing << " " << c.num;
        EXPECT_EQ(again.user().diamond, c.diamond) << c.thing << " " << c.num;
        EXPECT_EQ(again.user().exp, c.exp) << c.thing << " " << c.num;
        EXPECT_EQ(GameUtils::GetUserThingItem("1004")->number, c.cards) << c.thing << " " << c.num;
    }
    EXPECT_FALSE(GameUtils::ExpendThingsItem("1002", -1)) << "a negative price is no grant";
    EXPECT_EQ(data().user().money, kMax);
    // "1005" has not been owned before, so this tells an ignored grant from one that creates an
    // empty record: the lookup must give null, not a stack of 0.
    GameUtils::AddThingsItem("1005", -3, GameUtils::THINGS_TYPE_BASIS);
    EXPECT_EQ(GameUtils::GetUserThingItem("1005"), nullptr) << "nor does it open a stack";
}

// A hero's pieces use the hero's own id as their thing id, so two grants for "2001" meet in one
// stack of 10 + 15 = 25. The id of gold is looked at before the kind, which is why the first grant
// raises money and opens no stack.
TEST_F(GameUtilsTest, HeroPiecesStackUnderTheHeroId) {
    GameUtils::AddThingsItem("1002", 10, GameUtils::THINGS_TYPE_HEROPIECE);  // gold wins over the kind
    GameUtils::AddThingsItem("2001", 10, GameUtils::THINGS_TYPE_HEROPIECE);
    GameUtils::AddThingsItem("2001", 15, GameUtils::THINGS_TYPE_HEROPIECE);
    EXPECT_EQ(data().user().money, 10);
    ASSERT_EQ(data().userThingItems().count(), 1);
    EXPECT_EQ(data().userThingItems()[0].thingType, "heroPiece");
    EXPECT_EQ(data().userThingItems()[0].number, 25);
}

// Owning exactly the price is enough. The three spends cover both currencies on the user and one
// stack, and none of them may raise an alert.
TEST_F(GameUtilsTest, SpendingExactlyWhatIsOwnedLeavesZero) {
    GameUtils::AddThingsItem("1001", 10, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("1002", 4, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("1004", 6, GameUtils::THINGS_TYPE_BASIS);
    EXPECT_TRUE(GameUtils::ExpendThingsItem("1001", 10));
    EXPECT_TRUE(GameUtils::ExpendThingsItem("1002", 4));
    EXPECT_TRUE(GameUtils::ExpendThingsItem("1004", 6));
    EXPECT_TRUE(AlertTexts().empty());

    Data& reloaded = Reload();
    EXPECT_EQ(reloaded.user().diamond, 0);
    EXPECT_EQ(reloaded.user().money, 0);
    // A null result therefore means that the item was never owned, while an item used up is a
    // record with number 0. Code that asks for the amount has to handle both.
    ASSERT_NE(GameUtils::GetUserThingItem("1004"), nullptr) << "an emptied stack stays";
    EXPECT_EQ(GameUtils::GetUserThingItem("1004")->number, 0);
}

// The tip depends on what is short. Diamonds and gold have texts of their own, an item in the
// table fills {itemName} with its name, and an id outside the table gets a general text, as there
// is no name to fill in.
TEST_F(GameUtilsTest, ShortagesShowTheirTipAndChangeNothing) {
    GameUtils::AddThingsItem("1001", 9, GameUtils::THINGS_TYPE_BASIS);
    GameUtils::AddThingsItem("1004", 2, GameUtils::THINGS_TYPE_BASIS);
    struct Case {
        const char* thingId;
        std::int32_t num;
        const char* tip;
        const char* itemName;  // the alert's text variable, when it has one
    };
    const Case cases[] = {
        {"1001", 10, "Not enough diamonds", nullptr},
        {"1002", 1, "Not enough gold", nullptr},
        {"1004", 3, "Not enough {itemName}", "Experience card"},
        {"3001", 1, "Not enough {itemName}", "Iron helm"},  // in the table, never owned
        {"8888", 1, "Not enough of that item", nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that reports[0] below is the alert of this spend and not of an
        // earlier one.
        log_.reports.clear();
        EXPECT_FALSE(GameUtils::ExpendThingsItem(c.thingId, c.num)) << c.thingId;
        // An ASSERT, because the next line reads the first report and there must be one.
        ASSERT_EQ(AlertTexts(), std::vector<std::string>{c.tip}) << c.thingId;
        const auto vars = log_.reports[0].params.GetObject<std::shared_ptr<Params>>("varDict");
        if (c.itemName != nullptr) {
            ASSERT_TRUE(vars) << c.thingId;
            EXPECT_EQ(vars->GetString("itemName"), c.itemName);
        } else {
            EXPECT_FALSE(vars) << c.thingId;
        }

        // The last argument alone decides whether a shortage is shown: with false the answer is
        // the same but nothing is reported, and with true the alert matches that of a refused
        // spend.
        log_.reports.clear();
        EXPECT_FALSE(GameUtils::isEnoughThingItem(c.thingId, c.num, false));
        EXPECT_TRUE(log_.reports.empty());
        EXPECT_FALSE(GameUtils::isEnoughThingItem(c.thingId, c.num, true));
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{c.tip}) << c.thingId;
    }
    EXPECT_TRUE(GameUtils::isEnoughThingItem("1001", 9, true));
    Data& reloaded = Reload();
    EXPECT_EQ(reloaded.user().diamond, 9);
    EXPECT_EQ(GameUtils::GetUserThingItem("1004")->number, 2);
}

// A stage victory keeps its stars in its own commit, raising the stage's best and never lowering
// it; a defeat or a dungeon keeps none.
TEST_F(GameUtilsTest, StageVictoriesKeepTheBestStars) {
    data().user().currentLesson = "5";
    // Gives the dungeon win in the last row an entry to use up.
    data().user().resourceLessonSurplusNum = 2;
    data().user().Save();
    struct Case {
        bool isWin;
        BattleType type;
        const char* cfgId;
        // Fewer fallen heroes earn more stars: 3 fallen give one star, 2 give two and none gives
        // three. The win with 4 fallen earns no more than the two already held, so the best stays
        // at 2.
        std::int32_t fallen;
        std::int32_t best5;  // the best of stage 5 afterwards
    };
    const Case cases[] = {
        {false, BattleType::CommonLesson, "5", 0, 0},
        {true, BattleType::CommonLesson, "5", 3, 1},
        {true, BattleType::CommonLesson, "5", 2, 2},
        {true, BattleType::CommonLesson, "5", 4, 2},  // a worse win keeps the best
        {true, BattleType::CommonLesson, "5", 0, 3},
        {true, BattleType::CommonLesson, "5", 1, 3},
        {true, BattleType::ResourceLesson, "5", 0, 3},
    };
    for (const Case& c : cases) {
        // The count is taken before each battle so that the difference belongs to that battle
        // alone. Stars saved apart from the rest of the victory would make it two commits, and a
        // failure between them could keep one half.
        const std::int64_t commits = engine::PrefStore::Commits();
        GameUtils::OpenSummary(c.isWin, c.type, c.cfgId, c.fallen);
        if (c.isWin) {
            EXPECT_EQ(engine::PrefStore::Commits(), commits + 1) << "one commit for the victory";
        }
        // Only the first win meets "5" as the current stage; the later ones replay it and must
        // still be able to raise its best.
        EXPECT_EQ(Reload().lessonStar().Best("5"), c.best5) << c.fallen;
    }
    // The dungeon win used the id "5" as well, so the two are told apart by battle type and not by
    // id.
    EXPECT_EQ(data().lessonStar().stars.size(), 1u) << "the dungeon kept nothing";
}

TEST_F(GameUtilsTest, VictoriesRecordProgressAndDefeatsCostNothing) {
    data::User& user = data().user();
    user.currentLesson = "5";
    // All four dungeons start at level 1 with two entries left, so a win shows as level 2 with one
    // entry, and a loss as no change at all.
    user.resourceLessonLevel = user.equipLessonLevel = user.experienceLessonLevel = user.breachLessonLevel = 1;
    user.resourceLessonSurplusNum = user.equipLessonSurplusNum = 2;
    user.experienceLessonSurplusNum = user.breachLessonSurplusNum = 2;
    user.Save();

    const std::int64_t commits = engine::PrefStore::Commits();
    GameUtils::OpenSummary(true, BattleType::CommonLesson, "5");
    // The result is reported inside the victory's commit: the rewards its view grants join it.
    ASSERT_EQ(log_.Of(NotifyType::ShowSummary).size(), 1u);
    // The report carries the commit count at the moment it was sent. It still equals the count
    // from before the battle, so the victory was not yet written when the view heard of it.
    EXPECT_EQ(log_.reports[0].commits, commits);
    EXPECT_EQ(engine::PrefStore::Commits(), commits + 1);
    GameUtils::OpenSummary(true, BattleType::ResourceLesson, "1");
    GameUtils::OpenSummary(true, BattleType::EquipLesson, "1");
    GameUtils::OpenSummary(true, BattleType::ExperienceLesson, "1");
    // A lost dungeon must use up no entry: level 1 and two entries are expected for it after the
    // reload.
    GameUtils::OpenSummary(false, BattleType::BreachLesson, "1");
    GameUtils::OpenSummary(false, BattleType::CommonLesson, "6");

    const data::User& saved = Reload().user();
    // Winning "5" moved the current stage on to "6", and the defeat at "6" left it there.
    EXPECT_EQ(saved.currentLesson, "6");
    EXPECT_EQ(saved.resourceLessonLevel, 2);
    EXPECT_EQ(saved.resourceLessonSurplusNum, 1);
    EXPECT_EQ(saved.equipLessonLevel, 2);
    EXPECT_EQ(saved.equipLessonSurplusNum, 1);
    EXPECT_EQ(saved.experienceLessonLevel, 2);
    EXPECT_EQ(saved.experienceLessonSurplusNum, 1);
    EXPECT_EQ(saved.breachLessonLevel, 1);
    EXPECT_EQ(saved.breachLessonSurplusNum, 2);

    const auto results = log_.Of(NotifyType::ShowSummary);
    // Results arrive in the order of the calls, defeats included, so index 3 is the last dungeon
    // won, 4 the lost one and 5 the lost stage.
    ASSERT_EQ(results.size(), 6u);
    EXPECT_TRUE(results[0].params.GetBool("isWin"));
    EXPECT_EQ(results[0].params.GetObject<BattleType>("battleType"), BattleType::CommonLesson);
    EXPECT_EQ(results[0].params.GetString("cfgId"), "5");
    EXPECT_TRUE(results[3].params.GetBool("isWin"));
    EXPECT_FALSE(results[4].params.GetBool("isWin"));
    // The battle type can be read as the enum, as above, or as its plain number.
    EXPECT_EQ(results[4].params.GetInt("battleType"), 5);
    EXPECT_FALSE(results[5].params.GetBool("isWin"));
    EXPECT_EQ(results[5].params.GetString("cfgId"), "6");
}

// Moving on means adding one to the stage's number. With an id that has none, the victory must
// neither fail nor overwrite the stage with something else.
TEST_F(GameUtilsTest, AStageThatIsNoNumberStaysWhereItIs) {
    data().user().currentLesson = "boss";
    GameUtils::OpenSummary(true, BattleType::CommonLesson, "boss");
    EXPECT_EQ(Reload().user().currentLesson, "boss");
}

// The kind picks the icon's folder, so "1001" is a hero's head as a hero piece although the same
// id is the diamond among the basic things. As text "10" would sort before "2", so the last stage
// has to be found by comparing numbers.
TEST_F(GameUtilsTest, TableLookups) {
    EXPECT_EQ(GameUtils::GetHeroMaxStar("1001"), 5) << "no wake-up rows";
    EXPECT_EQ(GameUtils::GetHeroMaxStar("1002"), 3);
    EXPECT_EQ(GameUtils::GetHeroMaxStar("1003"), 5) << "capped";
    EXPECT_EQ(GameUtils::GetMaxLesson(), 10) << "by number, not by text";
    EXPECT_EQ(GameUtils::GetItemIcon("1001", GameUtils::THINGS_TYPE_HEROPIECE), "Icons/HeroHeads/short/1001");
    EXPECT_EQ(GameUtils::GetItemIcon("3001", GameUtils::THINGS_TYPE_EQUIP), "Icons/Equips/3001");
    EXPECT_EQ(GameUtils::GetItemIcon("1004", ""), "Icons/Things/1004");
}

TEST_F(GameUtilsTest, ShopPrefixFallsBackToThePackageIdentifier) {
    EXPECT_EQ(GameUtils::GetShopIdPrefix(), "app.emberline.test");

    // The process id keeps test processes running side by side from writing into the same
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("ember-rules-shop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Setting");
    // Two ways to have no prefix: a file that parses but leaves it empty, and one that does not
    // parse. Both must end at the package identifier.
    for (const char* text : {R"({"shopIdPrefix": ""})", "not json"}) {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the next lines read it.
        std::ofstream(dir / "Setting/shop_list.json") << text;
        engine::MainResources().SetRoots({dir});
        EXPECT_EQ(GameUtils::GetShopIdPrefix(), engine::CurrentOptions().packageId) << text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

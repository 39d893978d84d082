/*
 * Covers how Data opens an account: a name is looked up in the store, an unknown one gets a free
 * number and a new game, and a known one has its records loaded. The tests start accounts by name,
 * then compare the objects in memory with the raw entries under the account's number. Data holds
 * one account at a time, so starting another name changes what Data::inst() and Data::userIdentify
 * refer to. The last test checks the day text on its own, with clocks it sets itself.
 */
#include "game/data/Data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DataTestBase.h"

namespace {

using datatest::DataTestBase;
using datatest::kNowUtc;

class DataTest : public DataTestBase {
protected:
    // The entries of one account, by key.
    std::map<std::string, std::string> AccountEntries(std::int32_t account) const {
        std::map<std::string, std::string> out;
        // The colon closes the number, so one account's prefix cannot match a longer number that
        // begins with the same digits.
        const std::string prefix = "data" + std::to_string(account) + ":";
        for (const auto& [key, value] : Entries()) {
            if (key.starts_with(prefix)) out[key] = value;
        }
        return out;
    }
};

TEST_F(DataTest, AFirstStartSetsUpANewGame) {
    Data& data = Start("Player1234");
    const std::int32_t account = Data::userIdentify;
    // Numbers are drawn from 1000 up to 9998; 9999 itself is outside the range.
    EXPECT_GE(account, 1000);
    EXPECT_LT(account, 9999);
    EXPECT_EQ(Store().GetString("user_name:Player1234"), std::to_string(account));

    ASSERT_EQ(data.heroes().count(), 1);
    const data::Hero& hero = data.heroes()[0];
    EXPECT_EQ(hero.id, 1);
    EXPECT_EQ(hero.heroId, "3201");
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.star, 0);
    EXPECT_EQ(hero.evolveLevel, 10);
    EXPECT_EQ(hero.heroUpType, data::HERO_UP_TYPE::TYPE_LEVEL);

    const data::User& user = data.user();
    EXPECT_EQ(user.name, "Player1234");
    EXPECT_EQ(user.exp, 10);
    EXPECT_EQ(user.level(), 1);
    EXPECT_EQ(user.diamond, 0);
    EXPECT_EQ(user.money, 0);
    EXPECT_EQ(user.currentLesson, "7");
    EXPECT_EQ(user.headId, "3201");
    for (int v : {user.resourceLessonLevel, user.equipLessonLevel, user.experienceLessonLevel, user.breachLessonLevel})
        EXPECT_EQ(v, 1);
    for (int v : {user.resourceLessonSurplusNum, user.equipLessonSurplusNum, user.experienceLessonSurplusNum,
                  user.breachLessonSurplusNum})
        EXPECT_EQ(v, 2);
    EXPECT_EQ(user.lessonRefreshTime, "2026-3-7");  // local day at UTC+1, while UTC is still on the 6th
    for (int t : {user.onHookReceiveTime, user.normalSummonTime, user.superSummonTime}) EXPECT_EQ(t, kNowUtc);
    EXPECT_EQ(user.battleLineUp, (data::User::LineUp{{"CommonLesson", {{"1", 1}}}}));

    // All of it is on disk, and nothing else of the account.
    const std::string p = "data" + std::to_string(account);
    // Compares the User entry with the object. The map below takes that entry from the store
    // itself, so there it only proves that the key is present.
    EXPECT_EQ(Store().GetString(p + ":User"), RecordJson::Dump(user.ToJson()));
    const auto entries = AccountEntries(account);
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{p + ":User", entries.at(p + ":User")},
                                                           {p + ":MarketInfo", R"({"refreshTime":0,"refreshNum":0})"},
                                                           {p + ":LessonStar", R"({"stars":{}})"},
                                                           {p + ":GuideState", R"({"step":0,"hero":0})"},
                                                           {p + ":DailyTask", R"({"day":null,"progress":{},"claimed":[],"points":0,"chests":[]})"},
                                                           {p + ":PlayStats", R"({"totals":{},"claimed":[],"lastDay":0,"lastStart":0})"},
                                                           {p + ":Hero:1", RecordJson::Dump(hero.ToJson())},
                                                           {p + ":Hero:list", "[1]"},
                                                           {p + ":Hero:sequence", "#1"}}));
    // The counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(data.marketItems().count() + data.userThingItems().count() + data.equipItems().count(), 0);
}

TEST_F(DataTest, ASecondStartLoadsTheSameRecordsAndChangesNothing) {
    Start("Player1234");
    const std::int32_t account = Data::userIdentify;
    // Kept as text, because the second Start loads the account anew.
    const auto firstUser = RecordJson::Dump(Data::inst().user().ToJson());
    auto before = Entries();

    Data& again = Start("Player1234");
    EXPECT_EQ(Data::userIdentify, account);
    EXPECT_EQ(RecordJson::Dump(again.user().ToJson()), firstUser);
    ASSERT_EQ(again.heroes().count(), 1);
    EXPECT_EQ(again.heroes()[0].id, 1);

    // Only the hero sequence moved on: loading the one row built one row object.
    auto after = Entries();
    const std::string sequence = "data" + std::to_string(account) + ":Hero:sequence";
    // Creating the hero took id 1 and left #1; loading its row built another object and moved the
    // sequence to 2, although the hero keeps id 1. Everything else must be the same, so this entry
    // is taken out of both sides before they are compared.
    EXPECT_EQ(after[sequence], "#2");
    after.erase(sequence);
    before.erase(sequence);
    EXPECT_EQ(after, before);
}

TEST_F(DataTest, AnotherNameGetsItsOwnAccountBesideTheFirst) {
    Start("Ann");
    const std::int32_t ann = Data::userIdentify;
    // A new account has 0 diamonds, so finding 70 at the end proves that Ann's record was loaded
    // and not set up again.
    Data::inst().user().diamond = 70;
    Data::inst().user().Save();
    const auto annEntries = AccountEntries(ann);

    Data& bob = Start("Bob");
    EXPECT_NE(Data::userIdentify, ann);
    EXPECT_EQ(bob.user().name, "Bob");
    EXPECT_EQ(bob.user().diamond, 0);
    // Id 1 once more, since the hero sequence belongs to the account and not to the store as a
    // whole.
    EXPECT_EQ(bob.heroes()[0].id, 1);
    EXPECT_EQ(AccountEntries(ann), annEntries);
    EXPECT_EQ(Store().GetString("user_name:Ann"), std::to_string(ann));

    Data& annAgain = Start("Ann");
    EXPECT_EQ(Data::userIdentify, ann);
    EXPECT_EQ(annAgain.user().diamond, 70);
}

TEST_F(DataTest, ANumberInUseIsNeverDrawnAgain) {
    // Every four-digit number but one is taken by some name.
    for (int n = 1000; n < 9999; ++n) {
        // Fills the whole range a number is drawn from except 4242, so the draw has to keep away
        // from 8998 taken numbers and can end in only one place.
        if (n != 4242) Store().SetString("user_name:taken" + std::to_string(n), std::to_string(n));
    }
    Start("newcomer");
    EXPECT_EQ(Data::userIdentify, 4242);
    EXPECT_EQ(Store().GetString("user_name:newcomer"), "4242");
}

TEST_F(DataTest, WithoutAStoredNameAPlayerNameIsChosenAndKept) {
    // Asking for the instance without choosing a name first is what makes the game pick one and
    // store it.
    Data::inst();
    const std::string name = Store().GetString("current_user_name");
    // Player has 6 letters and the number 4 digits.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_TRUE(name.starts_with("Player"));
    const int digits = std::stoi(name.substr(6));
    EXPECT_GE(digits, 1000);
    EXPECT_LT(digits, 9999);
    EXPECT_EQ(Data::inst().user().name, name);
    EXPECT_EQ(Store().GetString("user_name:" + name), std::to_string(Data::userIdentify));
}

// The name has a number but no records behind it. It does not count as a new game, so there is no
// first hero, no name in the record and level 0 for the lessons; a User record is still written.
TEST_F(DataTest, AKnownNameWithoutUserRecordGetsDefaultsOnly) {
    Store().SetString("user_name:Cid", "5005");
    Data& data = Start("Cid");
    EXPECT_EQ(Data::userIdentify, 5005);
    EXPECT_EQ(data.heroes().count(), 0);
    EXPECT_EQ(data.user().name, "");
    EXPECT_EQ(data.user().resourceLessonLevel, 0);
    EXPECT_TRUE(Store().HasKey("data5005:User"));
}

TEST_F(DataTest, TheDayTextHasNoLeadingZeros) {
    // The zone is added in hours before the day is taken. Half an hour back from midnight UTC on 1
    // January 2026 is 23:30 on 31 December 2025, so fractions count. -1 is the last second of
    // 1969, which comes out right only if negative times round down to the day before.
    const struct {
        std::int64_t utc;
        double zone;
        const char* text;
    } cases[] = {
        {kNowUtc, 1.0, "2026-3-7"},
        {kNowUtc, 0.0, "2026-3-6"},
        {1798718400, -5.0, "2026-12-31"},
        {1767225600, -0.5, "2025-12-31"},
        {1791608400, 0.0, "2026-10-10"},
        {946684799, 0.0, "1999-12-31"},
        {-1, 0.0, "1969-12-31"},
    };
    for (const auto& c : cases) {
        // TodayText reads the main clock, so a fixed clock for each case sets both the time and
        // the zone.
        engine::SetMainClock(engine::Clock::Virtual(c.utc, c.zone));
        EXPECT_EQ(data::User::TodayText(), c.text) << c.utc << " " << c.zone;
    }
}

}  // namespace

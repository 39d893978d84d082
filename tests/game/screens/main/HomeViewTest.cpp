/*
 * Checks the account screen against the store behind it: the name it offers, the title of its
 * language button, what the start button writes and sends, and the account that InitSeniorAccount
 * creates. Views are opened through PanelRoot, whose scope decides how long a screen lives, while
 * store_ and the global Data instance carry state from one step of a test to the next. The senior
 * account is first written to the store and can be inspected through Data only after PlaySenior
 * has switched to it.
 */
#include <algorithm>
#include <set>
#include <string>

#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextInput.h"
#include "game/UI/main/HomeView.h"
#include "game/data/DataKey.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"
#include "game/screens/main/PanelRoot.h"

namespace {

class HomeScreen : public ScreenFixture {
protected:
    // Reads the id counter straight from the store, so it also works for an account that is not
    // being played; a counter never written reads as 0.
    std::int32_t Sequence(std::int32_t account, const char* type) {
        return store_->GetInt(DataKey::Sequence(account, type), 0);
    }
    // The entry under an account's name holds its number as text. Text that is no number becomes
    // 0, which fails the range check in SeniorAccountOwnsEverythingMaxedOut.
    std::int32_t SeniorAccount() { return std::atoi(store_->GetString("user_name:vtplayer").c_str()); }
    // Plays the senior account as a start with its name would.
    void PlaySenior() {
        // The loaded instance has to go first: the next inst() then builds a new one, and Init
        // finds the name stored in between. References to the old Data must not be used after
        // this.
        Data::Reset();
        store_->SetString("current_user_name", "vtplayer");
        Data::inst().Init();
    }
    // The set drops repeated ids, so the sizes agree only when no two rows share one: ids 1, 2, 2
    // give a set of 2 against 3 rows. An empty list passes.
    template <typename List>
    static bool UniqueIds(const List& list) {
        std::set<std::int32_t> ids;
        for (const auto& row : list) ids.insert(row->id);
        return ids.size() == static_cast<size_t>(list.count());
    }
};

TEST_F(HomeScreen, FirstShowingOffersAGeneratedNameAndStoresItAtOnce) {
    // The fixture has a current account, so its name is removed to get the first showing.
    store_->DeleteKey("current_user_name");
    std::string offered;
    {
        // The inner scope disposes the first screen before the second is made; the offered name is
        // copied out because it must outlive the view.
        PanelRoot<HomeView> home("HomeView");
        ASSERT_TRUE(home);
        offered = home->username;
        EXPECT_EQ(home->ui->userName->Text(), offered);
    }
    // Six letters of "Player" and four digits make 10. This is an ASSERT because the lines below
    // read from position 6 on.
    ASSERT_EQ(offered.size(), 10u);
    EXPECT_EQ(offered.substr(0, 6), "Player");
    const int number = std::atoi(offered.c_str() + 6);
    EXPECT_GE(number, 1000);
    // The upper bound is exclusive, so 9998 is the highest number accepted.
    EXPECT_LT(number, 9999);
    EXPECT_EQ(store_->GetString("current_user_name"), offered);

    PanelRoot<HomeView> again("HomeView");
    EXPECT_EQ(again->ui->userName->Text(), offered) << "the stored name is offered again";
}

TEST_F(HomeScreen, LanguageButtonNamesTheChosenLanguageInItself) {
    const struct {
        const char* code;
        const char* title;
    } cases[] = {{"", "简体中文"},     {"cn", "简体中文"}, {"tw", "繁體中文"}, {"en", "English"},
                 {"vi", "Tiếng Việt"}, {"de", "Deutsch"},  {"kr", "한국어"},   {"fr", ""}};
    // The code is stored before each view is made, so every case opens a new screen. An empty code
    // reads like "cn", and "fr" shows that a code can leave the title empty.
    for (const auto& c : cases) {
        store_->SetString("select_language", c.code);
        PanelRoot<HomeView> home("HomeView");
        EXPECT_EQ(home->ui->switchLangBtn->Text(), c.title) << "select_language '" << c.code << "'";
    }
}

TEST_F(HomeScreen, StartTakesTheNameAsTypedChoosesItsAccountAndStartsTheGame) {
    BusRecorder bus;
    PanelRoot<HomeView> home("HomeView");
    // The spaces at both ends show that the name is not trimmed: they must come back in the stored
    // name, the user record and the key of the account's entry.
    home->ui->userName->SetText(" Rowan ");
    ASSERT_FALSE(Data::HasInst()) << "the account is chosen only when the player starts";
    ASSERT_TRUE(Click(home->ui->startBtn));

    EXPECT_EQ(store_->GetString("current_user_name"), " Rowan ");
    // Asked before inst() is called, because inst() would create the instance itself and hide a
    // start that chose no account.
    ASSERT_TRUE(Data::HasInst());
    EXPECT_EQ(Data::inst().user().name, " Rowan ");
    EXPECT_FALSE(store_->GetString("user_name: Rowan ").empty());
    const std::vector<std::string> startEvents = {"HomeView/startBtn", "StartGame"};
    std::vector<std::string> seen;
    // Other records may be on the bus as well, so only these two are kept. Comparing the whole
    // filtered list proves their order and that each came once.
    std::copy_if(bus.events.begin(), bus.events.end(), std::back_inserter(seen),
                 [](const std::string& e) { return e == "HomeView/startBtn" || e == "StartGame"; });
    EXPECT_EQ(seen, startEvents);
}

TEST_F(HomeScreen, SeniorAccountOwnsEverythingMaxedOut) {
    HomeView::InitSeniorAccount();
    const std::int32_t account = SeniorAccount();
    EXPECT_GE(account, 1000);
    EXPECT_LT(account, 9999);
    PlaySenior();
    // Taken after PlaySenior, since the reset inside it replaces the instance.
    Data& d = Data::inst();
    const Config& config = Config::inst();

    EXPECT_EQ(d.user().name, "vtplayer");
    EXPECT_EQ(d.user().level(), GameUtils::GetMaxPlayLevel());
    EXPECT_EQ(d.user().diamond, 100000);
    EXPECT_EQ(d.user().money, 10000000);
    EXPECT_EQ(d.user().currentLesson, config.constant.initLessonId);
    EXPECT_EQ(d.user().headId, config.constant.initHeroId);
    EXPECT_TRUE(d.user().battleLineUp.empty());
    EXPECT_EQ(d.user().breachLessonSurplusNum, 2);
    EXPECT_EQ(d.user().equipLessonLevel, 1);
    // Exact equality needs a clock that stands still between writing the account and this check.
    EXPECT_EQ(d.user().onHookReceiveTime, GameUtils::NowUtc());

    const auto& kinds = config.heroHash.Values();
    // The counts are asserted first because the loops below index both lists by position. Each
    // hero kind brings one stack of pieces, and four basis stacks follow.
    ASSERT_EQ(d.heroes().count(), static_cast<int>(kinds.size()));
    ASSERT_EQ(d.userThingItems().count(), static_cast<int>(kinds.size()) + 4);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const data::Hero& hero = d.heroes()[static_cast<long long>(i)];
        EXPECT_EQ(hero.heroId, kinds[i].id);
        EXPECT_EQ(hero.level, HeroUtils::GetHeroMaxLevel(kinds[i].id));
        EXPECT_EQ(hero.evolveLevel, hero.level);
        EXPECT_EQ(hero.star, kinds[i].totalStar);
        EXPECT_EQ(hero.heroUpType, data::HERO_UP_TYPE::TYPE_FULL);
        const data::UserThingItem& pieces = d.userThingItems()[static_cast<long long>(i)];
        EXPECT_EQ(pieces.thingId, kinds[i].id);
        EXPECT_EQ(pieces.number, 500);
        EXPECT_EQ(pieces.thingType, "heroPiece");
    }
    const char* basis[] = {"1004", "1005", "1006", "1007"};
    for (int k = 0; k < 4; ++k) {
        // The basis stacks come after all the piece stacks: with 10 hero kinds, "1004" would be at
        // index 10 and "1007" at index 13.
        const data::UserThingItem& stack = d.userThingItems()[static_cast<long long>(kinds.size()) + k];
        EXPECT_EQ(stack.thingId, basis[k]);
        EXPECT_EQ(stack.number, 1000000);
        EXPECT_EQ(stack.thingType, "basis");
    }
    // Twelve pieces of each kind in the equipment table.
    ASSERT_EQ(d.equipItems().count(), 12 * static_cast<int>(config.equipInfoHash.Count()));
    for (const auto& piece : d.equipItems()) {
        EXPECT_EQ(piece->star, EquipUtils::GetEquipMaxStar(piece->equipId));
        EXPECT_EQ(piece->level, EquipUtils::GetEquipMaxLevel());
        EXPECT_EQ(piece->heroId, 0);
    }
    EXPECT_EQ(d.equipItems()[0].equipId, config.equipInfoHash.Values().front().id);
}

TEST_F(HomeScreen, SeniorAccountIsWrittenOnlyWhileItsNameEntryIsMissing) {
    HomeView::InitSeniorAccount();
    const std::string entry = store_->GetString("user_name:vtplayer");
    // Counts every key in the store, so a single extra row or counter written by the screen or by
    // the second call shows up.
    const size_t keys = store_->All().size();
    { PanelRoot<HomeView> home("HomeView"); }
    HomeView::InitSeniorAccount();
    EXPECT_EQ(store_->GetString("user_name:vtplayer"), entry);
    EXPECT_EQ(store_->All().size(), keys) << "nothing is written again";
}

// The senior account is written while another account (or none) is current: its rows must take
// ids of its own, so that rows added once it is played never repeat an id it holds.
TEST_F(HomeScreen, SeniorAccountKeepsUniqueIdsOnceItIsPlayed) {
    Data::inst().Init();  // "Tester" is current and adds rows of its own
    HeroUtils::AddHero("3101");
    HeroUtils::AddHero("3102");
    GameUtils::AddThingsItem("1004", 5, "basis");
    const std::int32_t tester = Data::userIdentify;
    // Remembered before the senior account is written, to prove that its heroes do not draw on
    // Tester's counter.
    const std::int32_t testerHeroes = Sequence(tester, "Hero");

    HomeView::InitSeniorAccount();
    EXPECT_EQ(Sequence(tester, "Hero"), testerHeroes) << "the current account's ids are left alone";
    const std::int32_t senior = SeniorAccount();
    const Config& config = Config::inst();
    const auto heroes = static_cast<std::int32_t>(config.heroHash.Count());
    // Each counter ends at the number of rows written, so the next row added gets an id above
    // them.
    EXPECT_EQ(Sequence(senior, "Hero"), heroes);
    EXPECT_EQ(Sequence(senior, "EquipItem"), 12 * static_cast<std::int32_t>(config.equipInfoHash.Count()));
    EXPECT_EQ(Sequence(senior, "UserThingItem"), heroes + 4);

    PlaySenior();
    Data& d = Data::inst();
    // One new row of each type is added through the normal rules. "9001" is none of the four basis
    // stacks, 1004 to 1007, which the account already has.
    HeroUtils::AddHero("3101");
    GameUtils::AddThingsItem("9001", 1, "basis");
    EquipUtils::AddEquip(Config::inst().equipInfoHash.Values().front().id);
    EXPECT_TRUE(UniqueIds(d.heroes()));
    EXPECT_TRUE(UniqueIds(d.userThingItems()));
    EXPECT_TRUE(UniqueIds(d.equipItems()));
}

}  // namespace

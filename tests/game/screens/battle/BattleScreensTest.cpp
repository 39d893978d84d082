/*
 * Plays the battle screens the way a player meets them: it opens a view through UIManager, sends
 * taps and pointer events, then compares what is drawn with what the account holds. The line-up
 * tests store an arrangement first and open the view on it afterwards, because the view fills its
 * places from the stored map. The victory tests take a snapshot of the player's goods before
 * opening the view, since opening it is what grants the reward. The last test hangs a health bar
 * and a damage number on a scene object and follows them until they are destroyed.
 */
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRichTextField.h"
#include "game/UI/battle/BattleHud.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/UI/battle/HeroShortItem.h"
#include "game/UI/battle/SceneUIPanel.h"
#include "game/UI/battle/SummarySuccessView.h"
#include "game/UI/battle/UIblood.h"
#include "game/UI/battle/UIbloodNum.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/rules/LessonDungeon.h"

namespace {

// Stands in for the battle scene: it counts the requests and keeps the values of the latest one,
// so a test can tell that a battle was asked for once and with which id and type.
struct WarRequest {
    int count = 0;
    std::string battleId;
    int battleType = 0;
    // A request without parameters still counts, but leaves an empty id and type 0 rather than the
    // values of an earlier request.
    void OnShowWarScene(const Params* p) {
        ++count;
        battleId = p ? p->GetString("battleId") : "";
        battleType = p ? p->GetInt("battleType") : 0;
    }
};

// Gives every line-up test the same six heroes and the helpers to store, open, tap, drag and read
// back a line-up.
class LineUp : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Data::inst();  // the account first: a new row takes its id from the account's sequence
        // The tests count on the hero list showing these in this order, so list item i is the hero
        // whose row id is heroes_[i]. All are level 3 and none is lined up yet.
        for (const char* heroId : {"3101", "3102", "3103", "3201", "3202", "3203"}) heroes_.push_back(AddHero(heroId, 3));
    }

    static int AddHero(const std::string& heroId, int level) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = heroId;
        hero->level = level;
        return Data::inst().heroes().Add(hero).id;
    }
    // Whatever the view should start from must be stored before this call. The reference is good
    // until the view closes, so a test that opens another view has to take a new one.
    BattleMainView& Open(BattleType type, const std::string& id) {
        auto p = std::make_shared<Params>();
        (*p)["battle_type"] = type;
        (*p)["battle_id"] = id;
        UIManager::inst().OpenFull("BattleMainView", p);
        auto* view = dynamic_cast<BattleMainView*>(Top());
        EXPECT_TRUE(view) << TopName();
        Frames(0.1f);
        return *view;
    }
    // Hero row ids by place, -1 for an empty place.
    static std::vector<int> Places(const BattleMainView& v) {
        std::vector<int> ids;
        // The slot's hero id is asked for only when the slot is filled, so an empty place reads -1
        // whatever the slot still holds.
        for (const LineUpSlot& slot : v._heroLineUpList) ids.push_back(slot.isLineUp ? slot.HeroId() : -1);
        return ids;
    }
    // One flag for each list item, in list order. The marks are drawn apart from the places, so
    // tests compare both to see that they agree.
    static std::vector<bool> Marks(const BattleMainView& v) {
        std::vector<bool> marks;
        for (int i = 0; i < v.ui->heroList->NumItems(); ++i)
            marks.push_back(HeroShortItem::IsLineUp(*dynamic_cast<UIYingXiongLieBiaoXiangDuan*>(v.ui->heroList->GetItem(i))));
        return marks;
    }
    // Empty places may stay in the argument: -1 is skipped, so the result of Places can be summed
    // as it is.
    static int Power(const std::vector<int>& ids) {
        int sum = 0;
        for (int id : ids)
            if (id != -1) sum += HeroUtils::GetHeroPower(id);
        return sum;
    }
    bool TapItem(BattleMainView& v, int index) { return Click(v.ui->heroList->GetItem(index)); }
    // With no dialog on top it gives a text naming the view that is there, so a failed comparison
    // explains itself instead of crashing on a null dialog.
    static std::string TopTips() {
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dialog ? dialog->tips->Text() : "<no dialog on top: " + TopName() + ">";
    }
    static engine::Vec2 Centre(const engine::ui::GObject& o) {
        const engine::Rect r = o.GlobalRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A finger down on `from`, away through `via`, and up at `to`.
    void DragVia(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to) {
        using T = engine::PointerEvent::Type;
        root_->HandlePointer({T::Down, from, 0, 0});
        // Each leg has four moves at a quarter, a half, three quarters and the whole way, so the
        // last move lands exactly on `via`, and in the next loop exactly on `to`, before the
        // finger lifts.
        for (int i = 1; i <= 4; ++i) root_->HandlePointer({T::Move, from + (via - from) * (i / 4.0f), 0, 0});
        for (int i = 1; i <= 4; ++i) root_->HandlePointer({T::Move, via + (to - via) * (i / 4.0f), 0, 0});
        root_->HandlePointer({T::Up, to, 0, 0});
        // Objects disposed of while the events ran are flushed here, so the checks that follow see
        // the settled tree.
        engine::ui::GObject::FlushDisposed();
    }
    // Replaces the whole arrangement of one battle kind and saves it. The keys are the places "1"
    // to "5", while Places counts from 0: key "3" is index 2 there.
    static void StoreLineUp(const std::string& kind, std::map<std::string, int> places) {
        Data::inst().user().battleLineUp[kind] = std::move(places);
        Data::inst().user().Save();
    }

    std::vector<int> heroes_;
};

TEST_F(LineUp, StoredLineUpFillsItsPlacesMarksItsHeroesAndSumsTheirPower) {
    StoreLineUp("CommonLesson", {{"1", heroes_[1]}, {"2", -1}, {"3", heroes_[4]}, {"4", -1}, {"5", -1}});
    // The other kind holds a different hero at place 1, so a view that read the wrong kind would
    // show heroes_[0] there and fail.
    StoreLineUp("BreachLesson", {{"1", heroes_[0]}});
    BattleMainView& v = Open(BattleType::CommonLesson, "1");
    EXPECT_EQ(Places(v), (std::vector<int>{heroes_[1], -1, heroes_[4], -1, -1}));
    // Heroes 1 and 4 are lined up, so list items 1 and 4 carry the mark, wherever those heroes
    // stand among the places.
    EXPECT_EQ(Marks(v), (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(v.ui->ownPower->Text(), std::to_string(Power({heroes_[1], heroes_[4]})));
    // The double negation passes while the empty look is visible.
    EXPECT_FALSE(v.ui->ownHero2->noHeroGroup->Visible() == false) << "an empty place keeps its empty look";
    EXPECT_TRUE(v.ui->ownHero1->battleItem->Visible());
}

TEST_F(LineUp, TapsFillTheFirstEmptyPlaceTakeHeroesOutAndStopAtFive) {
    // Places "3" to "5" are missing from the map altogether; the view must treat a missing key
    // like a stored -1.
    StoreLineUp("CommonLesson", {{"1", heroes_[0]}, {"2", heroes_[1]}});
    BattleMainView& v = Open(BattleType::CommonLesson, "1");
    ASSERT_TRUE(Click(v.ui->ownHero1));  // a tap on a filled place takes its hero out
    EXPECT_EQ(Places(v), (std::vector<int>{-1, heroes_[1], -1, -1, -1}));
    EXPECT_FALSE(Marks(v)[0]);
    ASSERT_TRUE(TapItem(v, 3));
    EXPECT_EQ(Places(v), (std::vector<int>{heroes_[3], heroes_[1], -1, -1, -1})) << "the first empty place, not the end";
    ASSERT_TRUE(TapItem(v, 1));  // a marked hero leaves again
    EXPECT_EQ(Places(v), (std::vector<int>{heroes_[3], -1, -1, -1, -1}));
    ASSERT_TRUE(Click(v.ui->ownHero5));  // an empty place does nothing
    // Only place 1 is filled here, by hero 3. Four taps fill places 2 to 5 in tap order, which
    // gives 3, 0, 1, 2, 4.
    for (int i : {0, 1, 2, 4}) ASSERT_TRUE(TapItem(v, i));
    const std::vector<int> full{heroes_[3], heroes_[0], heroes_[1], heroes_[2], heroes_[4]};
    EXPECT_EQ(Places(v), full);
    // Hero 5 is the sixth for five places: the tap is taken, but it brings up a tip and changes
    // neither places nor marks.
    ASSERT_TRUE(TapItem(v, 5));
    EXPECT_EQ(TopTips(), Config::inst().tips.positionFull);
    UIManager::inst().CloseCurrent();
    EXPECT_EQ(Places(v), full);
    EXPECT_FALSE(Marks(v)[5]);
    // The number the view keeps and the number it shows are checked apart, since either could fall
    // behind after so many changes.
    EXPECT_EQ(v.allHeroPower, Power(full));
    EXPECT_EQ(v.ui->ownPower->Text(), std::to_string(Power(full)));
}

TEST_F(LineUp, DraggingMovesOrSwapsAndNeverChangesWhoIsIn) {
    // One drag of the hero at index 0. `after` lists the five places from 0 once the finger is up.
    struct Case {
        const char* what;
        int target;  // a place, or -1 for outside every place
        bool back;   // the finger comes back to the dragged place
        std::vector<int> after;
    };
    const int a = heroes_[0], b = heroes_[1];
    // Every case starts as {a, -1, -1, b, -1}. Dropping a on index 3 gives {b, -1, -1, a, -1}, and
    // on index 2 gives {-1, -1, a, b, -1}; the other two cases leave the start as it was.
    const Case cases[] = {
        {"onto a filled place swaps", 3, false, {b, -1, -1, a, -1}},
        {"onto an empty place moves", 2, false, {-1, -1, a, b, -1}},
        {"outside every place returns", -1, false, {a, -1, -1, b, -1}},
        {"back onto its own place keeps all", 0, true, {a, -1, -1, b, -1}},
    };
    for (const Case& c : cases) {
        // Stored again for each case, so that no case starts from what the one before it left
        // behind.
        StoreLineUp("CommonLesson", {{"1", a}, {"4", b}});
        BattleMainView& v = Open(BattleType::CommonLesson, "1");
        UIShangZhenYingXiong* own[] = {v.ui->ownHero1, v.ui->ownHero2, v.ui->ownHero3, v.ui->ownHero4, v.ui->ownHero5};
        const engine::Vec2 from = Centre(*own[0]);
        // The fixed point lies clear of all five places, so the drop has no target and the hero
        // must go back.
        const engine::Vec2 to = c.target >= 0 ? Centre(*own[c.target]) : engine::Vec2{360, 1000};
        // When the finger comes back it first goes 150 right and 300 down, far enough to be a real
        // drag and not a tap, which would take the hero out. In the other cases `via` equals `to`,
        // so the second leg stands still.
        DragVia(from, c.back ? engine::Vec2{from.x + 150, from.y + 300} : to, c.back ? from : to);
        EXPECT_EQ(Places(v), c.after) << c.what;
        EXPECT_EQ(v.allHeroPower, Power({a, b})) << c.what;
        // The hero drawn under the finger and the remembered place must both be cleared after any
        // drop, or the next drag would begin from a stale one.
        EXPECT_FALSE(v.ui->moveHero->Visible()) << c.what;
        EXPECT_EQ(v._moveHeroIndex, -1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(own[i]->battleItem->Visible(), c.after[static_cast<size_t>(i)] != -1) << c.what << " place " << i;
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(LineUp, StartingStoresThisKindOnlyAndAsksForTheBattle) {
    WarRequest war;
    NotifyCenter::GlobalCenter().AddObserver(NotifyType::ShowWarScene, NotifyCallback(&war, &WarRequest::OnShowWarScene));
    // This entry belongs to another kind and is there to be left alone: the line-up opened below
    // must start empty, and its save must not touch this one.
    StoreLineUp("CommonLesson", {{"1", heroes_[0]}});
    BattleMainView& empty = Open(BattleType::BreachLesson, "4");
    // Starting with nobody lined up must give a tip, send no request and leave no entry for this
    // kind, not even one full of -1.
    ASSERT_TRUE(Click(empty.ui->startChangeBtn));
    EXPECT_EQ(TopTips(), Config::inst().tips.setHeroPosition);
    UIManager::inst().CloseCurrent();
    EXPECT_EQ(TopName(), "BattleMainView");
    EXPECT_EQ(war.count, 0);
    EXPECT_FALSE(Data::inst().user().battleLineUp.contains("BreachLesson"));

    // The order of taps decides the places: item 2 comes first and gets place 1, item 0 gets place
    // 2. The stored map below shows the same order.
    ASSERT_TRUE(TapItem(empty, 2));
    ASSERT_TRUE(TapItem(empty, 0));
    ASSERT_TRUE(Click(empty.ui->startChangeBtn));
    EXPECT_TRUE(Stack().empty()) << "the line-up closes itself";
    EXPECT_EQ(war.count, 1);
    EXPECT_EQ(war.battleId, "4");
    EXPECT_EQ(war.battleType, static_cast<int>(BattleType::BreachLesson));
    // The loaded account is dropped, so what is read next has to come from the store. Without this
    // the check would pass on values that were never saved.
    Data::Reset();
    const auto& stored = Data::inst().user().battleLineUp;
    EXPECT_EQ(stored.at("BreachLesson"),
              (std::map<std::string, int>{{"1", heroes_[2]}, {"2", heroes_[0]}, {"3", -1}, {"4", -1}, {"5", -1}}));
    // The saved kind gets all five keys, with -1 for empty places, while this one still has the
    // single key it was stored with.
    EXPECT_EQ(stored.at("CommonLesson"), (std::map<std::string, int>{{"1", heroes_[0]}}));
    // The observer points at a local object, so it has to go before `war` does. It is found again
    // by the same object and method.
    NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(&war, &WarRequest::OnShowWarScene));
}

TEST_F(LineUp, EnemySideShowsWhatTheBattleWillFight) {
    const int max = LessonDungeon::MaxLevel(BattleType::ResourceLesson);
    struct Case {
        // `id` is the lesson asked for and `row` the one whose enemies must appear. An id past the
        // end falls back to the last row: with a top level of 10, asking for 13 shows row 10.
        std::string id, row;
    } cases[] = {{"1", "1"}, {std::to_string(max + 3), std::to_string(max)}};
    for (const Case& c : cases) {
        const config::DungeonConfig& row = LessonDungeon::Row(BattleType::ResourceLesson, c.row);
        // The list separates enemies by commas, so there is one more enemy than commas: "a,b,c"
        // has two commas and three enemies.
        const size_t enemies = static_cast<size_t>(std::count(row.enemyList.begin(), row.enemyList.end(), ',') + 1);
        BattleMainView& v = Open(BattleType::ResourceLesson, c.id);
        UIShangZhenYingXiong* slots[] = {v.ui->enemyHero1, v.ui->enemyHero2, v.ui->enemyHero3, v.ui->enemyHero4,
                                         v.ui->enemyHero5};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(slots[i]->battleItem->Visible(), i < enemies) << c.id << " place " << i;
            EXPECT_EQ(slots[i]->noHeroGroup->Visible(), i >= enemies);
        }
        // When the list holds one enemy there is no comma, find gives npos, and substr then takes
        // the whole text.
        EXPECT_EQ(slots[0]->battleItem->heroItem->thingCfg.id, row.enemyList.substr(0, row.enemyList.find(',')));
        EXPECT_EQ(slots[0]->battleItem->heroLevelLab->DisplayedText(), "Lv." + std::to_string(row.enemyLevel));
        // All enemies of a row share one level, so the side's power is the power at that level
        // times their number.
        EXPECT_EQ(v.ui->enemyPower->Text(),
                  std::to_string(static_cast<int>(enemies) * HeroUtils::GetEnemyPower(std::to_string(row.enemyLevel))));
        UIManager::inst().CloseCurrent();
    }
}

class Results : public LineUp {
protected:
    // Opening the view grants the reward, so Stock has to be read before this call, never after
    // it.
    SummarySuccessView& OpenVictory(BattleType type, const std::string& cfgId, std::int32_t fallen = 0) {
        auto p = std::make_shared<Params>();
        (*p)["battleType"] = type;
        (*p)["cfgId"] = cfgId;
        (*p)["fallen"] = fallen;
        UIManager::inst().OpenFull("SummarySuccessView", p);
        auto* view = dynamic_cast<SummarySuccessView*>(Top());
        EXPECT_TRUE(view) << TopName();
        return *view;
    }
    // Everything the player owns, by thing id; equipment counted by pieces.
    static std::map<std::string, int> Stock() {
        // Diamonds, money and experience are fields of the user, not item rows. They are filed
        // under the same keys that Added uses, so the two maps can be compared directly.
        std::map<std::string, int> stock;
        const data::User& user = Data::inst().user();
        stock["1001"] = user.diamond;
        stock["1002"] = user.money;
        stock["exp"] = user.exp;
        for (const auto& item : Data::inst().userThingItems()) stock[item->thingId] += item->number;
        for (const auto& piece : Data::inst().equipItems()) stock[piece->equipId] += 1;
        return stock;
    }
    static std::map<std::string, int> Added(const std::vector<GetThingItem>& lines) {
        std::map<std::string, int> added;
        // Experience goes under "exp" whatever its thing id, to match Stock, and several lines of
        // one thing add up.
        for (const auto& line : lines) added[line.thingType == "exp" ? "exp" : line.thingId] += line.thingNum;
        return added;
    }
    static std::map<std::string, int> Delta(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
        std::map<std::string, int> d;
        // Walks the later snapshot: a key new in it counts from 0, and unchanged amounts are left
        // out, so that the result equals Added exactly. A key found only in `before` is not
        // reported.
        for (const auto& [k, v] : after)
            if (v - (before.contains(k) ? before.at(k) : 0) != 0) d[k] = v - (before.contains(k) ? before.at(k) : 0);
        return d;
    }
};

TEST_F(Results, VictoryGrantsTheRowFoughtOnceAndListsIt) {
    const Config& cfg = Config::inst();
    auto line = [&](const std::string& id, int num) { return GetThingItem{id, num, cfg.thingHash[id].thingsType}; };
    const config::Lesson& stage = cfg.lessonHash["1"];
    std::vector<GetThingItem> stageLines;
    // A stage row holds up to five pairs of drop and number. A pair with no id or with number 0
    // gives no line, so the expected list skips it as well.
    for (int k = 1; k <= 5; ++k)
        if (!stage.GetString("drop", k).empty() && stage.GetInt("num", k) != 0)
            stageLines.push_back(line(stage.GetString("drop", k), stage.GetInt("num", k)));
    const config::DungeonConfig& mine = LessonDungeon::Row(BattleType::ResourceLesson, "2");
    struct Case {
        BattleType type;
        std::string cfgId;
        std::vector<GetThingItem> lines;
    } cases[] = {
        {BattleType::CommonLesson, "1", stageLines},
        {BattleType::ResourceLesson, "2", {line(mine.awardItem1, mine.awardNum1), line(mine.awardItem2, mine.awardNum2)}},
    };
    for (const Case& c : cases) {
        // An empty expectation would let the comparisons below pass without proving anything.
        ASSERT_FALSE(c.lines.empty());
        const auto before = Stock();
        SummarySuccessView& v = OpenVictory(c.type, c.cfgId);
        EXPECT_EQ(v._thingItemList, c.lines) << c.cfgId;
        EXPECT_EQ(Delta(before, Stock()), Added(c.lines));
        EXPECT_EQ(v.ui->rewardList->NumItems(), static_cast<int>(c.lines.size()));
        // Stays 0 when the row grants no experience, which is the case where the line and the bar
        // must be hidden.
        int exp = 0;
        for (const auto& l : c.lines)
            if (l.thingType == "exp") exp = l.thingNum;
        EXPECT_EQ(v.ui->expLab->DisplayedText().find(std::to_string(exp)) != std::string::npos, true)
            << v.ui->expLab->DisplayedText();
        // No experience granted, no experience line and no bar.
        EXPECT_EQ(v.ui->expLab->Visible(), exp > 0) << c.cfgId;
        EXPECT_EQ(v.ui->progressBar->Visible(), exp > 0) << c.cfgId;
        EXPECT_NE(v.ui->levelLab->DisplayedText().find(std::to_string(Data::inst().user().level())), std::string::npos);

        const auto granted = Stock();
        v.HandleDataChange("User");  // the screen filled again grants nothing more
        Frames(0.1f);
        EXPECT_EQ(Stock(), granted);
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(Results, VictoryStarsCountTheFallen) {
    // The edges are 0, 1, 2 and 3 fallen: one loss costs the first star, the third loss costs the
    // second, and further losses cost nothing more.
    struct Case {
        std::int32_t fallen;
        int stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {5, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(SummarySuccessView::Stars(c.fallen), c.stars) << c.fallen;
        SummarySuccessView& v = OpenVictory(BattleType::CommonLesson, Data::inst().user().currentLesson, c.fallen);
        EXPECT_FALSE(v.ui->star1->Grayed()) << c.fallen;
        EXPECT_EQ(v.ui->star2->Grayed(), c.stars < 2) << c.fallen;
        EXPECT_EQ(v.ui->star3->Grayed(), c.stars < 3) << c.fallen;
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(Results, EquipmentVictoryDrawsPiecesFromTheRowsDropGroup) {
    const Config& cfg = Config::inst();
    const config::DungeonConfig& row = LessonDungeon::Row(BattleType::EquipLesson, "150");
    // With a single draw, a reward granted twice or a draw left out would be harder to tell apart,
    // so the row must draw several pieces.
    ASSERT_GT(row.awardNum2, 1);
    std::vector<std::string> group;
    // In an equipment row awardItem2 names a drop group and awardNum2 says how many pieces are
    // drawn from it; the first award is a plain thing.
    for (const auto& drop : cfg.equipDropHashList[row.awardItem2]) group.push_back(drop.item);
    group.resize(std::min<size_t>(group.size(), 4));  // only the first four rows can be drawn
    const auto before = Stock();
    const auto lines = SummarySuccessView::BattleSuccessReward(BattleType::EquipLesson, "150");
    ASSERT_EQ(lines.size(), static_cast<size_t>(1 + row.awardNum2));
    EXPECT_EQ(lines[0], (GetThingItem{row.awardItem1, row.awardNum1, cfg.thingHash[row.awardItem1].thingsType}));
    for (size_t i = 1; i < lines.size(); ++i) {
        // The test fixes no draw, so it asks whether each piece belongs to the group and not which
        // one it is. The same piece may come more than once.
        EXPECT_NE(std::find(group.begin(), group.end(), lines[i].thingId), group.end()) << lines[i].thingId;
        EXPECT_EQ(lines[i].thingNum, 1);
        EXPECT_EQ(lines[i].thingType, "equip");
    }
    EXPECT_EQ(Delta(before, Stock()), Added(lines)) << "one piece per drawn line, nothing twice";
}

TEST_F(Results, ExperienceBarMeasuresTheWayIntoTheNextLevel) {
    // Each entry is what one level row costs, and total experience runs through them in order. The
    // second case leaves costs[0] out, so it counts on the first row costing nothing.
    std::vector<int> costs;
    for (const auto& row : Config::inst().playLevelHash.Values()) costs.push_back(row.costExp);
    ASSERT_GT(costs.size(), 3u);
    const int total = std::accumulate(costs.begin(), costs.end(), 0);
    // With costs[1] = 100 and costs[2] = 200, the second case has 150 experience: 50 of 200, a
    // fill of 0.25. The quarter is an integer division on both sides, so its rounding cancels. One
    // point short of the total gives (last - 1) / last.
    struct Case {
        int exp;
        float fill;
    } cases[] = {
        {0, 0.0f},
        {costs[1] + costs[2] / 4, static_cast<float>(costs[2] / 4) / static_cast<float>(costs[2])},
        {total - 1, static_cast<float>(costs.back() - 1) / static_cast<float>(costs.back())},
        {total, 1.0f},  // the top level: full, whatever lies beyond
        {total + 2 * costs.back(), 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SummarySuccessView::ExpFill(c.exp), c.fill, 1e-5f) << c.exp;
}

class Hud : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Scene::SetMain(&scene_);
    }
    // The main scene pointer must be withdrawn while scene_ still exists, because the member is
    // destroyed only after this method has run.
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetMain(nullptr);
        ScreenFixture::TearDown();
    }
    engine::Scene scene_;
};

TEST_F(Hud, BarAndNumberFollowTheFighterAndLeaveWithIt) {
    engine::GameObject& fighter = scene_.Root().CreateChild("fighter");
    // The second argument is the height of the fighter's head in scene units; the positions
    // checked further down rest on it.
    auto hud = std::make_unique<BattleHud>(fighter, 2.0f);
    ASSERT_TRUE(hud->Bar() && hud->Number());
    engine::ui::GComponent* layer = SceneUIPanel::Layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(root_->Stage().GetChildIndex(*layer), 0) << "beneath every view";

    hud->Init(7, 200);
    EXPECT_EQ(hud->Bar()->level->Text(), "7");
    EXPECT_EQ(hud->Bar()->Max(), 200);
    hud->SetHp(50);
    EXPECT_EQ(hud->Bar()->Value(), 50);
    EXPECT_EQ(hud->hp, 50);
    EXPECT_FALSE(hud->Number()->Visible());
    hud->ShowDamage(12);
    EXPECT_TRUE(hud->Number()->Visible());
    EXPECT_EQ(hud->Number()->bloodNum->Text(), "12");
    EXPECT_EQ(hud->Number()->side->SelectedPage(), "own");
    hud->HideDamage();
    EXPECT_FALSE(hud->Number()->Visible());

    // The camera shows 12.8 units over the 1280 pixels, centred: 100 pixels a unit.
    fighter.position = {1.5f, -1.0f};
    scene_.Update(0.02f);
    // At 100 pixels a unit, x is 360 + 150 = 510. Screen y grows downward, so y = -1 puts the feet
    // at 640 + 100 = 740, the head at 540 and the number, halfway up, at 640.
    const engine::Rect bar = hud->Bar()->GlobalRect();
    EXPECT_NEAR(bar.x + bar.w / 2, 360 + 150, 0.5f);
    EXPECT_LT(bar.y + bar.h, 640 + 100 - 200) << "above the head, which is 2 units up";
    const engine::Rect number = hud->Number()->GlobalRect();
    EXPECT_NEAR(number.y + number.h / 2, 640 + 100 - 100, 0.5f);

    fighter.SetActive(false);
    EXPECT_FALSE(hud->Bar()->Visible()) << "hidden with the fighter";
    hud->ShowDamage(5);
    EXPECT_FALSE(hud->Number()->Visible()) << "no number over a fighter that is gone";

    // Bar and number belong to the hud and go with it, but leave the layer's child list for
    // certain only after the flush. The layer itself stays, so its pointer can still be asked.
    hud.reset();
    engine::ui::GObject::FlushDisposed();
    EXPECT_EQ(layer->NumChildren(), 0);
}

}  // namespace

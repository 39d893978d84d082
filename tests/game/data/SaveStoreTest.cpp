/*
 * Checks what the record classes leave in the store, by running list and single-record operations
 * for one account and then comparing raw keys and texts. A row takes its id from a per-type
 * sequence when it is constructed, adding it writes its text and its id list, and loading follows
 * that id list back to the rows. The cases therefore watch three kinds of entry together: row
 * texts, the list and the sequence. Change counts show which operations announce themselves. The
 * last cases leave the lists aside and test how records turn into JSON text and back, including
 * damaged or oversized values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "DataTestBase.h"
#include "game/data/Data.h"
#include "game/data/DataList.h"
#include "game/data/RecordJson.h"

namespace {

using datatest::ChangeCounter;
using datatest::DataTestBase;

// The text a record of type T writes after reading `json`.
template <typename T>
std::string ReadBack(const RecordJson::Json& json) {
    // Shared by both branches below, which differ only in how the record is constructed. Whatever
    // FromJson cannot read keeps the value the constructor gave it, so the result also shows the
    // defaults.
    auto read = [&](T& record) {
        record.FromJson(json);
        return RecordJson::Dump(record.ToJson());
    };
    // A list row built the ordinary way would draw an id from the sequence and change the store.
    // The Unnumbered constructor leaves the id at 0, so an unreadable id shows up as 0 in the text
    // instead of as some fresh number.
    if constexpr (std::is_base_of_v<BaseListData, T>) {
        T record(BaseListData::Unnumbered{});
        return read(record);
    } else {
        T record;
        return read(record);
    }
}

class SaveStoreTest : public DataTestBase {
protected:
    // The account number becomes part of each key, so the entries in these cases start with
    // "data4711:" unless a case switches to another account.
    void SetUp() override {
        DataTestBase::SetUp();
        Data::userIdentify = 4711;
    }

    // The id is taken by make_shared, before Add stores anything. The returned pointer is the very
    // object the list holds, so a later change to it shows in the list at once but reaches the
    // store only with another Add or Save.
    template <typename T>
    std::shared_ptr<T> AddRow(DataList<T>& list) {
        auto row = std::make_shared<T>();
        list.Add(row);
        return row;
    }

    // Keeps the order of the list, so a comparison with the result checks the order of the rows as
    // well as which ones are there.
    std::vector<int> Ids(const auto& list) {
        std::vector<int> ids;
        for (const auto& row : list) ids.push_back(row->id);
        return ids;
    }
};

TEST_F(SaveStoreTest, AFreshAccountStoresOnlyWhatIsSavedOrAdded) {
    ChangeCounter changes;
    // Loading a type that has no entries must not create an id list or a sequence as a side
    // effect, which the empty store afterwards confirms.
    EXPECT_EQ(DataList<data::Hero>::GetList().count(), 0);
    EXPECT_EQ(DataList<data::MarketItem>::GetList().count(), 0);
    EXPECT_TRUE(Entries().empty());

    // A missing single record is made with defaults and written at once.
    const data::User user = BaseOneData::GetOne<data::User>();
    EXPECT_EQ(user.diamond, 0);
    // The exact text pins the order of the fields and the form of unset values: texts and the
    // line-up are null, numbers are 0.
    EXPECT_EQ(Store().GetString("data4711:User"),
              R"({"name":null,"diamond":0,"money":0,"currentLesson":null,"exp":0,"headId":null,)"
              R"("resourceLessonLevel":0,"equipLessonLevel":0,"experienceLessonLevel":0,"breachLessonLevel":0,)"
              R"("resourceLessonSurplusNum":0,"equipLessonSurplusNum":0,"experienceLessonSurplusNum":0,)"
              R"("breachLessonSurplusNum":0,"lessonRefreshTime":null,"battleLineUp":null,"onHookReceiveTime":0,)"
              R"("normalSummonTime":0,"superSummonTime":0,"superSummonMisses":0})");
    EXPECT_EQ(changes.counts["User"], 1);
    (void)BaseOneData::GetOne<data::User>();  // present now: read, not written again
    EXPECT_EQ(changes.counts["User"], 1);

    // A row that is built takes an id and stores nothing else; one saved but never added has
    // its text, stays out of the id list and is not loaded again.
    data::Hero built;
    data::Hero saved;
    saved.Save();
    EXPECT_EQ(changes.counts["Hero"], 1);
    // Building the first hero took id 1 and the second took id 2, hence a sequence of 2 but a text
    // for id 2 alone. The sequence is an integer entry, shown here with a leading "#". No
    // "data4711:Hero:list" key exists, because Save does not touch the id list.
    EXPECT_EQ(Entries(), (std::map<std::string, std::string>{
                             {"data4711:User", Store().GetString("data4711:User")},
                             {"data4711:Hero:sequence", "#2"},
                             {"data4711:Hero:2", saved.ToJson().dump()}}));
    EXPECT_EQ(DataList<data::Hero>::GetList().count(), 0);
}

TEST_F(SaveStoreTest, KeysCarryPlainDecimalNumbers) {
    struct Case {
        std::int32_t account;
        std::int32_t row;
        std::string prefix;
    };
    // Large and negative numbers show that ids go into keys without digit grouping, padding or
    // exponents, and that the minus sign is kept.
    const Case cases[] = {
        {1234, 15, "data1234:Hero"},
        {1000000, 1234567, "data1000000:Hero"},
        {-7, 2, "data-7:Hero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // An empty store makes the sequence start over, so each case can expect "#1" and compare
        // the complete set of entries.
        Store().DeleteAll();
        // Must come before the hero is built, since the constructor counts up the sequence of
        // whichever account is current.
        Data::userIdentify = c.account;
        DataList<data::Hero> heroes;
        auto hero = std::make_shared<data::Hero>();
        // Replaces the id the constructor took. Add stores the row under the new id but does not
        // raise the sequence, which stays at 1 even for row 1234567.
        hero->id = c.row;
        heroes.Add(hero);
        BaseOneData::GetOne<data::MarketInfo>();
        const std::string row = std::to_string(c.row);
        EXPECT_EQ(Entries(), (std::map<std::string, std::string>{
                                 {c.prefix + ":" + row, hero->ToJson().dump()},
                                 {c.prefix + ":list", "[" + row + "]"},
                                 {c.prefix + ":sequence", "#1"},
                                 {"data" + std::to_string(c.account) + ":MarketInfo",
                                  R"({"refreshTime":0,"refreshNum":0})"}}));
    }
}

TEST_F(SaveStoreTest, EveryConstructionTakesTheNextId) {
    {
        // Ids are not given back when a row is destroyed: after this block the sequence still
        // stands at 2, and the next hero gets 3.
        data::Hero first;
        data::Hero second;
        EXPECT_EQ(first.id, 1);
        EXPECT_EQ(second.id, 2);
    }
    EXPECT_EQ(Store().GetInt("data4711:Hero:sequence"), 2);  // neither was added
    // Each type counts for itself, so the heroes left this one untouched; the missing entry reads
    // as 0.
    EXPECT_EQ(Store().GetInt("data4711:EquipItem:sequence"), 0);

    DataList<data::Hero> heroes;
    for (int i = 0; i < 3; ++i) AddRow(heroes);
    EXPECT_EQ(Ids(heroes), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(Store().GetString("data4711:Hero:list"), "[3,4,5]");

    // The loader builds rows too: their stored ids replace fresh ones that the sequence gave.
    const auto loaded = DataList<data::Hero>::GetList();
    EXPECT_EQ(Ids(loaded), (std::vector<int>{3, 4, 5}));
    // The sequence stood at 5 after the three adds, and loading three rows built three more
    // objects: 5 + 3 = 8. The loaded rows still carry 3, 4 and 5, and the next construction takes
    // 9.
    EXPECT_EQ(Store().GetInt("data4711:Hero:sequence"), 8);
    EXPECT_EQ(data::Hero().id, 9);
}

TEST_F(SaveStoreTest, LoadingRaisesASequenceThatLagsBehindStoredIds) {
    // Rows written for account 9000 while account 0 was current take account 0's ids.
    Data::userIdentify = 0;
    // Five temporaries use up ids 1 to 5 of account 0, so the rows added next get 6, 7 and 8.
    for (int i = 0; i < 5; ++i) data::Hero();
    DataList<data::Hero> prefilled;
    // The second argument decides which account the row is stored under, but the id was already
    // drawn from account 0. Account 9000 thus ends up with rows while its own sequence has counted
    // nothing.
    for (int i = 0; i < 3; ++i) prefilled.Add(std::make_shared<data::Hero>(), 9000);
    EXPECT_EQ(Store().GetString("data9000:Hero:list"), "[6,7,8]");

    Data::userIdentify = 9000;
    // Loading has to lift the sequence of account 9000 to at least 8, the highest id it finds, so
    // that the rows added below continue with 9, 10 and 11.
    auto heroes = DataList<data::Hero>::GetList();
    ASSERT_EQ(heroes.count(), 3);
    // Counting on from the three loads alone would give 4, 5 and then 6, which is taken.
    for (int i = 0; i < 3; ++i) AddRow(heroes);
    EXPECT_EQ(Ids(heroes), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Store().GetString("data9000:Hero:list"), "[6,7,8,9,10,11]");
}

TEST_F(SaveStoreTest, IdListsAreReadInEveryJsonForm) {
    // A list text is rewritten only when loading had to drop or rebuild something. The oddly
    // spaced list is valid and stays as it is, while 2147483648, one past the 32-bit range, is
    // dropped and the rest stored anew. A valid "[]" is taken at its word: rows 1 and 3 exist but
    // are not loaded.
    const struct {
        const char* list;
        std::vector<int> loaded;
        const char* stored;  // the list text after loading
    } cases[] = {
        {"[3,1]", {3, 1}, "[3,1]"},
        {" [ 1 ,\n3 ] ", {1, 3}, " [ 1 ,\n3 ] "},
        {"[1,2147483648,3]", {1, 3}, "[1,3]"},
        {"[1,-1,3,7]", {1, 3}, "[1,3]"},  // rows -1 and 7 have no text
        {"[1,]", {1, 3}, "[1,3]"},        // not JSON: rebuilt from the rows present
        {"[01,3]", {1, 3}, "[1,3]"},
        {"[]", {}, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Store().DeleteAll();
        // The row texts hold no id, so the order 3, 1 in the first case can come neither from the
        // text nor from a fresh sequence, which would give 1, 2. The loader has to set the listed
        // ids itself.
        for (int id : {1, 3}) Store().SetString("data4711:Hero:" + std::to_string(id), "{}");
        Store().SetString("data4711:Hero:list", c.list);
        EXPECT_EQ(Ids(DataList<data::Hero>::GetList()), c.loaded);
        EXPECT_EQ(Store().GetString("data4711:Hero:list"), c.stored);
    }
}

TEST_F(SaveStoreTest, AddOfAListedIdRewritesItsTextOnly) {
    ChangeCounter changes;
    DataList<data::EquipItem> items;
    auto first = AddRow(items);
    // Changed in memory alone; adding the row again is what brings the new level into the store.
    first->level = 3;
    items.Add(first);  // the same row again
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(Store().GetString("data4711:EquipItem:list"), "[1]");
    EXPECT_EQ(Store().GetString("data4711:EquipItem:1"), first->ToJson().dump());

    auto other = std::make_shared<data::EquipItem>();  // another object under the same id
    // The constructor gave this object id 2. Taking over id 1 makes the next Add a replacement
    // instead of a second row.
    other->id = first->id;
    other->equipId = "501";
    items.Add(other);
    EXPECT_EQ(Store().GetString("data4711:EquipItem:list"), "[1]");
    EXPECT_EQ(Store().GetString("data4711:EquipItem:1"), other->ToJson().dump());
    ASSERT_EQ(items.count(), 1);
    // Compares addresses: the list now holds the new object itself and has let go of the first
    // one, rather than copying fields across.
    EXPECT_EQ(&items[0], other.get());
    // One change for each of the three Add calls, including the two that left the id list as it
    // was.
    EXPECT_EQ(changes.counts["EquipItem"], 3);
}

TEST_F(SaveStoreTest, RemoveDeletesTheRowAndItsListedId) {
    DataList<data::UserThingItem> items;
    auto a = AddRow(items);
    auto b = AddRow(items);
    auto c = AddRow(items);
    // Created after the three adds, so that the counts below cover removals alone.
    ChangeCounter changes;

    items.Remove(items[1]);  // a reference into the list itself
    EXPECT_EQ(Ids(items), (std::vector<int>{1, 3}));
    EXPECT_FALSE(Store().HasKey("data4711:UserThingItem:2"));
    EXPECT_EQ(Store().GetString("data4711:UserThingItem:list"), "[1,3]");
    EXPECT_EQ(changes.counts["UserThingItem"], 1);

    // A row that is not in this list in memory is still removed from the store.
    DataList<data::UserThingItem> elsewhere;
    // This list is empty in memory, so the removal has to work from the stored id list, turning
    // "[1,3]" into "[1]".
    elsewhere.Remove(*c);
    EXPECT_FALSE(Store().HasKey("data4711:UserThingItem:3"));
    EXPECT_EQ(Store().GetString("data4711:UserThingItem:list"), "[1]");
    EXPECT_EQ(changes.counts["UserThingItem"], 2);

    // Without an id list there is nothing to rewrite and nothing to announce.
    data::Hero loose;
    // Saved without Add, which gives a row text and no id list.
    loose.Save();
    DataList<data::Hero>().Remove(loose);
    EXPECT_FALSE(Store().HasKey("data4711:Hero:" + std::to_string(loose.id)));
    EXPECT_FALSE(Store().HasKey("data4711:Hero:list"));
    EXPECT_EQ(changes.counts["Hero"], 1);  // the Save only
    (void)a;
    (void)b;
}

TEST_F(SaveStoreTest, ClearRemovesRowsListAndSequence) {
    DataList<data::MarketItem> offers;
    for (int i = 0; i < 3; ++i) AddRow(offers);
    // Written straight to the store, so that the check after Clear can tell removal of one type
    // from removal of the whole account.
    Store().SetString("data4711:User", "{}");  // other entries of the account stay
    ChangeCounter changes;

    offers.Clear();
    EXPECT_EQ(offers.count(), 0);
    EXPECT_EQ(Entries(), (std::map<std::string, std::string>{{"data4711:User", "{}"}}));
    EXPECT_EQ(changes.counts["MarketItem"], 1);
    // With the sequence gone, numbering starts over at 1 where it would otherwise have gone on
    // with 4.
    EXPECT_EQ(AddRow(offers)->id, 1);

    // Without an id list Clear stops early: the sequence stays and nothing is announced.
    data::EquipItem counted;
    DataList<data::EquipItem>().Clear();
    // The row built above took the first id, so the sequence entry is still there and equals that
    // id.
    EXPECT_EQ(Store().GetInt("data4711:EquipItem:sequence"), counted.id);
    EXPECT_EQ(changes.counts["EquipItem"], 0);
}

TEST_F(SaveStoreTest, IndexerClampsAndFindMatchesIds) {
    DataList<data::Hero> heroes;
    for (int i = 0; i < 3; ++i) AddRow(heroes);
    // A position below 0 gives the first row and one past the end gives the last: with three rows,
    // 3 and 10 both answer with id 3.
    const struct {
        long long position;
        int id;
    } cases[] = {{-5, 1}, {-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {10, 3}};
    for (const auto& c : cases) EXPECT_EQ(heroes[c.position].id, c.id) << c.position;

    // Find returns a pointer to the row held by the list, not to a copy, and null when no row has
    // the id.
    EXPECT_EQ(heroes.Find(2), &heroes[1]);
    EXPECT_EQ(heroes.Find(4), nullptr);

    // An empty list answers with a stand-in that takes no id and is never stored.
    DataList<data::Hero> empty;
    const auto before = Entries();
    EXPECT_EQ(empty[0].id, 0);
    EXPECT_EQ(Entries(), before);
    // The one reported error belongs to the access on the empty list; the clamped positions
    // further up reported nothing.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SaveStoreTest, RecordsStoreEveryPropertyByName) {
    data::User user;
    user.name = "Ann";
    user.exp = 55;
    user.diamond = -3;
    // Given with CommonLesson first, yet the expected text has BreachLesson first, since the
    // line-up is written in key order.
    user.battleLineUp = {{"CommonLesson", {{"1", 4}, {"2", -1}}}, {"BreachLesson", {{"5", 9}}}};
    user.superSummonTime = 2147483647;
    auto hero = std::make_shared<data::Hero>();
    hero->heroId = "3201";
    hero->level = 12;
    hero->heroUpType = data::HERO_UP_TYPE::TYPE_EVOLVE;
    auto offer = std::make_shared<data::MarketItem>();
    offer->thingId = "1002";
    offer->buyType = "diamond";
    offer->sold = true;
    data::MarketInfo info;
    info.refreshNum = 5;

    // Single records and list rows have separate base classes, so a case fills exactly one of the
    // two pointers and the loop calls ToJson through that one.
    const struct {
        const char* name;
        const BaseOneData* one;
        const BaseListData* row;
        std::string text;
    } cases[] = {
        {"User", &user, nullptr,
         R"({"name":"Ann","diamond":-3,"money":0,"currentLesson":null,"exp":55,"headId":null,)"
         R"("resourceLessonLevel":0,"equipLessonLevel":0,"experienceLessonLevel":0,"breachLessonLevel":0,)"
         R"("resourceLessonSurplusNum":0,"equipLessonSurplusNum":0,"experienceLessonSurplusNum":0,)"
         R"("breachLessonSurplusNum":0,"lessonRefreshTime":null,)"
         R"("battleLineUp":{"BreachLesson":{"5":9},"CommonLesson":{"1":4,"2":-1}},"onHookReceiveTime":0,)"
         R"("normalSummonTime":0,"superSummonTime":2147483647,"superSummonMisses":0})"},
        {"MarketInfo", &info, nullptr, R"({"refreshTime":0,"refreshNum":5})"},
        {"Hero", nullptr, hero.get(), R"({"id":1,"heroId":"3201","star":0,"level":12,"evolveLevel":0,"heroUpType":2})"},
        {"MarketItem", nullptr, offer.get(),
         R"({"id":1,"thingId":"1002","number":0,"buyType":"diamond","price":0,"sold":true,"thingType":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto json = c.one ? c.one->ToJson() : c.row->ToJson();
        EXPECT_EQ(RecordJson::Dump(json), c.text);
    }

    // Reading the texts back gives the same records.
    data::User readUser;
    readUser.FromJson(user.ToJson());
    EXPECT_EQ(readUser.ToJson(), user.ToJson());
    // Takes no id of its own; the id compared below comes from the text.
    data::MarketItem readOffer(BaseListData::Unnumbered{});
    readOffer.FromJson(offer->ToJson());
    EXPECT_EQ(readOffer.ToJson(), offer->ToJson());
}

TEST_F(SaveStoreTest, ReadingKeepsDefaultsForWhatIsMissingOrUnreadable) {
    // Values are converted where that loses nothing: the number 3201 becomes the text "3201" and
    // the text "12" the number 12. A fraction, an object, an array or a number past 32 bits leaves
    // the field at its default, and unknown names are skipped.
    const struct {
        const char* text;
        const char* expected;  // the hero row as read
    } cases[] = {
        {R"({"id":3})", R"({"id":3,"heroId":null,"star":0,"level":0,"evolveLevel":0,"heroUpType":0})"},
        {R"({"id":3,"heroId":3201,"level":"12","star":1.5,"evolveLevel":{},"heroUpType":[3]})",
         R"({"id":3,"heroId":"3201","star":0,"level":12,"evolveLevel":0,"heroUpType":0})"},
        {R"({"id":3,"level":99999999999,"heroId":null,"extra":1})",
         R"({"id":3,"heroId":null,"star":0,"level":0,"evolveLevel":0,"heroUpType":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        data::Hero hero(BaseListData::Unnumbered{});
        RecordJson::Json json;
        ASSERT_TRUE(RecordJson::ParseObject(c.text, json));
        hero.FromJson(json);
        EXPECT_EQ(RecordJson::Dump(hero.ToJson()), c.expected);
    }

    // The level of a user is derived from exp; a stored level is ignored.
    Store().SetString("data4711:User", R"({"level":99,"exp":50,"battleLineUp":{"CommonLesson":{"1":"4","2":"x"},"Bad":3}})");
    const auto user = BaseOneData::GetOne<data::User>();
    // Derived from the 50 exp, in spite of the 99 in the stored text.
    EXPECT_EQ(user.level(), 2);
    // The line-up is filtered entry by entry: "4" is read as 4, "x" is left out, and "Bad" goes
    // because its value is not an object. One bad entry does not cost the readable ones.
    EXPECT_EQ(user.battleLineUp, (data::User::LineUp{{"CommonLesson", {{"1", 4}}}}));
}

// A record of every type read from its stored text writes the same text again, with every
// field set; a number past 64 bits saturates in the counts and 64-bit times and leaves every
// other field at its default.
TEST_F(SaveStoreTest, EveryRecordTypeWritesBackTheTextItRead) {
    // The same field name can behave differently by type: for 2^63 the number of a UserThingItem
    // becomes 2147483647, while the number of a MarketItem falls back to 0. The times of a User
    // stop at 9223372036854775807 instead.
    const struct {
        const char* type;
        // A plain function pointer lets record types without a common base share one table.
        std::string (*readBack)(const RecordJson::Json&);
        const char* full;
        const char* huge;  // every number 2^63
        const char* hugeRead;
    } cases[] = {
        {"User", &ReadBack<data::User>,
         R"({"name":"Ann","diamond":7,"money":8,"currentLesson":"12","exp":9,"headId":"3201",)"
         R"("resourceLessonLevel":2,"equipLessonLevel":3,"experienceLessonLevel":4,"breachLessonLevel":5,)"
         R"("resourceLessonSurplusNum":1,"equipLessonSurplusNum":2,"experienceLessonSurplusNum":-1,)"
         R"("breachLessonSurplusNum":6,"lessonRefreshTime":"2026-3-7","battleLineUp":{"CommonLesson":{"1":4,"2":-1}},)"
         R"("onHookReceiveTime":4102444800,"normalSummonTime":-11,"superSummonTime":12,"superSummonMisses":13})",
         R"({"name":"Ann","diamond":9223372036854775808,"money":9223372036854775808,"currentLesson":null,)"
         R"("exp":9223372036854775808,"headId":null,"resourceLessonLevel":9223372036854775808,)"
         R"("equipLessonLevel":9223372036854775808,"experienceLessonLevel":9223372036854775808,)"
         R"("breachLessonLevel":9223372036854775808,"resourceLessonSurplusNum":9223372036854775808,)"
         R"("equipLessonSurplusNum":9223372036854775808,"experienceLessonSurplusNum":9223372036854775808,)"
         R"("breachLessonSurplusNum":9223372036854775808,"lessonRefreshTime":null,"battleLineUp":null,)"
         R"("onHookReceiveTime":9223372036854775808,"normalSummonTime":9223372036854775808,)"
         R"("superSummonTime":9223372036854775808,"superSummonMisses":9223372036854775808})",
         R"({"name":"Ann","diamond":2147483647,"money":2147483647,"currentLesson":null,"exp":2147483647,)"
         R"("headId":null,"resourceLessonLevel":0,"equipLessonLevel":0,"experienceLessonLevel":0,)"
         R"("breachLessonLevel":0,"resourceLessonSurplusNum":0,"equipLessonSurplusNum":0,)"
         R"("experienceLessonSurplusNum":0,"breachLessonSurplusNum":0,"lessonRefreshTime":null,"battleLineUp":null,)"
         R"("onHookReceiveTime":9223372036854775807,"normalSummonTime":9223372036854775807,)"
         R"("superSummonTime":9223372036854775807,"superSummonMisses":0})"},
        {"MarketInfo", &ReadBack<data::MarketInfo>, R"({"refreshTime":4102444800,"refreshNum":5})",
         R"({"refreshTime":9223372036854775808,"refreshNum":9223372036854775808})",
         R"({"refreshTime":9223372036854775807,"refreshNum":0})"},
        {"Hero", &ReadBack<data::Hero>, R"({"id":3,"heroId":"3201","star":2,"level":12,"evolveLevel":20,"heroUpType":3})",
         R"({"id":9223372036854775808,"heroId":"3201","star":9223372036854775808,"level":9223372036854775808,)"
         R"("evolveLevel":9223372036854775808,"heroUpType":9223372036854775808})",
         R"({"id":0,"heroId":"3201","star":0,"level":0,"evolveLevel":0,"heroUpType":0})"},
        {"EquipItem", &ReadBack<data::EquipItem>, R"({"id":4,"equipId":"501","heroId":3,"star":1,"level":7})",
         R"({"id":9223372036854775808,"equipId":"501","heroId":9223372036854775808,"star":9223372036854775808,)"
         R"("level":9223372036854775808})",
         R"({"id":0,"equipId":"501","heroId":0,"star":0,"level":0})"},
        {"UserThingItem", &ReadBack<data::UserThingItem>, R"({"id":5,"thingId":"1004","number":30,"thingType":"basis"})",
         R"({"id":9223372036854775808,"thingId":"1004","number":9223372036854775808,"thingType":"basis"})",
         R"({"id":0,"thingId":"1004","number":2147483647,"thingType":"basis"})"},
        {"MarketItem", &ReadBack<data::MarketItem>,
         R"({"id":6,"thingId":"1002","number":100,"buyType":"money","price":250,"sold":true,"thingType":"basis"})",
         R"({"id":9223372036854775808,"thingId":"1002","number":9223372036854775808,"buyType":"money",)"
         R"("price":9223372036854775808,"sold":true,"thingType":"basis"})",
         R"({"id":0,"thingId":"1002","number":0,"buyType":"money","price":0,"sold":true,"thingType":"basis"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Runs each type twice: the full text must come back unchanged, and the oversized one must
        // come back as hugeRead.
        for (const auto& [stored, read] : {std::pair{c.full, c.full}, std::pair{c.huge, c.hugeRead}}) {
            RecordJson::Json json;
            // Parsing has to accept 2^63 even though it does not fit a signed 64-bit integer;
            // limiting the value is left to FromJson.
            ASSERT_TRUE(RecordJson::ParseObject(stored, json));
            EXPECT_EQ(c.readBack(json), read);
        }
    }
}

}  // namespace

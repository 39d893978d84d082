/*
 * Takes an account through its JSON document and back: Export builds the document from stored
 * records, Check turns document text into a Parsed or names a Problem, and Import writes a Parsed
 * under a name and reports the account number it used. Check has to succeed before its Parsed is
 * worth importing, so the refusal cases stop there and then look at the store to see that it was
 * left alone. The helper documents carry checksums that match their contents, which leaves the
 * contents as the one reason for a refusal. The cases work on the fixture's store, and where they
 * need the game's own view they start an account and read it through Data.
 */
#include "game/data/AccountTransfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DataTestBase.h"
#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"

namespace {

using datatest::DataTestBase;
using Json = AccountTransfer::Json;
using Problem = AccountTransfer::Problem;

// Adds document builders to the shared store fixture. A case that wants a broken checksum edits a
// finished document afterwards, since the builders here compute a matching one.
class AccountTransferTest : public DataTestBase {
protected:
    // A document around `records` with a checksum that matches them.
    static std::string Document(const Json& records, const std::string& name = "Ann") {
        // Pairs that begin with a string make the JSON library build an object from this list, not
        // an array of arrays.
        Json doc = {{"format", "emberline-account"}, {"version", 1}, {"name", name}};
        // The sum covers the records alone, so the same records give the same checksum under any
        // name.
        doc["sha256"] = AccountTransfer::Checksum(records);
        doc["records"] = records;
        return doc.dump();
    }
    // The same, with `extras` and their own checksum.
    static std::string DocumentWithExtras(const Json& records, const Json& extras) {
        // Starting from the finished document keeps the checksum of the records untouched; the
        // extras get a second one beside it.
        Json doc = Json::parse(Document(records));
        doc["extrasSha256"] = AccountTransfer::Checksum(extras);
        doc["extras"] = extras;
        return doc.dump();
    }
    // The smallest useful account: a User and two heroes. The gap between ids 3 and 9 lets a case
    // tell kept ids from renumbered ones, which would come out as 1 and 2.
    static Json Records() {
        return Json::parse(R"({"User":{"name":"Ann","money":5},"Hero":[{"id":3,"heroId":"3101"},{"id":9,"heroId":"3102"}]})");
    }
};

// Every shape an account's records cannot have is refused before anything is written, whatever
// the checksum says.
TEST_F(AccountTransferTest, RecordsOfTheWrongShapeAreRefused) {
    // `what` only labels a failure; `name` goes into the document beside the records, so one table
    // can cover both kinds of problem.
    struct Case {
        const char* what;
        const char* records;
        const char* name;
        Problem problem;
    };
    // The rows with BadRecords use the good name Ann, and the two with BadName use a bare User, so
    // one thing is wrong at a time. 2147483648 is one more than a signed 32-bit id can hold.
    const Case cases[] = {
        {"an unknown type", R"({"User":{},"Guild":[]})", "Ann", Problem::BadRecords},
        {"no User", R"({"Hero":[]})", "Ann", Problem::BadRecords},
        {"a User that is no object", R"({"User":[1]})", "Ann", Problem::BadRecords},
        {"rows that are no list", R"({"User":{},"Hero":{"id":1}})", "Ann", Problem::BadRecords},
        {"a row without an id", R"({"User":{},"Hero":[{"heroId":"3101"}]})", "Ann", Problem::BadRecords},
        {"an id of 0", R"({"User":{},"Hero":[{"id":0}]})", "Ann", Problem::BadRecords},
        {"a negative id", R"({"User":{},"UserThingItem":[{"id":-4,"thingId":"1004","number":1}]})", "Ann",
         Problem::BadRecords},
        {"an id past 32 bits", R"({"User":{},"Hero":[{"id":2147483648}]})", "Ann", Problem::BadRecords},
        {"an id as text", R"({"User":{},"Hero":[{"id":"1"}]})", "Ann", Problem::BadRecords},
        {"two rows with one id", R"({"User":{},"Hero":[{"id":4},{"id":4}]})", "Ann", Problem::BadRecords},
        {"an empty name", R"({"User":{}})", "", Problem::BadName},
        {"a name with a line break", R"({"User":{}})", "A\nB", Problem::BadName},
    };
    for (const Case& c : cases) {
        AccountTransfer::Parsed parsed;
        // The record texts must be well-formed JSON, because they are parsed here, before Check
        // sees them; they are wrong in shape, not in syntax.
        const auto r = AccountTransfer::Check(Document(Json::parse(c.records), c.name), parsed);
        EXPECT_EQ(r.problem, c.problem) << c.what << ": " << r.message;
    }
    // Check on its own must leave no trace, so after all refusals the store is as empty as at the
    // start.
    EXPECT_TRUE(Store().All().empty());
}

// 16 characters of 4 bytes: the most the account screen's field holds.
std::string Wide(int chars) {
    std::string wide;
    // One character of 4 bytes in UTF-8, appended whole, so the result stays valid text of 4 *
    // chars bytes.
    for (int i = 0; i < chars; ++i) wide += "\xF0\xA0\x80\x80";
    return wide;
}

// The account screen's field takes 16 characters (not bytes), up to 4 bytes each; an import
// takes what it takes, in the document and by --as alike.
TEST_F(AccountTransferTest, NamesAreWhatTheAccountFieldHolds) {
    // Proves the helper first: if the escapes gave another length, the cases at the limit below
    // would test something else.
    ASSERT_EQ(Wide(16).size(), 64u);
    // Pairs on both sides of the limit separate characters from bytes. Eight letters and eight
    // wide characters are 16 characters in 40 bytes and pass; 64 plain letters have the same 64
    // bytes as the longest accepted name, yet are 64 characters and fail. A tab, a DEL and a byte
    // that is no UTF-8 fail at any length.
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"Ann", true},
        {"冒险者", true},
        {std::string(16, 'a'), true},
        {Wide(16), true},
        {std::string(8, 'a') + Wide(8), true},
        {"冒险者冒险者冒险者冒险者冒险者冒", true},  // 16 characters, 48 bytes
        {std::string(17, 'a'), false},
        {"冒险者冒险者冒险者冒险者冒险者冒险", false},  // 17 characters, 51 bytes
        {std::string(64, 'a'), false},
        {Wide(16) + "a", false},
        {std::string(), false},
        {"a\tb", false},
        {"\"\xff", false},
        {"x\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AccountTransfer::NameError(c.name).empty(), c.ok) << c.name;
        // The JSON library's dump throws on invalid UTF-8, so Document could not even be built for
        // this name. NameError and the import below still cover it.
        if (c.name.find('\xff') == std::string::npos) {  // no JSON text carries a byte that is no UTF-8
            AccountTransfer::Parsed fromDocument;
            const auto checked = AccountTransfer::Check(Document(Records(), c.name), fromDocument);
            EXPECT_EQ(checked.problem, c.ok ? Problem::None : Problem::BadName) << c.name << ": " << checked.message;
        }
        if (c.name.empty()) continue;  // --as "" keeps the document's name
        AccountTransfer::Parsed parsed;
        // The document has the good name Ann here, so only the name handed to Import can cause a
        // refusal.
        ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
        // Without leave to replace, this relies on the accepted names in the table being different
        // from one another; a repeated one would come back as NameTaken.
        const auto imported = AccountTransfer::Import(parsed, c.name, false);
        EXPECT_EQ(imported.problem, c.ok ? Problem::None : Problem::BadName) << c.name << ": " << imported.message;
        EXPECT_EQ(imported.message.find('\n'), std::string::npos);
    }
    // The refusal has to tell the player the limit itself, counted in characters.
    EXPECT_NE(AccountTransfer::NameError(std::string(17, 'a')).find("16 characters"), std::string::npos);
}

// A name of exactly the limit goes through the whole way: the document, the import, the game.
TEST_F(AccountTransferTest, ANameOfSixteenWideCharactersImportsAndPlays) {
    const std::string name = Wide(16);
    AccountTransfer::Parsed parsed;
    const auto checked = AccountTransfer::Check(Document(Records(), name), parsed);
    ASSERT_TRUE(checked) << checked.message;
    // An empty name argument means the document's own name is used, so the 64 bytes pass through
    // the document as well as the store.
    const auto imported = AccountTransfer::Import(parsed, "", false);
    ASSERT_TRUE(imported) << imported.message;
    Data& data = Start(name);
    // The same number shows that the game found the imported account by its name; had the lookup
    // missed, it would have set up a new one with a single hero.
    EXPECT_EQ(Data::userIdentify, imported.account);
    EXPECT_EQ(data.user().name, name);
    EXPECT_EQ(data.heroes().count(), 2);

    // One letter more makes 17 characters, refused in the document and as the name given to
    // Import.
    AccountTransfer::Parsed longer;
    EXPECT_EQ(AccountTransfer::Check(Document(Records(), name + "n"), longer).problem, Problem::BadName);
    EXPECT_EQ(AccountTransfer::Import(parsed, name + "n", false).problem, Problem::BadName);
    // 1 + 15 + 1 is 17 characters but only 62 bytes, less than the 64 just accepted, so a limit on
    // bytes would let this one through.
    EXPECT_EQ(AccountTransfer::Import(parsed, "n" + Wide(15) + "n", false).problem, Problem::BadName);
}

// An imported account is stored as a name entry that holds its number, and under that number the
// records, a list of ids for a table and a sequence that remembers the last id given out. The
// entries are read before the account is started, because loading rows moves the sequence on.
TEST_F(AccountTransferTest, ImportKeepsRowIdsAndContinuesTheSequences) {
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    const auto r = AccountTransfer::Import(parsed, "Bea", false);
    ASSERT_TRUE(r) << r.message;
    const std::int32_t n = r.account;
    EXPECT_EQ(Store().GetString(DataKey::UserName("Bea")), std::to_string(n));
    EXPECT_EQ(Store().GetString(DataKey::List(n, "Hero")), "[3,9]");
    // The highest imported id, not the number of rows: with 2 here, later heroes would run into
    // the ids 3 and 9.
    EXPECT_EQ(Store().GetInt(DataKey::Sequence(n, "Hero")), 9);
    // The new name has to replace Ann inside the User record too, or the game would show the old
    // one.
    EXPECT_EQ(Json::parse(Store().GetString(DataKey::One(n, "User")))["name"], "Bea");

    // Played, the account's next hero takes an id after the imported ones.
    Data& data = Start("Bea");
    EXPECT_EQ(data.heroes().count(), 2);
    // Building a row object takes the next id of its sequence, and loading the two imported rows
    // has built objects as well. The exact number is therefore left open; it only has to lie above
    // 9.
    auto hero = std::make_shared<data::Hero>();
    EXPECT_GT(hero->id, 9);
}

// The best stars of the stages travel with the account; a document from before them imports
// with none.
TEST_F(AccountTransferTest, StageStarsTravelWithTheAccount) {
    // Start puts an account of this name in play and creates it on first use, so there is
    // something to export.
    Data& played = Start("Ann");
    played.lessonStar().stars = {{"1", 3}, {"2", 1}};
    // Export reads the store and not the objects in memory, so stars that were not saved would be
    // missing from the document.
    played.lessonStar().Save();
    Json document;
    ASSERT_TRUE(AccountTransfer::Export("Ann", document));
    EXPECT_EQ(document["records"]["LessonStar"], Json::parse(R"({"stars":{"1":3,"2":1}})"));

    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(document.dump(), parsed));
    ASSERT_TRUE(AccountTransfer::Import(parsed, "Bea", false));
    // The same Parsed is filled a second time, now from records without LessonStar. Stars left
    // over from the first document would turn up under Cid below.
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    ASSERT_TRUE(AccountTransfer::Import(parsed, "Cid", false));
    // Start is called again for a check because the Data it returns belongs to the account started
    // last.
    EXPECT_EQ(Start("Bea").lessonStar().Best("1"), 3);
    EXPECT_EQ(Start("Bea").lessonStar().Best("2"), 1);
    EXPECT_TRUE(Start("Cid").lessonStar().stars.empty());
}

// The lifetime totals and the achievements claimed travel with the account.
TEST_F(AccountTransferTest, TotalsAndClaimsTravelWithTheAccount) {
    // The values differ from those of a fresh account, whose totals and claims are empty, so an
    // import that dropped the record could not pass.
    Data& played = Start("Ann");
    played.playStats().totals = {{"battlesWon", 12}, {"diamondsSpent", 300}};
    played.playStats().claimed = {"2", "5"};
    played.playStats().lastDay = 20454;
    played.playStats().Save();
    // Kept as JSON now, since starting Bea further down puts another account in play.
    const Json saved = played.playStats().ToJson();
    Json document;
    ASSERT_TRUE(AccountTransfer::Export("Ann", document));
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(document.dump(), parsed));
    ASSERT_TRUE(AccountTransfer::Import(parsed, "Bea", false));
    // Comparing the whole record covers lastDay and whatever else PlayStats stores, not just the
    // two fields in the heading.
    EXPECT_EQ(Start("Bea").playStats().ToJson(), saved);
}

// Two names that share one set of records: replacing one must not take the other's records.
TEST_F(AccountTransferTest, ReplacingANameKeepsRecordsAnotherNameShares) {
    // Both names hold the number 4711, so the records under data4711 belong to Twin as much as to
    // Ann.
    Store().SetString(DataKey::UserName("Ann"), "4711");
    Store().SetString(DataKey::UserName("Twin"), "4711");
    Store().SetString(DataKey::One(4711, "User"), R"({"name":"Ann"})");
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    // A taken name is refused unless the caller passes true to replace it.
    EXPECT_EQ(AccountTransfer::Import(parsed, "Ann", false).problem, Problem::NameTaken);
    const auto r = AccountTransfer::Import(parsed, "Ann", true);
    ASSERT_TRUE(r) << r.message;
    // Ann has to move to a number of her own; writing over 4711 would change Twin's account as
    // well.
    EXPECT_NE(r.account, 4711);
    EXPECT_TRUE(Store().HasKey(DataKey::One(4711, "User")));

    // Without a second name, the old records go with the replaced account.
    const auto again = AccountTransfer::Import(parsed, "Ann", true);
    ASSERT_TRUE(again);
    // The colon ends the number, so that a prefix such as data47 does not also match data4711. An
    // empty result shows two things: the old records were deleted, and the new import took another
    // number, since its own records would lie here otherwise.
    EXPECT_TRUE(Store().KeysWithPrefix("data" + std::to_string(r.account) + ":").empty());
}

// Being in play outranks the permission to replace: the import asks for it with true and still
// gets CurrentAccount, with no entry of the store changed.
TEST_F(AccountTransferTest, TheAccountBeingPlayedIsNeverReplaced) {
    Start("Ann");
    // Taken after Start, which writes the new account's own entries.
    const auto before = Entries();
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    EXPECT_EQ(AccountTransfer::Import(parsed, "Ann", true).problem, Problem::CurrentAccount);
    EXPECT_EQ(Entries(), before);
}

// A listed row whose text is gone, and list entries that are no row id (a hero numbered past
// the id range), are left out of the export and said; the rest round-trips.
TEST_F(AccountTransferTest, ExportLeavesOutRowsItCannotRead) {
    Data& data = Start("Ann");
    const std::int32_t n = Data::userIdentify;
    // The id of the one hero a new game begins with; its row is in the store and must survive the
    // export.
    const std::int32_t first = data.heroes()[0].id;
    // Five entries for three outcomes: the first is exported, 77 is a possible id without a row,
    // and the last three (a negative number, a text and 0) are no ids at all.
    Store().SetString(DataKey::List(n, "Hero"), "[" + std::to_string(first) + ",77,-2147483648,\"a\",0]");
    // Warnings have to reach stderr to be captured. The level goes back to Error before the first
    // assertion, because a failed ASSERT leaves the test at once and would carry the lower level
    // into later tests.
    engine::log::SetMinimum(engine::log::Level::Warn);
    testing::internal::CaptureStderr();
    Json doc;
    const auto r = AccountTransfer::Export("Ann", doc);
    const std::string said = testing::internal::GetCapturedStderr();
    engine::log::SetMinimum(engine::log::Level::Error);
    ASSERT_TRUE(r) << r.message;
    // The missing row is named by its full key, so the message leads straight to the entry.
    EXPECT_NE(said.find(DataKey::Row(n, "Hero", 77)), std::string::npos) << said;
    EXPECT_NE(said.find("3 entries of " + DataKey::List(n, "Hero") + " that are no row id"), std::string::npos) << said;
    // Two lines in all: one for row 77, and one that sums up the three bad entries instead of a
    // line for each.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    ASSERT_EQ(doc["records"]["Hero"].size(), 1u);
    EXPECT_EQ(doc["records"]["Hero"][0]["id"], first);
    AccountTransfer::Parsed parsed;
    // The checksum is taken over the parsed records, so line breaks and indentation in the
    // document text do not count.
    EXPECT_TRUE(AccountTransfer::Check(doc.dump(2), parsed)) << "re-indented, the checksum still holds";
}

// On a disk that fills up halfway, an import is refused whole at whichever write the store
// refuses: every key and value as before, no orphan row, one line that says why.
TEST_F(AccountTransferTest, AnImportRefusedAtAnyWriteChangesNothing) {
    // An account to replace, so that the import deletes as well as writes, and a bystander.
    Store().SetString(DataKey::UserName("Ann"), "4711");
    // This record and the hero row after it are what the replacement deletes, the two deletes in
    // the count at the end.
    Store().SetString(DataKey::One(4711, "User"), R"({"name":"Ann"})");
    Store().SetString(DataKey::Row(4711, "Hero", 1), R"({"id":1,"heroId":"3101"})");
    Store().SetString(DataKey::UserName("Zed"), "5000");
    // Two single records and three tables with four rows between them, so that the import writes
    // every kind of entry: records, rows, lists, sequences and the name.
    const Json records = Json::parse(R"({"User":{"name":"Ann","money":5},"MarketInfo":{"refreshNum":1},
        "Hero":[{"id":3,"heroId":"3101"},{"id":9,"heroId":"3102"}],"EquipItem":[{"id":2,"equipId":"2011"}],
        "UserThingItem":[{"id":4,"thingId":"1004","number":8}]})");
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(records), parsed));
    const auto before = Entries();

    // Write numbers count from 1. The loop moves the refusal one write further each time, until
    // the number lies beyond the last write and the import succeeds.
    int refusedAt = 1;
    for (;; ++refusedAt) {
        // An upper bound, so that an import that keeps failing ends the test instead of looping
        // forever.
        ASSERT_LT(refusedAt, 100) << "the import never got through";
        // Set anew for each attempt, just before the import, so the count covers that import's
        // writes alone.
        engine::PrefStore::RefuseWriteForTest(refusedAt);
        testing::internal::CaptureStderr();
        const auto r = AccountTransfer::Import(parsed, "Ann", true);
        const std::string said = testing::internal::GetCapturedStderr();
        // 0 turns the refusal off again. It comes before the break, so the store works normally
        // for whatever follows the loop.
        engine::PrefStore::RefuseWriteForTest(0);
        if (r) break;
        EXPECT_EQ(r.problem, Problem::WriteFailed) << "write " << refusedAt;
        // Keys and values are compared as a whole: a half-written row, a deleted old record or a
        // name that points to a new number would show up here.
        EXPECT_EQ(Entries(), before) << "refused at write " << refusedAt;
        // The caller prints the returned message, so a log line from the store as well would
        // report the same failure twice.
        EXPECT_EQ(said, "") << "the result is the one line: " << said;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("database or disk is full"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("nothing was imported"), std::string::npos) << r.message;
    }
    // 2 deletes, 2 records, 4 rows, 3 lists and 3 sequences, the name: each of the 15 refused once.
    EXPECT_EQ(refusedAt, 16);
    // Only the attempt that got through may remove the replaced account's record.
    EXPECT_FALSE(Store().HasKey(DataKey::One(4711, "User")));
    EXPECT_EQ(Store().GetString(DataKey::UserName("Zed")), "5000");
}

// Row ids with room to grow, levels and stars up to their table's top, counts from 0 to what
// the field holds: anything else is refused before a write, naming the row and the field.
TEST_F(AccountTransferTest, RecordsOutOfRangeAreRefusedNamingRowAndField) {
    // The top level and star are read from the game's tables, so this test needs the real
    // resources. Config is reset after the root is set, so the tables come from there.
    engine::MainResources().SetRoots({std::string(EMBERLINE_SOURCE_DIR) + "/resources"});
    Config::Reset();
    // Limits sit next to their neighbours. The highest id taken is 1073741823, which is 2^30 - 1,
    // and one more is refused, leaving half the 32-bit range for new rows. The top level depends
    // on the hero: 3101 stops at 80, while 3301 may have 100. 4294967297 is 2^32 + 1 and would
    // shrink to a valid level 1 if it were cut to 32 bits before the check. The number with twenty
    // nines does not even fit 64 bits, so the parser holds it as a floating-point value.
    const struct {
        const char* records;
        const char* refusal;  // empty: imported
    } cases[] = {
        {R"({"User":{},"Hero":[{"id":1073741823,"heroId":"3101","level":80,"star":5,"heroUpType":3}]})", ""},
        {R"({"User":{},"Hero":[{"id":2147483647,"heroId":"3101"}]})", "the Hero row 2147483647's id"},
        {R"({"User":{},"Hero":[{"id":1073741824,"heroId":"3101"}]})", "the Hero row 1073741824's id"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","level":81}]})", "the Hero row 5's level"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","level":14316558}]})", "the Hero row 5's level"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","level":0}]})", "the Hero row 5's level"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","level":-3}]})", "the Hero row 5's level"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3301","level":100}]})", ""},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","star":6}]})", "the Hero row 5's star"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","star":-1}]})", "the Hero row 5's star"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","evolveLevel":5000}]})", "the Hero row 5's evolveLevel"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","level":4294967297}]})", "the Hero row 5's level"},
        {R"({"User":{},"Hero":[{"id":5,"heroId":"3101","heroUpType":9}]})", "the Hero row 5's heroUpType"},
        {R"({"User":{},"EquipItem":[{"id":2,"equipId":"2011","star":5,"level":1}]})", ""},
        {R"({"User":{},"EquipItem":[{"id":2,"equipId":"2011","star":6}]})", "the EquipItem row 2's star"},
        {R"({"User":{},"EquipItem":[{"id":2,"equipId":"2011","level":100000}]})", "the EquipItem row 2's level"},
        {R"({"User":{},"EquipItem":[{"id":2,"equipId":"2011","heroId":-3}]})", "the EquipItem row 2's heroId"},
        {R"({"User":{},"UserThingItem":[{"id":4,"thingId":"1004","number":2147483647}]})", ""},
        {R"({"User":{},"UserThingItem":[{"id":4,"thingId":"1004","number":-1}]})", "the UserThingItem row 4's number"},
        {R"({"User":{},"UserThingItem":[{"id":4,"thingId":"1004","number":-2}]})", "the UserThingItem row 4's number"},
        {R"({"User":{},"UserThingItem":[{"id":4,"thingId":"1004","number":99999999999999999999}]})",
         "the UserThingItem row 4's number"},
        {R"({"User":{},"UserThingItem":[{"id":4,"thingId":"1004","number":2147483648}]})",
         "the UserThingItem row 4's number"},
        {R"({"User":{},"MarketItem":[{"id":1,"thingId":"1004","number":1,"price":-5}]})", "the MarketItem row 1's price"},
        {R"({"User":{"diamond":2147483647,"money":0,"exp":0}})", ""},
        {R"({"User":{"diamond":-1}})", "the User record's diamond"},
        {R"({"User":{"money":-5}})", "the User record's money"},
        {R"({"User":{"exp":-9223372036854775808}})", "the User record's exp"},
        {R"({"User":{"diamond":1e30}})", "the User record's diamond"},
        {R"({"User":{"money":2147483648}})", "the User record's money"},
        {R"({"User":{"resourceLessonSurplusNum":-2}})", "the User record's resourceLessonSurplusNum"},
        {R"({"User":{"breachLessonLevel":100000}})", "the User record's breachLessonLevel"},
        {R"({"User":{"onHookReceiveTime":-1}})", "the User record's onHookReceiveTime"},
        {R"({"User":{"battleLineUp":{"CommonLesson":{"1":2147483647}}}})", "the User record's battleLineUp"},
        {R"({"User":{},"MarketInfo":{"refreshNum":-1}})", "the MarketInfo record's refreshNum"},
        {R"({"User":{},"LessonStar":{"stars":{"1":3,"2":1}}})", ""},
        {R"({"User":{},"LessonStar":{"stars":{"1":4}}})", "the LessonStar record's stars"},
        {R"({"User":{},"LessonStar":{"stars":{"1":-1}}})", "the LessonStar record's stars"},
        {R"({"User":{},"GuideState":{"step":3,"hero":2}})", ""},
        {R"({"User":{},"GuideState":{"step":8}})", "the GuideState record's step"},
        {R"({"User":{},"GuideState":{"step":2,"hero":-4}})", "the GuideState record's hero"},
        {R"({"User":{},"DailyTask":{"day":"2026-1-1","progress":{"1":2},"claimed":["1"],"points":20,"chests":[30]}})", ""},
        {R"({"User":{},"DailyTask":{"progress":{"1":-2}}})", "the DailyTask record's progress"},
        {R"({"User":{},"DailyTask":{"points":-1}})", "the DailyTask record's points"},
        {R"({"User":{},"DailyTask":{"chests":[-30]}})", "the DailyTask record's chests"},
        {R"({"User":{},"PlayStats":{"totals":{"battlesWon":-1}}})", "the PlayStats record's totals"},
        {R"({"User":{},"PlayStats":{"lastStart":-5}})", "the PlayStats record's lastStart"},
    };
    for (const auto& c : cases) {
        // Taken again for each case, because the accepted ones before it have changed the store.
        const auto before = Entries();
        AccountTransfer::Parsed parsed;
        const auto r = AccountTransfer::Check(Document(Json::parse(c.records)), parsed);
        if (std::string(c.refusal).empty()) {
            ASSERT_TRUE(r) << c.records << ": " << r.message;
            // The documents are all named Ann, so from the second accepted case on the import has
            // to replace the account of the one before.
            EXPECT_TRUE(AccountTransfer::Import(parsed, "", true)) << c.records;
            continue;
        }
        EXPECT_EQ(r.problem, Problem::BadRecords) << c.records;
        // The whole message is compared, so a case cannot pass because some other field was
        // refused first.
        EXPECT_EQ(r.message, std::string(c.refusal) + " is out of range") << c.records;
        EXPECT_EQ(Entries(), before);
    }
}

// The settings window's export never lands on another: names that keep the same letters get
// their account number, two exports in one second a counter, and an existing file stays.
TEST_F(AccountTransferTest, ExportNamesNeverCollide) {
    // Letters, digits, `_` and `-` stay and other characters are dropped, so `../../etc/passwd`
    // becomes `etcpasswd` and cannot lead out of the folder. A name with nothing left is written
    // as `account`. The counter shows only from 2 on.
    const struct {
        const char* name;
        std::int32_t account;
        int n;
        const char* file;
    } names[] = {
        {"Aria", 4711, 1, "emberline-Aria-4711-20260101-000001.json"},
        {"../../etc/passwd", 12, 1, "emberline-etcpasswd-12-20260101-000001.json"},
        {"/abs", 12, 1, "emberline-abs-12-20260101-000001.json"},
        {"玩家 一", 3, 1, "emberline-account-3-20260101-000001.json"},
        {"", 3, 2, "emberline-account-3-20260101-000001-2.json"},
        {"a_b-c.d", 99999, 1, "emberline-a_b-cd-99999-20260101-000001.json"},
    };
    // 1767225601 is one second past midnight UTC on 1 January 2026, hence 20260101-000001 in the
    // expected names.
    for (const auto& c : names)
        EXPECT_EQ(AccountTransfer::ExportFileName(c.name, c.account, 1767225601, c.n), c.file) << c.name;

    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("emberline-exports-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left files behind, and the counts below need an
    // empty folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"Ann!", "Ann?"}) {
        // Both names shrink to Ann in a file name; only the numbers 101 and 102 can tell their
        // exports apart.
        Store().SetString(DataKey::UserName(name), name == std::string("Ann!") ? "101" : "102");
        Store().SetString(DataKey::One(name == std::string("Ann!") ? 101 : 102, "User"),
                          Json{{"name", name}}.dump());
    }
    // Two names of the same letters, and one of them twice, all in one second.
    std::vector<fs::path> files;
    for (const char* name : {"Ann!", "Ann?", "Ann!"}) {
        fs::path file;
        // The export picks the name itself and hands the path back in `file`.
        const auto r = AccountTransfer::ExportToFolder(name, folder, file);
        ASSERT_TRUE(r) << r.message;
        files.push_back(file);
        std::ifstream in(file);
        EXPECT_EQ(Json::parse(in)["name"], name) << file;
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_NE(files[0], files[2]);
    // Three entries mean that no export took another's place and that nothing temporary stayed
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
    std::ifstream first(files[1]);
    EXPECT_EQ(Json::parse(first)["name"], "Ann?") << "the first export of the second is still there";

    // A file named by the caller is replaced only when asked.
    const fs::path mine = folder / "mine.json";
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // export looks at it.
    std::ofstream(mine) << "keep me";
    const auto refused = AccountTransfer::ExportToFile("Ann!", mine);
    EXPECT_EQ(refused.problem, Problem::FileExists) << refused.message;
    std::ifstream kept(mine);
    // Checks the content as well as the result: a file emptied before the refusal would still
    // exist.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_TRUE(AccountTransfer::ExportToFile("Ann!", mine, true));
    std::ifstream replaced(mine);
    EXPECT_EQ(Json::parse(replaced)["name"], "Ann!");
    // The three exports and mine.json.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4) << "no part file is left";
    fs::remove_all(folder);
}

// The draw history goes out as the game keeps it (a line that cannot be read left out) and comes
// back byte for byte under the new account; a document from before it imports with none.
TEST_F(AccountTransferTest, TheDrawHistoryTravelsWithTheAccount) {
    // Written exactly as the store holds them, with the same order of members and no spaces,
    // because the comparison after the import is by bytes.
    const std::string one = R"({"time":1772839000,"summonType":0,"times":1,"diamond":0,"things":[["3101",1,"hero"]]})";
    const std::string ten = R"({"time":1772839500,"summonType":1,"times":10,"diamond":540,"things":[["3101",5,"heroPiece"],["3102",1,"hero"]]})";
    Store().SetString(DataKey::UserName("Ann"), "77");
    Store().SetString(DataKey::One(77, "User"), R"({"name":"Ann"})");
    // The middle line is broken JSON, which makes the text as a whole unreadable too. The export
    // can only save the other two draws by reading the lines one at a time.
    Store().SetString(DataKey::One(77, "SummonHistory"), "[" + one + ",\n{\"time\":,\n" + ten + "]");

    Json document;
    ASSERT_TRUE(AccountTransfer::Export("Ann", document));
    ASSERT_EQ(document["extras"]["SummonHistory"].size(), 2u);
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(document.dump(), parsed));
    const auto r = AccountTransfer::Import(parsed, "Bea", false);
    ASSERT_TRUE(r) << r.message;
    // The bad line is gone, and the rest is joined again with a comma and a line break, the form
    // the history had before.
    EXPECT_EQ(Store().GetString(DataKey::One(r.account, "SummonHistory")), "[" + one + ",\n" + ten + "]");

    // The first draw already has diamond 0, so only the second edit, from 540 to 0, changes the
    // content. The records are untouched; the extras' own checksum is what no longer matches.
    Json edited = document;
    edited["extras"]["SummonHistory"][0]["diamond"] = 0;
    edited["extras"]["SummonHistory"][1]["diamond"] = 0;
    EXPECT_EQ(AccountTransfer::Check(edited.dump(), parsed).problem, Problem::Checksum);

    // Both members go, the extras and their checksum, which is the shape of a document written
    // without any.
    Json older = document;
    older.erase("extras");
    older.erase("extrasSha256");
    // This fills the Parsed that held Ann's draws before; they must not stay in it, or Cy would
    // receive them.
    ASSERT_TRUE(AccountTransfer::Check(older.dump(), parsed));
    const auto plain = AccountTransfer::Import(parsed, "Cy", false);
    ASSERT_TRUE(plain) << plain.message;
    // No entry at all, rather than an empty list.
    EXPECT_FALSE(Store().HasKey(DataKey::One(plain.account, "SummonHistory")));
}

// Like the records, the draw history is checked value by value, and the refusal names the draw by
// its place in the list, counted from 1, and the member that is wrong.
TEST_F(AccountTransferTest, DrawsOutOfRangeAreRefused) {
    const Json draw = Json::parse(R"({"time":1772839000,"summonType":0,"times":1,"diamond":0,"things":[["3101",1,"hero"]]})");
    // Puts a good draw before the altered one, so a message about draw 2 shows that the position
    // is counted and the first was accepted.
    auto with = [&](const char* key, const Json& value) {
        Json d = draw;
        d[key] = value;
        return Json::array({draw, d});
    };
    // A draw may list fewer things than its times (10 with one thing passes) but not more (1 with
    // two things fails). 2147483648 is one past the 32-bit limit and 1e20 is beyond 64 bits. A
    // member the game does not write, such as name, is refused too, and 201 draws are one over the
    // most a history may hold.
    const struct {
        Json history;
        const char* refusal;  // empty: taken
    } cases[] = {
        {with("times", 10), ""},
        {with("diamond", 2147483647), ""},
        {with("time", -1), "draw 2's time is out of range"},
        {with("time", 1e20), "draw 2's time is out of range"},
        {with("summonType", 2), "draw 2's summonType is out of range"},
        {with("times", 0), "draw 2's times is out of range"},
        {with("times", 11), "draw 2's times is out of range"},
        {with("diamond", -60), "draw 2's diamond is out of range"},
        {with("diamond", 2147483648), "draw 2's diamond is out of range"},
        {with("things", Json::parse(R"([["3101",-1,"hero"]])")), "draw 2's things is out of range"},
        {with("things", Json::parse(R"([["3101",1,"hero"],["3102",1,"hero"]])")), "draw 2's things is out of range"},
        {with("things", Json::parse(R"([["",1,"hero"]])")), "draw 2's things is out of range"},
        {with("name", "x"), "draw 2's name is out of range"},
        {Json::object(), "is not a list"},
        {Json::array({draw, 5}), "draw 2's draw is out of range"},
        {Json(std::vector<Json>(201, draw)), "holds more than 200 draws"},
    };
    for (const auto& c : cases) {
        AccountTransfer::Parsed parsed;
        // The records are good and both checksums match, so a refusal can only come from the
        // history.
        const auto r = AccountTransfer::Check(DocumentWithExtras(Records(), Json{{"SummonHistory", c.history}}), parsed);
        if (std::string(c.refusal).empty()) {
            EXPECT_TRUE(r) << c.history.dump() << ": " << r.message;
            continue;
        }
        EXPECT_EQ(r.problem, Problem::BadRecords) << c.history.dump();
        EXPECT_EQ(r.message, std::string("the SummonHistory ") + c.refusal) << c.history.dump();
    }
    // The accepted histories were only checked, not imported, so they leave the store empty as
    // well.
    EXPECT_TRUE(Store().All().empty());
}

// A folder export steps past whatever stands at a name, a named pipe too, and leaves it be.
TEST_F(AccountTransferTest, AFolderExportStepsPastAPipe) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("emberline-pipes-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    Store().SetString(DataKey::UserName("Ann"), "77");
    Store().SetString(DataKey::One(77, "User"), R"({"name":"Ann"})");
    // The export reads the same clock, so the pipe stands exactly at its first choice as long as
    // both fall in the same second.
    const auto now = static_cast<std::int64_t>(engine::MainClock().NowUtc());
    const fs::path pipe = folder / AccountTransfer::ExportFileName("Ann", 77, now);
    // Opening a pipe for writing waits until someone reads it, so an export that simply opened
    // this name would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::path file;
    const auto r = AccountTransfer::ExportToFolder("Ann", folder, file);
    ASSERT_TRUE(r) << r.message;
    // The counter moves to 2, as it does when an ordinary file has the name.
    EXPECT_EQ(file, folder / AccountTransfer::ExportFileName("Ann", 77, now, 2));
    // Still a pipe: it was neither replaced nor removed.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no part file is left";
    fs::remove_all(folder);
}

}  // namespace

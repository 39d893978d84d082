#include "game/data/AccountTransfer.h"

#include <gtest/gtest.h>

#include <string>

#include "DataTestBase.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"

namespace {

using datatest::DataTestBase;
using Json = AccountTransfer::Json;
using Problem = AccountTransfer::Problem;

class AccountTransferTest : public DataTestBase {
protected:
    // A document around `records` with a checksum that matches them.
    static std::string Document(const Json& records, const std::string& name = "Ann") {
        Json doc = {{"format", "emberline-account"}, {"version", 1}, {"name", name}};
        doc["sha256"] = AccountTransfer::Checksum(records);
        doc["records"] = records;
        return doc.dump();
    }
    static Json Records() {
        return Json::parse(R"({"User":{"name":"Ann","money":5},"Hero":[{"id":3,"heroId":"3101"},{"id":9,"heroId":"3102"}]})");
    }
};

// Every shape an account's records cannot have is refused before anything is written, whatever
// the checksum says.
TEST_F(AccountTransferTest, RecordsOfTheWrongShapeAreRefused) {
    struct Case {
        const char* what;
        const char* records;
        const char* name;
        Problem problem;
    };
    const Case cases[] = {
        {"an unknown type", R"({"User":{},"Guild":[]})", "Ann", Problem::BadRecords},
        {"no User", R"({"Hero":[]})", "Ann", Problem::BadRecords},
        {"a User that is no object", R"({"User":[1]})", "Ann", Problem::BadRecords},
        {"rows that are no list", R"({"User":{},"Hero":{"id":1}})", "Ann", Problem::BadRecords},
        {"a row without an id", R"({"User":{},"Hero":[{"heroId":"3101"}]})", "Ann", Problem::BadRecords},
        {"an id of 0", R"({"User":{},"Hero":[{"id":0}]})", "Ann", Problem::BadRecords},
        {"an id past 32 bits", R"({"User":{},"Hero":[{"id":2147483648}]})", "Ann", Problem::BadRecords},
        {"an id as text", R"({"User":{},"Hero":[{"id":"1"}]})", "Ann", Problem::BadRecords},
        {"two rows with one id", R"({"User":{},"Hero":[{"id":4},{"id":4}]})", "Ann", Problem::BadRecords},
        {"an empty name", R"({"User":{}})", "", Problem::BadName},
        {"a name with a line break", R"({"User":{}})", "A\nB", Problem::BadName},
    };
    for (const Case& c : cases) {
        AccountTransfer::Parsed parsed;
        const auto r = AccountTransfer::Check(Document(Json::parse(c.records), c.name), parsed);
        EXPECT_EQ(r.problem, c.problem) << c.what << ": " << r.message;
    }
    EXPECT_TRUE(Store().All().empty());
}

// The account screen takes 16 characters, up to 4 bytes each: 64 bytes must do, 65 not.
TEST_F(AccountTransferTest, NamesMustBeShortPrintableUtf8) {
    std::string wide;  // 16 characters of 4 bytes
    for (int i = 0; i < 16; ++i) wide += "\xF0\xA0\x80\x80";
    ASSERT_EQ(wide.size(), 64u);
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"Ann", true},
        {"冒险者", true},
        {std::string(64, 'a'), true},
        {wide, true},
        {std::string(65, 'a'), false},
        {wide + "a", false},
        {std::string(), false},
        {"a\tb", false},
        {"\"\xff", false},
        {"x\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountTransfer::NameError(c.name).empty(), c.ok) << c.name;
}

// A name of exactly the limit goes through the whole way: the document, the import, the game.
TEST_F(AccountTransferTest, ANameOfSixtyFourBytesImportsAndPlays) {
    const std::string name(64, 'n');
    AccountTransfer::Parsed parsed;
    const auto checked = AccountTransfer::Check(Document(Records(), name), parsed);
    ASSERT_TRUE(checked) << checked.message;
    const auto imported = AccountTransfer::Import(parsed, "", false);
    ASSERT_TRUE(imported) << imported.message;
    Data& data = Start(name);
    EXPECT_EQ(Data::userIdentify, imported.account);
    EXPECT_EQ(data.user().name, name);
    EXPECT_EQ(data.heroes().count(), 2);

    AccountTransfer::Parsed longer;
    EXPECT_EQ(AccountTransfer::Check(Document(Records(), name + "n"), longer).problem, Problem::BadName);
    EXPECT_EQ(AccountTransfer::Import(parsed, name + "n", false).problem, Problem::BadName);
}

TEST_F(AccountTransferTest, ImportKeepsRowIdsAndContinuesTheSequences) {
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    const auto r = AccountTransfer::Import(parsed, "Bea", false);
    ASSERT_TRUE(r) << r.message;
    const std::int32_t n = r.account;
    EXPECT_EQ(Store().GetString(DataKey::UserName("Bea")), std::to_string(n));
    EXPECT_EQ(Store().GetString(DataKey::List(n, "Hero")), "[3,9]");
    EXPECT_EQ(Store().GetInt(DataKey::Sequence(n, "Hero")), 9);
    EXPECT_EQ(Json::parse(Store().GetString(DataKey::One(n, "User")))["name"], "Bea");

    // Played, the account's next hero takes an id after the imported ones.
    Data& data = Start("Bea");
    EXPECT_EQ(data.heroes().count(), 2);
    auto hero = std::make_shared<data::Hero>();
    EXPECT_GT(hero->id, 9);
}

// Two names that share one set of records: replacing one must not take the other's records.
TEST_F(AccountTransferTest, ReplacingANameKeepsRecordsAnotherNameShares) {
    Store().SetString(DataKey::UserName("Ann"), "4711");
    Store().SetString(DataKey::UserName("Twin"), "4711");
    Store().SetString(DataKey::One(4711, "User"), R"({"name":"Ann"})");
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    EXPECT_EQ(AccountTransfer::Import(parsed, "Ann", false).problem, Problem::NameTaken);
    const auto r = AccountTransfer::Import(parsed, "Ann", true);
    ASSERT_TRUE(r) << r.message;
    EXPECT_NE(r.account, 4711);
    EXPECT_TRUE(Store().HasKey(DataKey::One(4711, "User")));

    // Without a second name, the old records go with the replaced account.
    const auto again = AccountTransfer::Import(parsed, "Ann", true);
    ASSERT_TRUE(again);
    EXPECT_TRUE(Store().KeysWithPrefix("data" + std::to_string(r.account) + ":").empty());
}

TEST_F(AccountTransferTest, TheAccountBeingPlayedIsNeverReplaced) {
    Start("Ann");
    const auto before = Entries();
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(Document(Records()), parsed));
    EXPECT_EQ(AccountTransfer::Import(parsed, "Ann", true).problem, Problem::CurrentAccount);
    EXPECT_EQ(Entries(), before);
}

// A listed row whose text is gone is left out of the export; the rest round-trips.
TEST_F(AccountTransferTest, ExportLeavesOutRowsItCannotRead) {
    Data& data = Start("Ann");
    const std::int32_t n = Data::userIdentify;
    const std::int32_t first = data.heroes()[0].id;
    Store().SetString(DataKey::List(n, "Hero"), "[" + std::to_string(first) + ",77]");
    engine::log::SetMinimum(engine::log::Level::Warn);
    testing::internal::CaptureStderr();
    Json doc;
    const auto r = AccountTransfer::Export("Ann", doc);
    const std::string said = testing::internal::GetCapturedStderr();
    engine::log::SetMinimum(engine::log::Level::Error);
    ASSERT_TRUE(r) << r.message;
    EXPECT_NE(said.find(DataKey::Row(n, "Hero", 77)), std::string::npos) << said;
    ASSERT_EQ(doc["records"]["Hero"].size(), 1u);
    EXPECT_EQ(doc["records"]["Hero"][0]["id"], first);
    AccountTransfer::Parsed parsed;
    EXPECT_TRUE(AccountTransfer::Check(doc.dump(2), parsed)) << "re-indented, the checksum still holds";
}

}  // namespace

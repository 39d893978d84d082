/*
 * Runs daily copies, restores and name lookup against a real SQLite preference store in a
 * temporary folder. The fixture opens an empty store for each test, and the dates and times are
 * passed in as text, so no result depends on the clock. The tests change the store through its own
 * setters, copy or restore it, then compare whole snapshots from `All()` or raw file bytes. A
 * restore needs a copy to exist first, so those tests make a daily one and change the store
 * afterwards.
 */
#include "engine/store/StoreBackups.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "engine/store/PrefStore.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;
using engine::StoreBackups;
using enginetest::TempFolder;

// A file that can't be opened reads as an empty string, so callers check existence or size where
// that matters.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held; the stream closes on return, so the bytes can be read back at
// once.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Keeps the order of `List`, which the tests expect to be oldest first. By default it gives the
// daily copies, with `beforeRestore` set only the ones a restore left behind.
std::vector<std::string> Dates(const fs::path& store, bool beforeRestore = false) {
    std::vector<std::string> out;
    for (const auto& b : StoreBackups::List(store))
        if (b.beforeRestore() == beforeRestore) out.push_back(b.date);
    return out;
}

class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = PrefStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
    }
    // The order of these members matters: `file` is built from `dir`, and `store` is destroyed
    // first, so the database is closed before its folder object goes.
    TempFolder dir;
    fs::path file = dir / "prefs.sqlite";
    std::unique_ptr<PrefStore> store;
};

TEST_F(StoreBackupsTest, OneCopyADayAndTheLastSevenKept) {
    store->SetString("data1:User", "{\"gold\":5}");
    std::string why;
    EXPECT_EQ(StoreBackups::MakeDaily(*store, "2027-01-01", &why), StoreBackups::Daily::Made) << why;
    const fs::path first = StoreBackups::FolderFor(file) / "prefs-2027-01-01.sqlite";
    ASSERT_TRUE(fs::exists(first));
    const std::string firstBytes = ReadBytes(first);
    // A second start the same day leaves the day's copy as it was.
    store->SetString("data1:User", "{\"gold\":6}");
    EXPECT_EQ(StoreBackups::MakeDaily(*store, "2027-01-01", &why), StoreBackups::Daily::AlreadyMade);
    EXPECT_EQ(ReadBytes(first), firstBytes);
    EXPECT_EQ(Dates(file), std::vector<std::string>{"2027-01-01"});
    // One file, readable without a log beside it.
    EXPECT_FALSE(fs::exists(fs::path(first.string() + "-wal")));
    EXPECT_FALSE(fs::exists(fs::path(first.string() + ".part")));

    // Eight days have now been copied, so the first one drops out and the 2nd to the 8th remain.
    for (int day = 2; day <= 8; ++day)
        EXPECT_EQ(StoreBackups::MakeDaily(*store, "2027-01-0" + std::to_string(day), &why), StoreBackups::Daily::Made);
    EXPECT_EQ(Dates(file), (std::vector<std::string>{"2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05",
                                                     "2027-01-06", "2027-01-07", "2027-01-08"}));
    // Other files in the folder are no backups and stay.
    WriteBytes(StoreBackups::FolderFor(file) / "notes.txt", "mine");
    // Has the prefix and ending of a backup but no full date. Both strays are written before the
    // next copy, so that copy's clearing out, which drops the 2nd, gets the chance to touch them.
    WriteBytes(StoreBackups::FolderFor(file) / "prefs-2027-13.sqlite", "not a date");
    EXPECT_EQ(StoreBackups::MakeDaily(*store, "2027-01-09", &why), StoreBackups::Daily::Made);
    EXPECT_EQ(Dates(file).front(), "2027-01-03");
    EXPECT_TRUE(fs::exists(StoreBackups::FolderFor(file) / "notes.txt"));
    EXPECT_TRUE(fs::exists(StoreBackups::FolderFor(file) / "prefs-2027-13.sqlite"));
}

TEST_F(StoreBackupsTest, RestoreBringsBackTheDayByteForByte) {
    // The length is given because the text holds a NUL that would otherwise end it. 33 is the 32
    // characters written plus the literal's closing NUL, so the value also ends in one.
    const std::string odd("a\0b \xe4\xb8\xad '); DROP TABLE prefs; --", 33);
    store->SetString("data1:User", odd);
    // This is 2^53 + 1; a trip through a double would give 9007199254740992.
    store->SetInt("data1:Hero:sequence", 9007199254740993);  // past a double's precision
    store->SetString("data1:Hero:list", "12");  // a text that looks like a number stays a text
    const auto thatDay = store->All();
    std::string why;
    ASSERT_EQ(StoreBackups::MakeDaily(*store, "2027-01-04", &why), StoreBackups::Daily::Made) << why;
    const fs::path backup = StoreBackups::FolderFor(file) / "prefs-2027-01-04.sqlite";

    // One value changed, one key deleted and one added: a restore that merely wrote the old values
    // over the new would leave `data2:User` behind.
    store->SetString("data1:User", "later");
    store->DeleteKey("data1:Hero:list");
    store->SetString("data2:User", "a second account");
    const auto later = store->All();

    std::string message;
    ASSERT_TRUE(StoreBackups::Restore(*store, backup, "2027-01-05", "101500", &message)) << message;
    EXPECT_EQ(store->All(), thatDay);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    // The state it replaced is a backup of its own, to be restored in turn.
    const auto kept = StoreBackups::List(file).back();
    ASSERT_TRUE(kept.beforeRestore());
    EXPECT_EQ(kept.date, "2027-01-05");
    EXPECT_EQ(kept.time, "10:15:00");
    // A copy that can't be read becomes an empty map, which differs from `later` and so fails the
    // comparison.
    EXPECT_EQ(PrefStore::ReadCopy(kept.path, &why).value_or(decltype(later){}), later);
    // And the restore was committed: a reopened store has it.
    store.reset();
    // The earlier store object is already gone, so these values can come only from the file.
    store = PrefStore::Open(file, &why);
    ASSERT_TRUE(store) << why;
    EXPECT_EQ(store->All(), thatDay);
}

TEST_F(StoreBackupsTest, ADamagedBackupIsRefusedAndTheStoreKept) {
    store->SetString("data1:User", "today");
    // About 60,000 bytes of values, enough to spread over many pages so that the cut and the
    // overwritten stretch below hit stored data.
    for (int i = 0; i < 200; ++i) store->SetString("data1:Hero:" + std::to_string(i), std::string(300, 'h'));
    std::string why;
    ASSERT_EQ(StoreBackups::MakeDaily(*store, "2027-01-04", &why), StoreBackups::Daily::Made);
    const std::string good = ReadBytes(StoreBackups::FolderFor(file) / "prefs-2027-01-04.sqlite");
    // The damage below writes up to byte 8095, which must lie inside the file.
    ASSERT_GT(good.size(), 8192u);
    store->SetString("data1:User", "now");
    const auto now = store->All();

    // Builds a database from `sql` and returns its bytes. The previous file is removed first,
    // since its tables would otherwise carry over into the next case.
    auto foreign = [&](const char* sql) {
        const fs::path p = dir / "foreign.sqlite";
        fs::remove(p);
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return ReadBytes(p);
    };
    std::string pageDamaged = good;
    // Leaves the first 4096 bytes whole, so the file still begins as a SQLite database and the
    // damage must be found further in. The byte varies with its position: at 4104 it is 0xA5 ^
    // 0xF8 = 0x5D.
    for (size_t i = 4096 + 8; i < 4096 + 4000; ++i) pageDamaged[i] = static_cast<char>(0xA5 ^ (i * 31));
    struct Case {
        const char* name;
        std::string bytes;
        // A part of the message expected, so each case must be refused for its own reason.
        const char* said;
    };
    const Case cases[] = {
        {"not SQLite", std::string(5000, 'x'), "not an SQLite database"},
        {"empty", "", "not an SQLite database"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"a damaged page", pageDamaged, "damaged"},
        {"another program's", foreign("CREATE TABLE scores (name TEXT, points INTEGER)"), "another program"},
        {"another application id", foreign("PRAGMA application_id=7; CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"),
         "another program"},
        {"no store inside", foreign("PRAGMA user_version=1"), "no preference store"},
        {"a value of another type", foreign("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                                            "INSERT INTO prefs VALUES ('k', x'00ff')"),
         "neither a text nor an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = dir / "bad.sqlite";
        WriteBytes(bad, c.bytes);
        std::string message;
        EXPECT_FALSE(StoreBackups::Restore(*store, bad, "2027-01-05", "101500", &message));
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(store->All(), now);
        EXPECT_TRUE(Dates(file, true).empty()) << "nothing kept for a refused restore";
    }
    std::string message;
    EXPECT_FALSE(StoreBackups::Restore(*store, dir / "missing.sqlite", "2027-01-05", "101500", &message));
    EXPECT_FALSE(StoreBackups::Restore(*store, dir.Path(), "2027-01-05", "101500", &message));
    // Looks at the message of the second call, the one given a folder in place of a file.
    EXPECT_NE(message.find("folder"), std::string::npos) << message;
    EXPECT_EQ(store->All(), now);
}

TEST_F(StoreBackupsTest, ABareNameIsLookedUpAmongTheBackups) {
    std::string why;
    ASSERT_EQ(StoreBackups::MakeDaily(*store, "2027-01-04", &why), StoreBackups::Daily::Made);
    EXPECT_EQ(StoreBackups::Resolve(file, "prefs-2027-01-04.sqlite"),
              StoreBackups::FolderFor(file) / "prefs-2027-01-04.sqlite");
    // The file name is that of an existing backup, so it is the folder part alone that keeps the
    // path as given.
    EXPECT_EQ(StoreBackups::Resolve(file, "elsewhere/prefs-2027-01-04.sqlite"),
              fs::path("elsewhere/prefs-2027-01-04.sqlite"));
}

}  // namespace

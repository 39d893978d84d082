/*
 * Drives PrefStore against real files and checks what a caller gets back, what the file holds once
 * the store is closed, and what is said on stderr when something is refused. Tests on the fixture
 * start in a fresh folder, open the store, act on it, and then look again from outside: through a
 * reopened store, a reader without the lock, the raw bytes or a plain SQLite connection. An open
 * store holds its file, so a test that reopens one has to destroy the first store before it. The
 * later tests cover who may open a file and how a failed write or commit leaves the store: the
 * action is undone whole, reported in one line and counted once.
 */
#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;
using enginetest::TempFolder;

// Binary mode and a plain byte copy make the result fit for comparing files exactly. A file that
// cannot be opened comes back as an empty string, not as an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever stood at the path. The stream closes on return, so the bytes are in the file
// before a store is opened on it.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A failed open is recorded with EXPECT, which does not stop the test, and null is returned.
// Callers therefore need their own ASSERT before they use the pointer.
std::unique_ptr<PrefStore> OpenOrFail(const fs::path& p) {
    std::string error;
    auto store = PrefStore::Open(p, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// GoogleTest builds a new fixture object for each test, so no file is carried from one test to the
// next. No store is opened here; tests do that themselves, some after preparing the file first.
class PrefStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    fs::path file = dir / "prefs.sqlite";
};

TEST_F(PrefStoreTest, ValuesKeepTheirKind) {
    const std::string nulText("a\0b \xe4\xb8\xad", 6);
    // Pasted into a statement, this key would close the quote and drop the table. It has to come
    // back as an ordinary key, which holds only if keys are bound as data.
    const std::string sqlKey = "k'); DROP TABLE prefs; --";
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> write;
        std::string key;
        std::optional<PrefStore::Value> value;
        std::string asText;  // GetString with fallback "fb"
        int asInt;           // GetInt with fallback -7
    };
    // The fallbacks "fb" and -7 are values no case stores, so seeing one proves that the getter
    // fell back. A getter of the wrong kind falls back instead of converting: the text "42" gives
    // -7 from GetInt, and the integer 42 gives "fb" from GetString. An integer outside the range
    // of int does too: 1 << 40 is 1099511627776, which Get returns whole while GetInt gives -7.
    const Case cases[] = {
        {"text", [](PrefStore& s) { s.SetString("a", "hello"); }, "a", PrefStore::Value("hello"), "hello", -7},
        {"integer", [](PrefStore& s) { s.SetInt("a", 42); }, "a", PrefStore::Value(int64_t{42}), "fb", 42},
        {"negative", [](PrefStore& s) { s.SetInt("a", -5); }, "a", PrefStore::Value(int64_t{-5}), "fb", -5},
        {"digits stay text", [](PrefStore& s) { s.SetString("a", "42"); }, "a", PrefStore::Value("42"), "42", -7},
        {"empty text is not missing", [](PrefStore& s) { s.SetString("a", ""); }, "a", PrefStore::Value(""), "", -7},
        {"empty view is empty text", [](PrefStore& s) { s.SetString("a", std::string_view{}); }, "a",
         PrefStore::Value(""), "", -7},
        {"text overwritten by integer",
         [](PrefStore& s) {
             s.SetString("a", "x");
             s.SetInt("a", 5);
         },
         "a", PrefStore::Value(int64_t{5}), "fb", 5},
        {"integer overwritten by text",
         [](PrefStore& s) {
             s.SetInt("a", 5);
             s.SetString("a", "y");
         },
         "a", PrefStore::Value("y"), "y", -7},
        {"too big for int", [](PrefStore& s) { s.SetInt("a", int64_t{1} << 40); }, "a",
         PrefStore::Value(int64_t{1} << 40), "fb", -7},
        {"missing", [](PrefStore&) {}, "a", std::nullopt, "fb", -7},
        {"deleted",
         [](PrefStore& s) {
             s.SetString("a", "x");
             s.DeleteKey("a");
         },
         "a", std::nullopt, "fb", -7},
        {"other key deleted",
         [](PrefStore& s) {
             s.SetString("a", "x");
             s.DeleteKey("b");
         },
         "a", PrefStore::Value("x"), "x", -7},
        {"bytes kept whole", [&](PrefStore& s) { s.SetString(nulText, nulText); }, nulText, PrefStore::Value(nulText),
         nulText, -7},
        {"key is data, not SQL", [&](PrefStore& s) { s.SetInt(sqlKey, 1); }, sqlKey, PrefStore::Value(int64_t{1}), "fb",
         1},
    };
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and mostly the same key "a", so what the previous case left
        // must go first. Otherwise "missing" would still find the value of "too big for int".
        ASSERT_TRUE(store->DeleteAll());
        c.write(*store);
        EXPECT_EQ(store->Get(c.key), c.value);
        // An empty text must count as present: its value is an optional holding "", not nullopt,
        // so HasKey has to be true for it.
        EXPECT_EQ(store->HasKey(c.key), c.value.has_value());
        EXPECT_EQ(store->GetString(c.key, "fb"), c.asText);
        EXPECT_EQ(store->GetInt(c.key, -7), c.asInt);
    }
}

TEST_F(PrefStoreTest, AllIsOrderedByKeyAndDeleteAllEmptiesTheStore) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // Written in an order that is not the sorted one, so that All cannot pass by returning
    // insertion order: "current_user_name" goes in last and comes out first, and
    // "data1:Hero:sequence" precedes "data1:User" because H sorts before U.
    store->SetString("data1:User", "{}");
    store->SetInt("data1:Hero:sequence", 3);
    store->SetString("current_user_name", "ann");
    using Entries = std::vector<std::pair<std::string, PrefStore::Value>>;
    EXPECT_EQ(store->All(), (Entries{{"current_user_name", PrefStore::Value("ann")},
                                     {"data1:Hero:sequence", PrefStore::Value(int64_t{3})},
                                     {"data1:User", PrefStore::Value("{}")}}));

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(store->HasKey("data1:User"));
    EXPECT_TRUE(store->SetString("after", "still works"));
    EXPECT_EQ(store->GetString("after"), "still works");
}

TEST_F(PrefStoreTest, ReopeningKeepsEveryChange) {
    {
        // This store lives in a block of its own so that it is closed, and its hold on the file
        // released, before the same path is opened again below.
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        store->SetString("text", "kept");
        store->SetInt("number", 7);
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        // The key changes kind from integer to text before the close, so the reopened store must
        // show the last write with its last kind.
        store->SetInt("text2", 1);
        store->SetString("text2", "replaced");
    }
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    using Entries = std::vector<std::pair<std::string, PrefStore::Value>>;
    EXPECT_EQ(store->All(), (Entries{{"number", PrefStore::Value(int64_t{7})},
                                     {"text", PrefStore::Value("kept")},
                                     {"text2", PrefStore::Value("replaced")}}));
}

// Nested scopes join the outer one: a second connection sees nothing until the outermost ends.
TEST_F(PrefStoreTest, NestedTransactionsCommitOnceAtTheOutermostEnd) {
    auto store = OpenOrFail(file);
    // Opened without the lock, because the writer already holds the file and a second locking open
    // would be refused. As a separate connection it sees only what has been committed, which makes
    // it the witness for when a commit happens.
    auto reader = PrefStore::Open(file, nullptr, PrefStore::Lock::None);
    ASSERT_TRUE(store && reader);
    {
        engine::StoreTransaction outer(*store);
        store->SetString("a", "1");
        {
            engine::StoreTransaction inner(*store);
            store->SetInt("b", 2);
            EXPECT_EQ(store->Depth(), 2);
        }
        // The inner scope has ended and the depth went from 2 to 1, yet the reader must still see
        // neither key: an inner end only counts down, and the commit belongs to the step from 1 to
        // 0.
        EXPECT_EQ(store->Depth(), 1);
        EXPECT_EQ(store->GetString("a"), "1");  // the writer reads its own writes
        EXPECT_FALSE(reader->HasKey("a"));
        EXPECT_FALSE(reader->HasKey("b"));
    }
    EXPECT_EQ(store->Depth(), 0);
    EXPECT_EQ(reader->GetString("a"), "1");
    EXPECT_EQ(reader->GetInt("b"), 2);

    // CommitNow puts what the scope holds on disk and goes on in the scope.
    {
        engine::StoreTransaction tx(*store);
        store->SetString("c", "3");
        EXPECT_TRUE(store->CommitNow());
        EXPECT_EQ(reader->GetString("c"), "3");
        // Written after CommitNow, so it is part of what the still open scope commits at its end.
        // The reader sees "c" already but "d" only once tx is gone.
        store->SetString("d", "4");
        EXPECT_FALSE(reader->HasKey("d"));
        EXPECT_EQ(store->Depth(), 1);
    }
    EXPECT_EQ(reader->GetString("d"), "4");
}

// A store with enough pages that cutting the file in half loses real data.
std::string TruncatedStore(const fs::path& scratch) {
    {
        auto store = PrefStore::Open(scratch, nullptr);
        // 400 values of 300 bytes are 120000 bytes of text alone, so dropping half of the file
        // takes real entries with it and leaves others to be found.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
    }
    // Read only after the store above has been closed: SQLite folds the write-ahead log into the
    // main file when the last connection closes, and before that the main file could lack most of
    // the rows.
    std::string bytes = ReadBytes(scratch);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideAndANewStoreStarts) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::string noise(4096, '\0');
    for (auto& ch : noise) ch = static_cast<char>(rng());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The kinds of damage differ in how far a reader gets: no SQLite header at all, a file shorter
    // than a header, the correct 16 header bytes (the closing NUL is one of them) with nonsense
    // behind, and a real store that ends too early. The truncated store must stay at index 3,
    // which the check on carried-over entries uses.
    const Case cases[] = {
        {"random bytes", noise},
        {"a few bytes", "not a database\n"},
        {"right header, garbage after", std::string("SQLite format 3\0", 16) + noise},
        {"truncated store", TruncatedStore(dir / "scratch.sqlite")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseDir;
        const fs::path p = caseDir / "prefs.sqlite";
        WriteBytes(p, c.bytes);

        testing::internal::CaptureStderr();
        auto store = OpenOrFail(p);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store);

        std::vector<fs::path> moved;
        for (const auto& e : fs::directory_iterator(caseDir.Path())) {
            // The match is on the beginning of the name, so a log left beside the moved file under
            // its new name would be counted as well and break the expected count of one.
            if (e.path().filename().string().starts_with("prefs.sqlite.broken-")) moved.push_back(e.path());
        }
        ASSERT_EQ(moved.size(), 1u);
        // Whatever entries were rescued, the file set aside must be untouched, so that nothing in
        // it is lost through the attempt to read it.
        EXPECT_EQ(ReadBytes(moved[0]), c.bytes);
        EXPECT_NE(said.find(p.string()), std::string::npos) << said;
        EXPECT_NE(said.find(moved[0].string()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

        // Only the cut store had entries left to carry over, and they are its own.
        for (const auto& [key, value] : store->All()) {
            EXPECT_TRUE(key.starts_with("key")) << key;
            EXPECT_EQ(value, PrefStore::Value(std::string(300, 'v'))) << key;
        }
        // For the first three cases the right side is true and the new store must be empty. For
        // the truncated store it is false, so at least one of its 400 entries must have been
        // carried over.
        EXPECT_EQ(store->All().empty(), c.bytes != cases[3].bytes);
        EXPECT_TRUE(store->SetString("fresh", "yes"));
        // Closed before the path is opened again. The second open must find a healthy store, with
        // the entry written after the recovery.
        store.reset();
        auto again = OpenOrFail(p);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetString("fresh"), "yes");
    }
}

TEST_F(PrefStoreTest, UnwritableFolderGivesNothingAndSaysWhereAndWhat) {
    WriteBytes(dir / "plainfile", "x");
    struct Case {
        const char* name;
        fs::path path;
        bool needsNonRoot;  // root writes through permission bits
    };
    const Case cases[] = {
        {"folder is a file", dir / "plainfile" / "emberline" / "prefs.sqlite", false},
        {"read-only folder", dir / "locked" / "prefs.sqlite", true},
    };
    fs::create_directories(dir / "locked");
    // Read and search without write: names inside can still be looked up, which the check that no
    // file exists relies on, but no file can be created there.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        std::string error;
        auto store = PrefStore::Open(c.path, &error);
        EXPECT_FALSE(store);
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find("writable"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(c.path));
    }
    // The checks in the loop are EXPECT and not ASSERT, so a failing case does not return from the
    // test before the permissions are given back.
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(PrefStoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all lead to
    // .local/share under HOME, and the name passed in becomes the folder that holds prefs.sqlite.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/emberline/prefs.sqlite"},
        {nullptr, "/home/me", "/home/me/.local/share/emberline/prefs.sqlite"},
        {"", "/home/me", "/home/me/.local/share/emberline/prefs.sqlite"},
        {"relative/dir", "/home/me", "/home/me/.local/share/emberline/prefs.sqlite"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the calls to setenv below may invalidate the pointers that getenv
    // returned. After that oldXdg serves only to tell a variable that was unset from one that was
    // empty.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(PrefStore::DefaultPath("emberline"), c.expected);
    }
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(PrefStoreMain, UnsetMainStoreStillWorksAndASetOneIsUsed) {
    engine::SetMainStore(nullptr);
    EXPECT_FALSE(engine::HasMainStore());
    EXPECT_TRUE(engine::MainStore().SetInt("k", 1));  // kept in memory only, but never a crash

    // SQLite's name for a database without a file, so this store leaves nothing on disk.
    auto store = PrefStore::Open(":memory:", nullptr);
    ASSERT_TRUE(store);
    engine::SetMainStore(store.get());
    EXPECT_TRUE(engine::HasMainStore());
    EXPECT_EQ(&engine::MainStore(), store.get());
    // The main store is kept as a bare address, as the comparison above shows, so it must be
    // cleared before the local store is destroyed at the end of the test.
    engine::SetMainStore(nullptr);
}

}  // namespace

namespace store_ownership {

// Plays another program: a plain SQLite connection that knows nothing of PrefStore's lock or its
// checks of who owns the file. The caller owns the handle and has to close it.
sqlite3* RawOpen(const fs::path& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    return db;
}

// A failed ASSERT returns from this helper only, not from the test that called it, so the test
// goes on with the failure recorded.
void Sql(const fs::path& p, const std::string& sql) {
    sqlite3* db = RawOpen(p);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Asks SQLite for the id kept in the database header, which is 0 in a database that never set one.
// The number is read before the statement is finalized, since its columns are gone afterwards.
int64_t ApplicationId(const fs::path& p) {
    sqlite3* db = RawOpen(p);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr);
    sqlite3_step(s);
    const int64_t id = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return id;
}

// Another program's database is refused and left as it was, byte for byte; one of our earlier
// builds' stores (no application id, only our table) is adopted with its entries.
TEST_F(PrefStoreTest, OnlyOurOwnStoresAreOpened) {
    struct Case {
        const char* name;
        const char* sql;
        const char* refusal;  // nullptr: opens
    };
    // The refusal texts say what was found, so they are matched closely. With our table beside
    // "users" the message must name only the foreign table, since "users" has to follow "tables "
    // directly. The id 42 is 2a in hexadecimal and is shown padded to eight digits as 0x0000002a.
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE notes (x); INSERT INTO notes VALUES (1)", "tables notes"},
        {"our table beside others", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
                                    "CREATE TABLE users (id)", "tables users"},
        {"a table of our name in another shape", "CREATE TABLE prefs (id INTEGER, name TEXT)", "prefs holds id,name"},
        {"another application id", "PRAGMA application_id=42; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                   "value NOT NULL)", "application id 0x0000002a"},
        {"a store of an earlier build", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); "
                                        "INSERT INTO prefs VALUES ('current_user_name', 'Old')", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseDir;
        const fs::path p = caseDir / "prefs.sqlite";
        Sql(p, c.sql);
        const std::string bytes = ReadBytes(p);
        std::string error;
        auto store = PrefStore::Open(p, &error);
        if (c.refusal) {
            EXPECT_FALSE(store);
            EXPECT_NE(error.find(p.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            // Turning on write-ahead logging would itself change the header and could leave a log
            // beside the file. Equal bytes and no -wal file show that the refusal came without
            // such a trace on the other program's database.
            EXPECT_EQ(ReadBytes(p), bytes);
            EXPECT_FALSE(fs::exists(p.string() + "-wal"));
        } else {
            ASSERT_TRUE(store) << error;
            EXPECT_EQ(store->GetString("current_user_name"), "Old");
            store.reset();
            // Adoption has to write our id into a file that had none, so the next open recognizes
            // the store by its mark.
            EXPECT_EQ(ApplicationId(p), PrefStore::kApplicationId);
        }
    }
    // A store we make carries our mark from the start.
    OpenOrFail(file).reset();
    EXPECT_EQ(ApplicationId(file), PrefStore::kApplicationId);
}

TEST_F(PrefStoreTest, APathThatIsNoFileIsNamedForWhatItIs) {
    fs::create_directories(dir / "folder");
    // Nothing opens the other end of this pipe. An open for reading alone would wait for a writer
    // and hang the test, so the kind of the path has to be found out without such an open.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* what;
    };
    const Case cases[] = {
        {"/dev/null", "is a device"},
        {dir / "folder", "is a folder"},
        {dir / "pipe", "is a named pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        EXPECT_FALSE(PrefStore::Open(c.path, &error));
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

// One game per store: a second opener is refused while the first holds it, and gets it after.
TEST_F(PrefStoreTest, AStoreHasOneHolder) {
    auto first = OpenOrFail(file);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->SetString("mine", "yes"));
    std::string error;
    // The second open comes from the same process, where classic fcntl record locks do not
    // conflict with each other. The hold must therefore work between two opens and not just
    // between two processes, and the process named in the message is this one.
    EXPECT_FALSE(PrefStore::Open(file, &error));
    EXPECT_NE(error.find("another running game"), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;
    // The refused attempt must not disturb the holder, neither its data nor its hold: the open
    // through the symbolic link below is still refused.
    EXPECT_EQ(first->GetString("mine"), "yes");
    fs::create_symlink(file, dir / "link.sqlite");
    EXPECT_FALSE(PrefStore::Open(dir / "link.sqlite", &error));
    EXPECT_NE(error.find("another running game"), std::string::npos) << error;
    first.reset();
    auto second = OpenOrFail(file);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetString("mine"), "yes");
}

// Writes in a scope are one commit; a scope that writes nothing commits nothing.
TEST_F(PrefStoreTest, AScopeIsOneCommitAndAnEmptyOneNone) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // The counter is static and goes on across stores and tests, so only the difference from this
    // starting value means anything.
    const int64_t start = PrefStore::Commits();
    store->SetString("a", "1");
    EXPECT_EQ(PrefStore::Commits(), start + 1);
    { engine::StoreTransaction empty(*store); }
    EXPECT_EQ(PrefStore::Commits(), start + 1);
    {
        engine::StoreTransaction tx(*store);
        // Ten writes and the deletion below are eleven changes in one scope, yet the counter may
        // rise by just one, from start + 1 to start + 2.
        for (int i = 0; i < 10; ++i) store->SetInt("n" + std::to_string(i), i);
        store->DeleteKey("a");
    }
    EXPECT_EQ(PrefStore::Commits(), start + 2);
    store->DeleteKey("nothing-there");  // changes nothing: no commit to count
    EXPECT_EQ(PrefStore::Commits(), start + 2);
}

// Another program holding the database costs an action one short wait, not one per write: the
// scope's writes fail together, one line says how many, and the next action writes again.
TEST_F(PrefStoreTest, ABusyDatabaseRefusesAnActionWholeAndSaysSoOnce) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store && store->SetString("kept", "1"));
    sqlite3* other = RawOpen(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, so the store's
    // writes are refused until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    {
        engine::StoreTransaction tx(*store);
        for (int i = 0; i < 100; ++i) EXPECT_FALSE(store->SetInt("n" + std::to_string(i), i));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The number covers every write the scope asked for, also those that came after the first
    // refusal, so the one line tells how much the action lost.
    EXPECT_NE(said.find("100 changes"), std::string::npos) << said;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        engine::StoreTransaction tx(*store);
        EXPECT_TRUE(store->SetInt("n0", 0));
    }
    EXPECT_EQ(store->GetInt("n0", -1), 0);
    EXPECT_EQ(store->GetString("kept"), "1");
}

// A write refused in the middle of a scope (a full disk rolls SQLite's transaction back) ends
// the scope: nothing of it is kept, none of its later writes commits on its own, and one line
// says so.
TEST_F(PrefStoreTest, ARefusedWriteEndsItsScopeWhole) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store && store->SetString("kept", "1"));
    // The number is the position of the refused write, counted from 1. With 2, the write at i = 0
    // succeeds, the one at i = 1 is refused, and those from i = 2 to 7 must fail as well, which is
    // the condition i < refused - 1. With 1, none succeeds.
    for (int refused : {1, 2, 5}) {
        const auto before = store->All();
        const int64_t commits = PrefStore::Commits();
        testing::internal::CaptureStderr();
        PrefStore::RefuseWriteForTest(refused);
        {
            engine::StoreTransaction tx(*store);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(store->SetInt("n" + std::to_string(i), i), i < refused - 1) << i;
            // Comes after the refusal in all three rounds. If it ran on its own, outside the ended
            // scope, "kept" would vanish and the comparison with the earlier contents would fail.
            // With the eight integers it makes the nine changes named in the message.
            store->DeleteKey("kept");
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store->All(), before) << "refused at write " << refused;
        EXPECT_EQ(PrefStore::Commits(), commits);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("database or disk is full"), std::string::npos) << said;
        EXPECT_NE(said.find("9 changes"), std::string::npos) << said;
    }
    {
        engine::StoreTransaction tx(*store);
        EXPECT_TRUE(store->SetInt("n0", 0));
    }
    EXPECT_EQ(store->GetInt("n0", -1), 0) << "the next scope writes again";
}

// A refused commit (the test switch stands for a full disk) keeps nothing of what it wrote,
// wherever the commit falls: a write on its own, a scope's end, a commit in an outer scope.
// It is counted, so whoever changed memory for it can tell; the next commit goes through.
TEST_F(PrefStoreTest, ARefusedCommitKeepsNothingAndIsCounted) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store && store->SetString("kept", "1"));
    const struct {
        const char* name;
        std::function<bool(PrefStore&)> write;  // whether the store said it was kept
    } cases[] = {
        {"a write on its own", [](PrefStore& s) { return s.SetString("kept", "2"); }},
        {"a scope",
         [](PrefStore& s) {
             // Begin and End are called directly because the case needs the result of End, which a
             // StoreTransaction ending by its destructor cannot return.
             s.Begin();
             s.SetString("kept", "2");
             s.SetInt("new", 1);
             return s.End();
         }},
        {"a commit inside an outer scope",
         [](PrefStore& s) {
             // The outer scope still ends after the refused CommitNow has returned. That end must
             // neither count a second refusal nor commit anything, and it must bring the depth
             // back to 0.
             engine::StoreTransaction outer(s);
             s.SetString("kept", "2");
             s.DeleteKey("kept");
             return s.CommitNow();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t refusals = store->Refusals();
        const int64_t commits = PrefStore::Commits();
        // Refuses one commit only, so the same write repeated below meets a working store and has
        // to succeed.
        store->FailCommitsForTest(1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.write(*store));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("database or disk is full"), std::string::npos) << said;
        EXPECT_EQ(store->Refusals(), refusals + 1);
        EXPECT_EQ(store->LastRefusal(), "database or disk is full");
        EXPECT_EQ(PrefStore::Commits(), commits);
        EXPECT_EQ(store->GetString("kept"), "1");
        EXPECT_FALSE(store->HasKey("new"));
        EXPECT_EQ(store->Depth(), 0);
        EXPECT_TRUE(c.write(*store)) << "the next commit";
        EXPECT_EQ(store->Refusals(), refusals + 1);
        // The repeated write was kept, so "kept" is now "2", or gone in the last case, and "new"
        // may exist. Both are put back because the next case expects to find "1" and no "new"
        // after its own refusal.
        ASSERT_TRUE(store->SetString("kept", "1"));
        store->DeleteKey("new");
    }
}

// A write the disk refuses halfway through a scope (here the file-size limit, which the page
// cache meets when a big scope spills) ends the scope: the writes after it fail at once instead
// of going in one by one outside it, the end says the action was not saved, and the store holds
// what it held before. Played in a child, whose limit and signal stay its own.
TEST_F(PrefStoreTest, AWriteRefusedInsideAScopeEndsItWhole) {
    {
        // Closed again before the fork: the child needs to take the hold on the file itself, and
        // an SQLite connection must not be carried across a fork.
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store && store->SetString("kept", "1"));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of this signal kills the process. When it is ignored, a write past
        // the limit fails with an error, which the store can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = PrefStore::Open(file, nullptr);
        if (!store) ::_exit(2);
        struct stat st {};
        ::stat((file.string() + "-wal").c_str(), &st);
        // The limit bounds the size of a file this process writes, not the sum of its writes. It
        // leaves the log 64 KiB to grow, while the scope below writes 6000 values of 3000 bytes,
        // about 18 MB, so pages that spill from the cache meet it before the end.
        const rlimit limit{static_cast<rlim_t>(st.st_size + 64 * 1024), static_cast<rlim_t>(st.st_size + 64 * 1024)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const std::string big(3000, 'x');
        const int64_t refusals = store->Refusals();
        int failedAt = -1;
        bool laterWent = false;
        store->Begin();
        for (int i = 0; i < 6000; ++i) {
            const bool ok = store->SetString("row" + std::to_string(i), big);
            // Remembers the first refusal only. Any success after it sets laterWent, which would
            // mean that a later write went in outside the ended scope.
            if (!ok && failedAt < 0) failedAt = i;
            if (ok && failedAt >= 0) laterWent = true;
        }
        const bool ended = store->End();
        // A failed EXPECT in the child would not reach the parent, so the findings travel as exit
        // codes, where 2 and 3 mean that the setup failed. _exit also skips the destructors and
        // exit handlers the child inherited, which belong to the parent's test.
        if (failedAt < 0) ::_exit(4);   // the limit was never met
        if (laterWent) ::_exit(5);      // a write after the refused one went in
        if (ended) ::_exit(6);          // the end said it was saved
        // Thousands of writes fail, but the scope counts as one refusal.
        if (store->Refusals() != refusals + 1) ::_exit(7);
        ::_exit(0);
    }
    int status = 0;
    // Waiting comes before the reopening below, because the child's hold on the file lasts until
    // its process has ended.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("kept"), "1");
    EXPECT_TRUE(store->KeysWithPrefix("row").empty()) << "rows of the refused scope were kept";
}

TEST_F(PrefStoreTest, KeysWithAPrefixAreTheirRange) {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // The keys sit around the edges of the range. ';' is the byte right after ':', so
    // "data1:Hero;" is the first key past it, while "data1:Her" and "data12:Hero:1" sort before
    // it. The key ending in the byte 0xff is the last kind that still belongs, and would be lost
    // if the end were formed by adding 0xff to the prefix and leaving that key out.
    for (const char* k : {"data1:Hero:1", "data1:Hero:list", "data1:Hero;", "data1:Her", "data12:Hero:1", "data1:Hero:\xff"})
        store->SetString(k, "x");
    EXPECT_EQ(store->KeysWithPrefix("data1:Hero:"),
              (std::vector<std::string>{"data1:Hero:1", "data1:Hero:list", "data1:Hero:\xff"}));
    // A prefix that ends in 0xff has no next value for its last byte, so an upper bound cannot
    // come from simply raising that byte: it would wrap to 0 and leave the range empty.
    EXPECT_EQ(store->KeysWithPrefix("data1:Hero:\xff"), (std::vector<std::string>{"data1:Hero:\xff"}));
}

}  // namespace store_ownership

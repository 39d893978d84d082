#include "engine/store/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class:
// an integer stays INTEGER and a text that looks like a number stays TEXT. That class is
// how integers are told from texts. A rowid table keeps a text of up to 4 KB on its leaf page
// (WITHOUT ROWID spills anything over 1 KB to an overflow page), and the upsert below rewrites
// that leaf in place: a set of a save text logs one page instead of three.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Resets a statement on every way out, so a failed step never leaves it holding a read lock.
class Use {
public:
    explicit Use(sqlite3_stmt* s) : s_(s) {}
    ~Use() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // The bound text outlives the step: Use resets the statement before the view goes away.
    // An empty view may carry a null pointer, which SQLite would bind as NULL, not "".
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::optional<PrefStore::Value> ColumnValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: return PrefStore::Value(static_cast<int64_t>(sqlite3_column_int64(s, col)));
        case SQLITE_TEXT: return PrefStore::Value(ColumnText(s, col));
        default: return std::nullopt;  // only a hand-edited file holds anything else
    }
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

std::string DbMessage(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

enum class Check { Good, Broken, Failed };

// Reads the whole file once. Garbage bytes give SQLITE_NOTADB; a truncated or damaged file
// gives SQLITE_CORRUPT or a quick_check report. Only those count as broken: a locked or
// unreadable file is a problem to report, not a reason to move the player's data.
Check CheckReadable(const fs::path& path, std::string* why) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        *why = DbMessage(raw, rc);
        return Check::Failed;
    }
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &s, nullptr);
    Stmt stmt(s);
    std::string report;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (!report.empty()) report += "; ";
            report += ColumnText(s, 0);
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        *why = sqlite3_errstr(rc);
        return Check::Broken;
    }
    if (rc != SQLITE_OK) {
        *why = DbMessage(raw, rc);
        return Check::Failed;
    }
    if (report != "ok") {
        *why = report;
        return Check::Broken;
    }
    return Check::Good;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path Sibling(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

// Moves a broken store (and its write-ahead log, which belongs to it) out of the way. A
// stale log left beside a new store would be replayed into it, so it goes along.
bool MoveAside(const fs::path& path, fs::path* moved, std::string* why) {
    const std::string stamp = ".broken-" + Timestamp();
    fs::path target = Sibling(path, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(Sibling(target, "-wal"), ec); ++n) {
        target = Sibling(path, stamp + "-" + std::to_string(n));
    }
    fs::rename(path, target, ec);
    if (ec) {
        *why = ec.message();
        return false;
    }
    if (fs::exists(Sibling(path, "-wal"), ec)) fs::rename(Sibling(path, "-wal"), Sibling(target, "-wal"), ec);
    fs::remove(Sibling(path, "-shm"), ec);  // an index only, rebuilt from the log
    *moved = target;
    return true;
}

std::string WriteFix(const fs::path& path) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return "make the folder " + folder.string() + " writable, or give another path for the preference store";
}

bool Exec(sqlite3* db, const char* sql, std::string* why) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        *why = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string JournalMode(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &s, nullptr) != SQLITE_OK) return {};
    Stmt stmt(s);
    return sqlite3_step(s) == SQLITE_ROW ? ColumnText(s, 0) : std::string();
}

PrefStore* g_main = nullptr;

}  // namespace

struct PrefStore::Statements {
    Stmt get, has, set, del, all, delAll;
};

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path, std::string* error) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    auto fail = [&](const std::string& what) {
        err = "cannot use the preference store " + path.string() + ": " + what + "; " + WriteFix(path);
        return nullptr;
    };

    const bool memory = path == ":memory:";
    if (!memory) {
        std::error_code ec;
        const fs::path folder = path.parent_path();
        if (!folder.empty()) {
            fs::create_directories(folder, ec);
            if (ec) return fail("cannot create the folder " + folder.string() + " (" + ec.message() + ")");
        }
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
            return fail("the folder is not writable");
        }
        if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0) {
            std::string why;
            switch (CheckReadable(path, &why)) {
                case Check::Good: break;
                case Check::Failed: return fail(why);
                case Check::Broken: {
                    fs::path moved;
                    std::string moveWhy;
                    if (!MoveAside(path, &moved, &moveWhy)) {
                        return fail("it is not a readable database (" + why + ") and could not be moved aside (" +
                                    moveWhy + ")");
                    }
                    log::Error("the preference store " + path.string() + " was not a readable database (" + why +
                               "); moved it to " + moved.string() + " and started a new store");
                    break;
                }
            }
        }
    }

    sqlite3* raw = nullptr;
    // Main thread only, so SQLite's own mutexes would only cost time.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return fail(DbMessage(raw, rc));
    if (sqlite3_db_readonly(raw, "main") == 1) return fail("the file is read-only");
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_extended_result_codes(raw, 1);

    std::string why;
    if (!memory && JournalMode(raw) != "wal") return fail("cannot start its write-ahead log");
    // WAL with synchronous=NORMAL: each commit is in the log (in the kernel's hands) before
    // the call returns, so a crash or kill of the game loses nothing. Only a power cut can
    // lose the last few commits, and even then the file stays consistent. FULL would add an
    // fsync to every set, costing milliseconds a write for no gain against a killed process.
    if (!Exec(raw, "PRAGMA synchronous=NORMAL", &why)) return fail(why);
    if (!Exec(raw, kSchema, &why)) return fail(why);

    auto store = std::unique_ptr<PrefStore>(new PrefStore());
    store->path_ = path;
    store->stmts_ = std::make_unique<Statements>();
    auto prepare = [&](Stmt& out, const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(raw);
            return false;
        }
        out.reset(s);
        return true;
    };
    Statements& st = *store->stmts_;
    if (!prepare(st.get, "SELECT value FROM prefs WHERE key = ?1") ||
        !prepare(st.has, "SELECT 1 FROM prefs WHERE key = ?1") ||
        !prepare(st.set,
                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value") ||
        !prepare(st.del, "DELETE FROM prefs WHERE key = ?1") ||
        !prepare(st.all, "SELECT key, value FROM prefs ORDER BY key") ||
        !prepare(st.delAll, "DELETE FROM prefs")) {
        store->stmts_.reset();
        return fail("it is not a preference store (" + why + ")");
    }
    store->db_ = db.release();
    err.clear();
    return store;
}

fs::path PrefStore::DefaultPath(std::string_view product) {
    // Per the XDG rules a relative XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / fs::path(product) / "prefs.sqlite";
}

PrefStore::~PrefStore() {
    stmts_.reset();  // statements go before the connection they belong to
    if (db_) sqlite3_close_v2(db_);
}

bool PrefStore::HasKey(std::string_view key) const {
    Use s(stmts_->has.get());
    BindText(*s, 1, key);
    return sqlite3_step(*s) == SQLITE_ROW;
}

std::optional<PrefStore::Value> PrefStore::Get(std::string_view key) const {
    Use s(stmts_->get.get());
    BindText(*s, 1, key);
    if (sqlite3_step(*s) != SQLITE_ROW) return std::nullopt;
    return ColumnValue(*s, 0);
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto v = Get(key);
    if (v) {
        if (auto* text = std::get_if<std::string>(&*v)) return std::move(*text);
    }
    return std::string(fallback);
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto v = Get(key);
    if (v) {
        if (auto* n = std::get_if<int64_t>(&*v)) {
            if (*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
                return static_cast<int>(*n);
            }
        }
    }
    return fallback;
}

namespace {
bool Commit(sqlite3* db, sqlite3_stmt* s, const fs::path& path, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    std::string action(what);
    if (key.data()) action += " \"" + std::string(key) + "\"";  // a null view: no key to name
    log::Error("the preference store " + path.string() + " refused to " + action + ": " + sqlite3_errmsg(db));
    return false;
}
}  // namespace

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    Use s(stmts_->set.get());
    BindText(*s, 1, key);
    BindText(*s, 2, value);
    return Commit(db_, *s, path_, "save", key);
}

bool PrefStore::SetInt(std::string_view key, int64_t value) {
    Use s(stmts_->set.get());
    BindText(*s, 1, key);
    sqlite3_bind_int64(*s, 2, value);
    return Commit(db_, *s, path_, "save", key);
}

bool PrefStore::DeleteKey(std::string_view key) {
    Use s(stmts_->del.get());
    BindText(*s, 1, key);
    return Commit(db_, *s, path_, "delete", key);
}

bool PrefStore::DeleteAll() {
    Use s(stmts_->delAll.get());
    return Commit(db_, *s, path_, "delete every entry", {});
}

std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::All() const {
    std::vector<std::pair<std::string, Value>> out;
    Use s(stmts_->all.get());
    while (sqlite3_step(*s) == SQLITE_ROW) {
        if (auto v = ColumnValue(*s, 1)) out.emplace_back(ColumnText(*s, 0), std::move(*v));
    }
    return out;
}

bool PrefStore::Begin() {
    if (depth_++ > 0) return true;
    std::string why;
    // IMMEDIATE takes the write lock now, so the writes inside never meet a busy database halfway.
    if (Exec(db_, "BEGIN IMMEDIATE", &why)) return true;
    depth_ = 0;
    log::Error("the preference store " + path_.string() + " could not start a transaction: " + why);
    return false;
}

bool PrefStore::End() {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return true;
    std::string why;
    if (Exec(db_, "COMMIT", &why)) return true;
    log::Error("the preference store " + path_.string() + " could not commit: " + why);
    Exec(db_, "ROLLBACK", &why);
    return false;
}

StoreTransaction::StoreTransaction(PrefStore& store) : store_(store) { began_ = store_.Begin(); }
StoreTransaction::StoreTransaction() : StoreTransaction(MainStore()) {}
StoreTransaction::~StoreTransaction() {
    if (began_) store_.End();
}

PrefStore& MainStore() {
    if (g_main) return *g_main;
    // Nobody set a store: keep the game running on one in memory rather than crash.
    static std::unique_ptr<PrefStore> fallback = [] {
        log::Warn("no preference store was set; using one in memory, nothing will be kept");
        return PrefStore::Open(":memory:", nullptr);
    }();
    return *fallback;
}

void SetMainStore(PrefStore* store) { g_main = store; }
bool HasMainStore() { return g_main != nullptr; }

}  // namespace engine

#include "engine/store/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/DamagedStoreReader.h"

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
bool DiskFull(sqlite3* db) {
    // A full disk also shows as an I/O error (of the shared-memory index): the system's errno tells.
    return db && ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC ||
                  sqlite3_system_errno(db) == EDQUOT);
}

Check CheckReadable(const fs::path& path, std::string* why, bool* full) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        *why = DbMessage(raw, rc);
        return Check::Failed;
    }
    sqlite3_busy_timeout(raw, 100);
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
        *full = DiskFull(raw);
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

// Moves a broken store (and its write-ahead log, which belongs to it) out of the way, as
// "<name>.<kind>-<timestamp>". A stale log left beside a new store would be replayed into it,
// so it goes along.
bool MoveAside(const fs::path& path, std::string_view kind, fs::path* moved, std::string* why) {
    const std::string stamp = "." + std::string(kind) + "-" + Timestamp();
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

fs::path FolderOf(const fs::path& path) { return path.parent_path().empty() ? fs::path(".") : path.parent_path(); }

// Each cause of a store that cannot be written names its own remedy.
std::string WriteFix(const fs::path& path) {
    return "make the folder " + FolderOf(path).string() + " writable, or give another path for the preference store";
}
std::string FileFix(const fs::path& path) {
    return "allow writing to the file (chmod u+w " + path.string() + "), or give another path for the preference store";
}
std::string FullFix(const fs::path& path) {
    return "free some space on the disk that holds " + FolderOf(path).string() +
           ", or give another path for the preference store";
}

// What stands at `path` when it is something a store cannot live in; empty for a regular file
// (or a link to one) and for nothing at all.
std::string NotAFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return {};
    switch (st.type()) {
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "it is a folder, not a file";
        case fs::file_type::fifo: return "it is a named pipe (FIFO), not a file";
        case fs::file_type::character:
        case fs::file_type::block: return "it is a device, not a file";
        case fs::file_type::socket: return "it is a socket, not a file";
        default: return "it is not a regular file";
    }
}

constexpr const char* kPathFix = "give the path of a store file with --store";

// Holds "<store>.lock" with flock: the kernel lets go when the process ends, however it ends,
// so a crashed game never leaves its store locked. The holder's process id is written inside
// for the message of the next one. -1 with `why` filled when it cannot be had.
int TakeLock(const fs::path& path, std::string* why, bool* busy) {
    // Beside the file itself, so two games reaching one store through different links meet.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) real = path;
    const fs::path lockPath = Sibling(real, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = "cannot open its lock file " + lockPath.string() + " (" + std::strerror(errno) + ")";
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (e == EWOULDBLOCK) {
            std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            *why = "another running game is using it" + (pid.empty() ? std::string() : " (process " + pid + ")");
            *busy = true;
        } else {
            *why = "cannot lock " + lockPath.string() + " (" + std::strerror(e) + ")";
        }
        return -1;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return fd;
}

// Past SQLite's own lock bytes (1 GiB and the 512 after it), so neither meets the other.
constexpr off_t kFileLockByte = 0x50000000;

// Locks the store file itself with an open-file-description lock: keyed by the file, not by a
// name, so a hard link meets it; it stays with this descriptor, which closes after the
// connection (closing any descriptor of the file drops SQLite's own locks of this process).
// Creates the file when there is none, as SQLite would. -1 with `what` and `fix` filled when
// the file cannot be had.
int TakeFileLock(const fs::path& path, std::string* what, std::string* fix, bool* busy) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int e = errno;
        std::error_code ec;
        const bool exists = fs::exists(path, ec);
        if (e == ENOSPC || e == EDQUOT) {
            *what = "the disk is full";
            *fix = FullFix(path);
        } else if ((e == EACCES || e == EPERM) && exists) {
            *what = "the file is read-only";
            *fix = FileFix(path);
        } else if (e == EROFS) {
            *what = "it is on a read-only file system";
            *fix = "give another path for the preference store";
        } else {
            *what = std::string("cannot open it (") + std::strerror(e) + ")";
            *fix = WriteFix(path);
        }
        return -1;
    }
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kFileLockByte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int e = errno;
        if (e == EINVAL) return fd;  // a file system without such locks: the lock file alone
        ::close(fd);
        if (e == EAGAIN || e == EACCES) {
            *what = "another running game is using it (under another name of the same file)";
            *fix = "close that game first, or give another store with --store";
            *busy = true;
        } else {
            *what = std::string("cannot lock it (") + std::strerror(e) + ")";
            *fix = WriteFix(path);
        }
        return -1;
    }
    return fd;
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

std::optional<int64_t> QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
    Stmt stmt(s);
    if (sqlite3_step(s) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s, 0);
}

// Why a database is not ours to touch; empty when it is ours, new, or a store of an earlier
// build (no application id, only our table). Reads only.
std::string Foreign(sqlite3* db, std::string* why) {
    const auto appId = QueryInt(db, "PRAGMA application_id");
    if (!appId) {
        *why = sqlite3_errmsg(db);
        return "it cannot be read (" + *why + ")";
    }
    if (*appId != 0 && *appId != PrefStore::kApplicationId) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<uint32_t>(*appId));
        return std::string("it belongs to another program (SQLite application id 0x") + hex + ")";
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                           -1, &s, nullptr) != SQLITE_OK) {
        return std::string("it cannot be read (") + sqlite3_errmsg(db) + ")";
    }
    Stmt stmt(s);
    std::string others;
    int count = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string name = ColumnText(s, 0);
        if (name == "prefs") continue;
        if (++count <= 3) others += (others.empty() ? "" : ", ") + name;
    }
    if (count > 0) {
        if (count > 3) others += ", ...";
        return "it is a database of another program (it holds the tables " + others + ")";
    }
    // A table of our name is ours only in our shape.
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &s, nullptr) != SQLITE_OK)
        return std::string("it cannot be read (") + sqlite3_errmsg(db) + ")";
    Stmt columns(s);
    std::string shape;
    while (sqlite3_step(s) == SQLITE_ROW) shape += (shape.empty() ? "" : ",") + ColumnText(s, 0);
    if (!shape.empty() && shape != "key,value") {
        return "it is a database of another program (its table prefs holds " + shape + ")";
    }
    return {};
}

PrefStore* g_main = nullptr;
int64_t g_commits = 0;

int64_t CrashAfter() {
    static const int64_t k = [] {
        const char* env = std::getenv("EMBERLINE_CRASH_AFTER_COMMIT");
        int64_t v = 0;
        if (env && *env) std::from_chars(env, env + std::strlen(env), v);
        return v;
    }();
    return k;
}

void Committed() {
    ++g_commits;
    if (CrashAfter() > 0 && g_commits == CrashAfter()) ::_exit(PrefStore::kCrashStatus);
}

// Writes left before the one the test hook refuses; 0: none is refused.
int64_t g_refuseWriteIn = 0;
constexpr int kRefusedForTest = -1;

}  // namespace

void PrefStore::RefuseWriteForTest(int64_t n) { g_refuseWriteIn = n > 0 ? n : 0; }

bool PrefStore::RefusedForTest() {
    if (g_refuseWriteIn == 0) return false;
    return --g_refuseWriteIn == 0;
}

int PrefStore::RefuseAsFullDisk() {
    // As a disk that filled up under a spilled page cache: the statement fails and SQLite
    // rolls back the whole transaction.
    if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec(db_, "ROLLBACK", &ignored);
    }
    return kRefusedForTest;
}

struct PrefStore::Statements {
    Stmt get, has, set, del, all, delAll, keysFrom, keysBetween;
};

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& path, std::string* error, Lock lock) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    auto failWith = [&](const std::string& what, const std::string& fix) {
        err = "cannot use the preference store " + path.string() + ": " + what + "; " + fix;
        return nullptr;
    };
    auto fail = [&](const std::string& what) { return failWith(what, WriteFix(path)); };
    auto failDb = [&](sqlite3* db, const std::string& what) {
        const bool full = DiskFull(db);
        return failWith(full ? "the disk is full (" + what + ")" : what, full ? FullFix(path) : WriteFix(path));
    };

    const bool memory = path == ":memory:";
    int lockFd = -1, fileLockFd = -1;
    struct LockGuard {
        int& fd;
        ~LockGuard() {
            if (fd >= 0) ::close(fd);
        }
    } lockGuard{lockFd}, fileLockGuard{fileLockFd};
    auto lockFile = [&]() -> bool {
        if (lock != Lock::Exclusive) return true;
        std::string what, fix;
        bool busy = false;
        fileLockFd = TakeFileLock(path, &what, &fix, &busy);
        if (fileLockFd >= 0) return true;
        failWith(what, fix);
        return false;
    };
    // A damaged file moved aside: said once the new store has taken over what was readable in
    // it, or alone when the new store cannot be opened.
    fs::path moved;
    std::string movedLine;
    struct SayMoved {
        std::string& line;
        ~SayMoved() {
            if (!line.empty()) log::Error(line);
        }
    } sayMoved{movedLine};
    if (!memory) {
        // A folder, a device or a pipe is named as what it is; SQLite would block on a pipe.
        if (std::string what = NotAFile(path); !what.empty()) return failWith(what, kPathFix);
        std::error_code ec;
        const fs::path folder = path.parent_path();
        if (!folder.empty()) {
            fs::create_directories(folder, ec);
            if (ec == std::errc::no_space_on_device)
                return failWith("the disk is full (cannot create the folder " + folder.string() + ")", FullFix(path));
            if (ec) return fail("cannot create the folder " + folder.string() + " (" + ec.message() + ")");
        }
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
            return fail("the folder is not writable");
        }
        if (lock == Lock::Exclusive) {
            std::string why;
            bool busy = false;
            lockFd = TakeLock(path, &why, &busy);
            if (lockFd < 0) {
                return failWith(why, busy ? "close that game first, or give another store with --store" : WriteFix(path));
            }
        }
        if (!lockFile()) return nullptr;
        if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0) {
            std::string why;
            bool full = false;
            switch (CheckReadable(path, &why, &full)) {
                case Check::Good: break;
                case Check::Failed:
                    return full ? failWith("the disk is full (" + why + ")", FullFix(path)) : fail(why);
                case Check::Broken: {
                    std::string moveWhy;
                    // The lock goes with the file moved aside; the new one is locked anew.
                    if (fileLockFd >= 0) ::close(std::exchange(fileLockFd, -1));
                    if (!MoveAside(path, "broken", &moved, &moveWhy)) {
                        return fail("it is not a readable database (" + why + ") and could not be moved aside (" +
                                    moveWhy + ")");
                    }
                    std::replace(why.begin(), why.end(), '\n', ' ');  // a check's report may run over lines
                    movedLine = "the preference store " + path.string() + " was not a readable database (" + why +
                                "); moved it to " + moved.string() + " and started a new store";
                    if (!lockFile()) return nullptr;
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
    if (rc != SQLITE_OK) return failDb(raw, DbMessage(raw, rc));
    if (sqlite3_db_readonly(raw, "main") == 1) return failWith("the file is read-only", FileFix(path));
    // The lock file keeps other games out, so only a tool can hold the database; a frame
    // never waits on one longer than this.
    sqlite3_busy_timeout(raw, 15);
    sqlite3_extended_result_codes(raw, 1);

    std::string why;
    // Before anything is written (even the journal mode): another program's file stays as it was.
    if (std::string foreign = Foreign(raw, &why); !foreign.empty()) {
        return failWith(foreign, "it was left untouched; give our own store with --store");
    }
    if (!memory && JournalMode(raw) != "wal") return failDb(raw, "cannot start its write-ahead log");
    // WAL with synchronous=NORMAL: each commit is in the log (in the kernel's hands) before
    // the call returns, so a crash or kill of the game loses nothing. Only a power cut can
    // lose the last few commits, and even then the file stays consistent. FULL would add an
    // fsync to every set, costing milliseconds a write for no gain against a killed process.
    if (!Exec(raw, "PRAGMA synchronous=NORMAL", &why)) return failDb(raw, why);
    if (!Exec(raw, kSchema, &why)) return failDb(raw, why);
    // New stores, and those of earlier builds, are marked as ours.
    if (QueryInt(raw, "PRAGMA application_id").value_or(0) != kApplicationId) {
        const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
        if (!Exec(raw, mark.c_str(), &why)) return failDb(raw, why);
    }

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
        !prepare(st.delAll, "DELETE FROM prefs") ||
        !prepare(st.keysFrom, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key") ||
        !prepare(st.keysBetween, "SELECT key FROM prefs WHERE key >= ?1 AND key < ?2 ORDER BY key")) {
        store->stmts_.reset();
        return fail("it is not a preference store (" + why + ")");
    }
    store->db_ = db.release();
    store->lockFd_ = std::exchange(lockFd, -1);
    store->fileLockFd_ = std::exchange(fileLockFd, -1);
    if (struct stat st{}; !memory && ::stat(path.c_str(), &st) == 0) {
        store->device_ = static_cast<uint64_t>(st.st_dev);
        store->inode_ = static_cast<uint64_t>(st.st_ino);
    }
    if (!moved.empty()) store->CarryOver(moved, std::exchange(movedLine, {}));
    err.clear();
    return store;
}

void PrefStore::CarryOver(const fs::path& moved, std::string line) {
    DamagedStoreReader::Result read = DamagedStoreReader::Read(moved);
    Salvage report{moved, 0, read.unreadable, read.counted};
    if (!read.entries.empty()) {
        // One commit: a crash now leaves a new store with all of it or none, and the damaged
        // file is still beside it to read again.
        // The first refused write ends it: past it, the writes would go in one by one, each
        // refused again with a line of its own.
        Begin();
        int64_t written = 0;
        for (const auto& [key, value] : read.entries) {
            const auto* n = std::get_if<int64_t>(&value);
            if (!(n ? SetInt(key, *n) : SetString(key, std::get<std::string>(value)))) break;
            ++written;
        }
        if (End()) report.carried = written;
    }
    const int64_t lost = report.unreadable;
    if (!read.failure.empty()) {
        line += "; nothing in it could be read (" + read.failure + ")";
    } else if (report.carried < static_cast<int64_t>(read.entries.size())) {
        line += "; of its " + std::to_string(read.entries.size()) + " readable entries only " +
                std::to_string(report.carried) + " could be written into it";
    } else if (report.counted) {
        line += ", carrying over " + std::to_string(report.carried) + " of its " +
                std::to_string(report.carried + lost) + " entries (" + std::to_string(lost) + " could not be read)";
    } else if (lost > 0) {
        line += ", carrying over " + std::to_string(report.carried) + " of its entries (at least " +
                std::to_string(lost) + " more could not be read)";
    } else {
        line += ", carrying over " + std::to_string(report.carried) +
                " of its entries (its key index is damaged, so whether any more were lost is not known)";
    }
    log::Error(line);
    salvage_ = std::move(report);
}

bool PrefStore::CopyTo(const fs::path& file, std::string* why) const {
    std::string scratch;
    std::string& err = why ? *why : scratch;
    // The backup reads through this connection, which would see its own uncommitted writes.
    if (writing_ || refused_) {
        err = "the store has changes that are not committed yet";
        return false;
    }
    const fs::path part = Sibling(file, ".part");
    std::error_code ec;
    fs::remove(part, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Db dest(raw);
    auto fail = [&](const std::string& what) {
        err = what;
        dest.reset();
        fs::remove(part, ec);
        fs::remove(Sibling(part, "-journal"), ec);
        return false;
    };
    if (rc != SQLITE_OK) return fail(DbMessage(raw, rc));
    sqlite3_backup* copy = sqlite3_backup_init(raw, "main", db_, "main");
    if (!copy) return fail(sqlite3_errmsg(raw));
    rc = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) return fail(DiskFull(raw) ? "the disk is full" : sqlite3_errstr(rc));
    if (finished != SQLITE_OK) return fail(sqlite3_errmsg(raw));
    // The pages came with the store's mark of a write-ahead log: the copy is to be one file,
    // readable without a log beside it.
    std::string mode;
    if (!Exec(raw, "PRAGMA journal_mode=DELETE", &mode)) return fail(mode);
    dest.reset();
    // Whole on the disk before it takes its name.
    if (const int fd = ::open(part.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        const int synced = ::fsync(fd);
        ::close(fd);
        if (synced != 0) return fail(std::string("cannot write it (") + std::strerror(errno) + ")");
    }
    fs::rename(part, file, ec);
    if (ec) return fail(ec.message());
    return true;
}

std::optional<std::vector<std::pair<std::string, PrefStore::Value>>> PrefStore::ReadCopy(const fs::path& file,
                                                                                      std::string* why,
                                                                                      std::uintmax_t maxBytes) {
    std::string scratch;
    std::string& err = why ? *why : scratch;
    auto refuse = [&](std::string what) {
        err = std::move(what);
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::exists(file, ec)) return refuse("there is no such file");
    if (std::string what = NotAFile(file); !what.empty()) return refuse(what);
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return refuse("cannot read it (" + ec.message() + ")");
    if (size > maxBytes)
        return refuse("it is larger (" + std::to_string(size >> 20) + " MB) than a store can be (" +
                      std::to_string(maxBytes >> 20) + " MB)");
    constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (size < 100) return refuse("it is not an SQLite database");
    // Read into memory whole: the file is only looked at, never locked, logged or changed.
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size));
    if (!bytes) return refuse("there is not enough memory to read it");
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        const size_t got = in ? std::fread(bytes, 1, size, in) : 0;
        if (in) std::fclose(in);
        if (got != size || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
            sqlite3_free(bytes);
            return refuse(got != size ? "cannot read it" : "it is not an SQLite database");
        }
    }
    // A store's copy may carry the mark of a write-ahead log, which a database in memory cannot
    // have: read it as the one file it is.
    if (bytes[18] == 2) bytes[18] = 1;
    if (bytes[19] == 2) bytes[19] = 1;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        sqlite3_free(bytes);
        return refuse(DbMessage(raw, rc));
    }
    rc = sqlite3_deserialize(raw, "main", bytes, static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) return refuse("cannot read it (" + std::string(sqlite3_errmsg(raw)) + ")");
    {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check(5)", -1, &s, nullptr);
        Stmt stmt(s);
        std::string report;
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) report += (report.empty() ? "" : "; ") + ColumnText(s, 0);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) report = sqlite3_errmsg(raw);
        if (report != "ok") {
            std::replace(report.begin(), report.end(), '\n', ' ');
            return refuse("it is damaged (" + report + ")");
        }
    }
    std::string unused;
    if (std::string foreign = Foreign(raw, &unused); !foreign.empty()) return refuse(foreign);
    if (QueryInt(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").value_or(0) != 1)
        return refuse("it holds no preference store");
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs ORDER BY key", -1, &s, nullptr) != SQLITE_OK)
        return refuse("cannot read it (" + std::string(sqlite3_errmsg(raw)) + ")");
    Stmt rows(s);
    std::vector<std::pair<std::string, Value>> entries;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto value = ColumnValue(s, 1);
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || !value)
            return refuse("it is not a preference store of ours (the entry \"" + ColumnText(s, 0) +
                          "\" is neither a text nor an integer)");
        entries.emplace_back(ColumnText(s, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) return refuse("it is damaged (" + std::string(sqlite3_errmsg(raw)) + ")");
    return entries;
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
    if (lost_ != Lost::No)
        log::Error("the preference store " + path_.string() + " was not written again after it went away: " +
                   "nothing played since then is saved there");
    stmts_.reset();  // statements go before the connection they belong to
    if (db_) sqlite3_close_v2(db_);
    if (fileLockFd_ >= 0) ::close(fileLockFd_);  // after the connection, whose locks it would drop
    if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with the last descriptor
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

bool PrefStore::StartWrite() {
    // IMMEDIATE takes the write lock now, so the writes inside never meet a busy database halfway.
    if (Exec(db_, "BEGIN IMMEDIATE", &refusal_)) {
        writing_ = true;
        return true;
    }
    refused_ = true;
    lastRefusal_ = refusal_;
    return false;
}

bool PrefStore::FailForTest() {
    if (failCommits_ <= 0) return false;
    --failCommits_;
    return true;
}

void PrefStore::Refused(std::string why) {
    ++refusals_;
    lastRefusal_ = std::move(why);
}

bool PrefStore::Write(sqlite3_stmt* s, std::string_view what, std::string_view key) {
    if (depth_ > 0 && !writing_ && (refused_ || !StartWrite())) {
        ++unsaved_;
        return false;
    }
    const bool failCommit = !writing_ && FailForTest();  // a write outside a scope is its own commit
    const int rc = RefusedForTest() || failCommit ? RefuseAsFullDisk() : sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        if (writing_) {
            ++pending_;
        } else if (sqlite3_changes(db_) > 0) {
            Committed();
            NoticeIfLost();
        }
        return true;
    }
    std::string action(what);
    if (key.data()) action += " \"" + std::string(key) + "\"";  // a null view: no key to name
    const std::string why = rc == kRefusedForTest ? sqlite3_errstr(SQLITE_FULL) : sqlite3_errmsg(db_);
    if (depth_ == 0) {
        log::Error("the preference store " + path_.string() + " refused to " + action + ": " + why);
        Refused(why);
        return false;
    }
    // A refused write ends the scope's transaction. SQLite may already have rolled it back (a
    // full disk or an I/O error in the middle of one does); the writes after it would then each
    // commit on their own, half an action on disk. So the rest is undone here, and the scope's
    // later writes fail at once; the next commit says in one line what was refused and how much
    // was lost, and counts the refusal.
    if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec(db_, "ROLLBACK", &ignored);
    }
    writing_ = false;
    refused_ = true;
    refusal_ = "it refused to " + action + ": " + why;
    lastRefusal_ = why;
    unsaved_ = pending_ + 1;
    pending_ = 0;
    return false;
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    Use s(stmts_->set.get());
    BindText(*s, 1, key);
    BindText(*s, 2, value);
    return Write(*s, "save", key);
}

bool PrefStore::SetInt(std::string_view key, int64_t value) {
    Use s(stmts_->set.get());
    BindText(*s, 1, key);
    sqlite3_bind_int64(*s, 2, value);
    return Write(*s, "save", key);
}

bool PrefStore::DeleteKey(std::string_view key) {
    Use s(stmts_->del.get());
    BindText(*s, 1, key);
    return Write(*s, "delete", key);
}

bool PrefStore::DeleteAll() {
    Use s(stmts_->delAll.get());
    return Write(*s, "delete every entry", {});
}

std::vector<std::string> PrefStore::KeysWithPrefix(std::string_view prefix) const {
    // Keys compare as bytes, so the prefix's range ends where its last byte is one higher.
    std::string upper(prefix);
    while (!upper.empty() && static_cast<unsigned char>(upper.back()) == 0xff) upper.pop_back();
    if (!upper.empty()) upper.back() = static_cast<char>(static_cast<unsigned char>(upper.back()) + 1);
    Use s(upper.empty() ? stmts_->keysFrom.get() : stmts_->keysBetween.get());
    BindText(*s, 1, prefix);
    if (!upper.empty()) BindText(*s, 2, upper);
    std::vector<std::string> keys;
    while (sqlite3_step(*s) == SQLITE_ROW) keys.push_back(ColumnText(*s, 0));
    return keys;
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
    ++depth_;
    return true;
}

bool PrefStore::CommitNow(std::string* why) {
    auto say = [&](const std::string& line) {
        if (why)
            *why = line;
        else
            log::Error(line);
    };
    if (refused_) {
        // Said once, to whoever commits first; the scope's next write tries again.
        say("the preference store " + path_.string() + " could not be written (" + refusal_ + "); " +
            std::to_string(unsaved_) + " changes of one action were not saved");
        Refused(lastRefusal_);
        refused_ = false;
        unsaved_ = 0;
        return false;
    }
    if (!writing_) return true;
    writing_ = false;
    pending_ = 0;
    std::string reason;
    if (FailForTest()) {
        reason = sqlite3_errstr(SQLITE_FULL);
    } else if (Exec(db_, "COMMIT", &reason)) {
        Committed();
        NoticeIfLost();
        return true;
    }
    say("the preference store " + path_.string() + " could not commit: " + reason);
    Refused(reason);
    std::string ignored;
    if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK", &ignored);
    return false;
}

bool PrefStore::End(std::string* why) {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return true;
    return CommitNow(why);
}

// One stat a commit: a store whose path no longer leads to the open file is written nowhere
// the player will find it again.
void PrefStore::NoticeIfLost() {
    if (inode_ == 0 || told_) return;
    if (lost_ == Lost::No) {
        struct stat st{};
        if (::stat(path_.c_str(), &st) == 0) {
            if (static_cast<uint64_t>(st.st_dev) == device_ && static_cast<uint64_t>(st.st_ino) == inode_) return;
            lost_ = Lost::Replaced;
        } else if (errno == ENOENT || errno == ENOTDIR) {
            lost_ = Lost::Vanished;
        } else {
            return;  // not readable for now (a folder's permission): not gone
        }
    }
    told_ = true;
    log::Error("the preference store " + path_.string() +
               (lost_ == Lost::Vanished ? " went away while the game ran (its file or folder was removed)"
                                        : " was replaced by another file while the game ran") +
               "; the game keeps everything and saves nothing there until it is written again");
    if (onLost_) onLost_(lost_);
}

bool PrefStore::SaveAgain(std::string* error) {
    std::string scratch;
    std::string& err = error ? *error : scratch;
    if (lost_ == Lost::No) return true;
    auto fail = [&](const std::string& why) {
        err = "cannot write the preference store " + path_.string() + " again: " + why;
        log::Error(err);
        told_ = false;  // the next commit offers it again
        return false;
    };
    if (refused_ || (writing_ && !CommitNow())) return fail("its last changes could not be committed");
    std::error_code ec;
    if (const fs::path folder = path_.parent_path(); !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create the folder " + folder.string() + " (" + ec.message() + ")");
    }
    // What stands at the path now may be the store of a game started since: never moved while
    // one holds it.
    if (fs::exists(fs::symlink_status(path_, ec))) {
        std::string what, fix;
        bool busy = false;
        const int probe = TakeFileLock(path_, &what, &fix, &busy);
        if (probe < 0) return fail(what);
        ::close(probe);  // another file than ours: no lock of this connection goes with it
    }
    // A whole copy first, under another name; only a finished copy takes the store's name.
    const fs::path copy = Sibling(path_, ".saving");
    fs::remove(copy, ec);
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK)
            return fail(sqlite3_errmsg(db_));
        Stmt vacuum(raw);
        const std::string target = copy.string();  // bound without a copy: outlives the step
        BindText(raw, 1, target);
        if (sqlite3_step(raw) != SQLITE_DONE) {
            const std::string why = sqlite3_errmsg(db_);
            fs::remove(copy, ec);
            return fail(why);
        }
    }
    // The open file leaves its log: a log beside the path now is its own (a removed file's)
    // or stale, and must not be replayed into the copy.
    std::string why;
    Exec(db_, "PRAGMA journal_mode=DELETE", &why);
    if (fs::exists(fs::symlink_status(path_, ec))) {
        fs::path moved;
        if (!MoveAside(path_, "replaced", &moved, &why)) {
            fs::remove(copy, ec);
            return fail("cannot move " + path_.string() + " aside (" + why + ")");
        }
        log::Error("moved the file found at " + path_.string() + " to " + moved.string());
    }
    fs::remove(Sibling(path_, "-wal"), ec);
    fs::remove(Sibling(path_, "-shm"), ec);
    fs::rename(copy, path_, ec);
    if (ec) return fail(ec.message());
    // The locks of the lost file give way to those of the written one.
    const bool exclusive = lockFd_ >= 0;
    if (lockFd_ >= 0) ::close(std::exchange(lockFd_, -1));
    auto fresh = Open(path_, &why, exclusive ? Lock::Exclusive : Lock::None);
    if (!fresh) return fail(why);
    stmts_ = std::move(fresh->stmts_);
    sqlite3_close_v2(std::exchange(db_, std::exchange(fresh->db_, nullptr)));
    if (fileLockFd_ >= 0) ::close(fileLockFd_);
    fileLockFd_ = std::exchange(fresh->fileLockFd_, -1);
    lockFd_ = std::exchange(fresh->lockFd_, -1);
    device_ = fresh->device_;
    inode_ = fresh->inode_;
    lost_ = Lost::No;
    told_ = false;
    log::Info("wrote the preference store " + path_.string() + " again");
    return true;
}

int64_t PrefStore::Commits() { return g_commits; }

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

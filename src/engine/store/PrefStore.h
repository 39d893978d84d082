#pragma once
// The preference store: texts and integers by key, on SQLite in WAL mode. A set outside a
// transaction scope is committed before it returns; inside one, the writes of the scope are
// committed together when the outermost scope ends. Either way a commit survives a crash or a
// kill of the game, and what was not committed is gone whole.
//
// Who opens the scopes: the main loop opens one per frame (the frame's input, the work the
// clicks trigger, the routines that end in it) and the automation driver one per command,
// committed before the command's answer. Rules that act without input open their own, so they
// stay whole wherever they are called from: a new account, the senior account, idle
// collection, a victory's progress and grants, a list row with its id list.
//
// What holds, numbered so that code and tests can name them:
//   1. One commit path. Every commit, of a lone write or of an outermost scope, goes through
//      CommitNow; a commit counts in Commits() only when it went through.
//   2. A scope is whole. The first write the disk refuses inside a scope rolls the whole
//      transaction back, and the scope's later writes fail at once instead of going in one by
//      one; nothing of it reaches the file.
//   3. A refusal is said once and counted. A refused lone write or commit says one line (to the
//      log, or to the caller's `why`) and counts in Refusals() at once; a write refused inside a
//      scope does so at the scope's commit. So an action can tell that it was not kept and take
//      memory back (the game's ActionCommit).
//   4. The file is the one opened. After each commit the path is held against the device and
//      inode opened; a store that vanished or was replaced is said once (SetLostHandler) and
//      can be written to its path again (SaveAgain); it is never silently written elsewhere.
//   5. One game per file. The lock file and a lock on the store file itself are held while it
//      is open, so a second name for the file (a hard link) is refused too.
//   6. Damage never starts a game over silently. A file that is not a readable database is set
//      aside whole under a new name, never overwritten, and whatever rows of it can still be
//      read are carried over into the new store in one commit (TakeSalvage says how many).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    using Value = std::variant<int64_t, std::string>;

    // Marks the stores we create (SQLite's application_id): "Embr".
    static constexpr int32_t kApplicationId = 0x456D6272;

    // Exclusive: the store is ours while it is open. A lock file "<name>.lock" beside it is
    // held (flock) until the store closes or the process ends, however it ends, and a lock on
    // the file itself (an open-file-description lock on a byte past SQLite's own), which a
    // second name for the file (a hard link) meets too; a second opener is refused. None is
    // for tools and tests that read beside a running writer.
    enum class Lock { Exclusive, None };

    // Opens (or creates) the store at `path`; ":memory:" gives a private in-memory store.
    // A file that is not a readable SQLite database is never overwritten: it is moved aside
    // as "<name>.broken-<timestamp>", a new store starts, every entry still readable in the
    // moved file is carried over into it (one commit), and one line on standard error says
    // where the file went, how many entries came over and how many could not. A database of
    // another program (another application_id, or tables that are not ours) is refused and
    // left untouched; a store of an earlier build (no application_id, only our table) is
    // adopted. Gives nothing, with `error` naming the path and what is
    // wrong, when the path is not a regular file (a folder, a device, a pipe), the folder
    // or the file cannot be written, the disk is full, or another game holds the store; the
    // message ends with the remedy of that cause.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path, std::string* error,
                                           Lock lock = Lock::Exclusive);

    // The default file of a product: $XDG_DATA_HOME/<product>/prefs.sqlite, else
    // ~/.local/share/<product>/prefs.sqlite.
    static std::filesystem::path DefaultPath(std::string_view product);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A text stored under `key`, or `fallback` when missing or stored as an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // An integer stored under `key`, or `fallback` when missing, stored as a text, or too big
    // for an int.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::optional<Value> Get(std::string_view key) const;

    // Writes outside a scope commit before they return; false (and a line on standard error)
    // when the disk refused the write. Inside a scope a refused write ends it (see End).
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int64_t value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, ordered by key.
    std::vector<std::pair<std::string, Value>> All() const;
    // The keys that start with `prefix`, ordered.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    const std::filesystem::path& Path() const { return path_; }

    // A copy of the store as committed, made with SQLite's online backup API into `file`
    // (written under a temporary name beside it and renamed only once whole, so a copy that
    // carries the name is complete). The copy is one file, without a write-ahead log. What
    // the open scopes have not committed yet is not in it. False with `why` when it could not
    // be made; nothing is then left at `file`.
    bool CopyTo(const std::filesystem::path& file, std::string* why) const;

    // The entries of a copy of a store (a backup), read into memory without touching the file
    // or taking its lock. Gives nothing, with `why` saying so in a few words, when it is not
    // an SQLite database, fails SQLite's integrity check, is larger than `maxBytes`, or is
    // not a store of ours (another program's application id or tables, values of other types).
    static std::optional<std::vector<std::pair<std::string, Value>>> ReadCopy(const std::filesystem::path& file,
                                                                             std::string* why,
                                                                             std::uintmax_t maxBytes = 256u << 20);

    // What a store started in place of a damaged file carried over from it.
    struct Salvage {
        std::filesystem::path from;  // the damaged file, moved aside
        int64_t carried = 0;         // entries read intact and written into this store
        int64_t unreadable = 0;      // entries known to have been there that could not be read
        bool counted = false;        // every entry of the file is known: carried + unreadable
    };
    // Set when Open started this store over a damaged file. Taken once, by whoever checks the
    // carried records before anything uses them (the game, before it loads an account).
    std::optional<Salvage> TakeSalvage() { return std::exchange(salvage_, std::nullopt); }

    // Transactions: Begin/End nest; only the outermost End commits, so one player action that
    // writes several records is one commit. Prefer the StoreTransaction scope below. The
    // database transaction starts at the first write inside the scope, so a scope that writes
    // nothing costs nothing (the main loop opens one every frame).
    bool Begin();
    // A refused write ends the scope: the transaction is rolled back whole and the scope's later
    // writes fail at once. The outermost End then says so in one line, on the log, or in `why`
    // when the caller tells it itself.
    bool End(std::string* why = nullptr);
    int Depth() const { return depth_; }
    // Commits what the open scopes have written so far and goes on in them (the next write
    // starts a new transaction). For an answer to someone outside (a purchase service told
    // "complete") that must never come before the commit it promises; call it only between
    // whole actions. True when there was nothing to commit or the commit went through; false
    // when it was refused (counted in Refusals()): what the scopes wrote so far is gone whole,
    // and their next write starts again. The refusal's line goes to `why` when given, else to
    // the log.
    bool CommitNow(std::string* why = nullptr);

    // Commits made by every store of this process: each write outside a scope, and each
    // outermost scope that wrote. The crash tests count on it.
    static int64_t Commits();

    // Commits this store refused (a full disk, an I/O error, a database held by another
    // program): a write outside a scope that failed, or a scope whose writes were rolled back.
    // Whoever changed the player's data in memory for the writes compares it before and after
    // to know that memory is now ahead of the store.
    int64_t Refusals() const { return refusals_; }
    // Why the last commit was refused, as SQLite says it.
    const std::string& LastRefusal() const { return lastRefusal_; }

    // Test-only: the next `count` commits of this store fail as on a full disk (SQLITE_FULL),
    // everything they wrote rolled back. The automation driver reaches it through
    // "store refuse N"; nothing else sets it.
    void FailCommitsForTest(int count) { failCommits_ = count; }

    // Test hook: with EMBERLINE_CRASH_AFTER_COMMIT=k in the environment, the process ends
    // (_exit(kCrashStatus)) right after its k-th commit, as a crash would. Unset, it does nothing.
    static constexpr int kCrashStatus = 86;
    // Test hook: the n-th write from now (of any store) is refused as a full disk refuses it,
    // its transaction rolled back. 0 refuses none.
    static void RefuseWriteForTest(int64_t n);

    // The store noticed. When the file goes away while the game runs (its folder removed, the
    // file deleted, or another file put in its place), SQLite keeps writing to the open file,
    // which still holds every commit, but nothing reaches the path any more. After each
    // commit the path is compared with the open file (device and inode); the first commit
    // that finds it gone says so in one line and calls the handler, once. SaveAgain writes
    // the whole store to the path again (whatever stands there now is moved aside as
    // "<name>.replaced-<timestamp>") and goes on there; when it cannot, the next commit says
    // so and calls the handler again. A store that closes still lost says in one line that
    // nothing was saved at its path.
    enum class Lost { No, Vanished, Replaced };
    Lost LostState() const { return lost_; }
    void SetLostHandler(std::function<void(Lost)> handler) { onLost_ = std::move(handler); }
    // True when the store is at its path again (or never left); `error` says why not (among
    // the reasons: another game now holds a store at that path, which is never moved).
    bool SaveAgain(std::string* error);

private:
    PrefStore() = default;
    // Writes what can still be read of the damaged file `moved` into this new store, then says
    // `line` with the counts.
    void CarryOver(const std::filesystem::path& moved, std::string line);
    std::optional<Salvage> salvage_;
    bool StartWrite();
    bool Write(sqlite3_stmt* s, std::string_view what, std::string_view key);
    static bool RefusedForTest();
    int RefuseAsFullDisk();
    bool FailForTest();
    void Refused(std::string why);
    void NoticeIfLost();  // after each commit
    int depth_ = 0;
    bool writing_ = false;  // inside a database transaction that has written
    // The scope could not start its transaction (another program holds the database): its
    // writes fail at once rather than wait one by one, and its end says how many were lost.
    bool refused_ = false;
    int unsaved_ = 0;
    int pending_ = 0;  // writes of the open transaction
    std::string refusal_;
    int64_t refusals_ = 0;
    std::string lastRefusal_;
    int failCommits_ = 0;
    int lockFd_ = -1;
    int fileLockFd_ = -1;  // on the store file itself; closed only after the connection
    uint64_t device_ = 0, inode_ = 0;  // of the file opened, 0 for memory
    Lost lost_ = Lost::No;
    bool told_ = false;  // the line and the handler of this loss are done
    std::function<void(Lost)> onLost_;
    struct Statements;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
};

// One player action, one commit: everything written while a scope lives is committed when the
// outermost scope ends. A nested scope joins the outer one.
class StoreTransaction {
public:
    explicit StoreTransaction(PrefStore& store);
    StoreTransaction();  // on MainStore()
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    PrefStore& store_;
    bool began_ = false;
};

// The store of the running program. Set by the application (or a test) before the game uses it.
PrefStore& MainStore();
void SetMainStore(PrefStore* store);
bool HasMainStore();

}  // namespace engine

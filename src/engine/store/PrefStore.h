#pragma once
// The preference store: texts and integers by key, on SQLite in WAL mode. Every set is
// committed before it returns, so it survives a crash or a kill of the game.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    using Value = std::variant<int64_t, std::string>;

    // Opens (or creates) the store at `path`; ":memory:" gives a private in-memory store.
    // A file that is not a readable SQLite database is never overwritten: it is moved aside
    // as "<name>.broken-<timestamp>", a line on standard error says so, and a new store
    // starts. Gives nothing (with `error` filled) when the folder cannot be written.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path, std::string* error);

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

    // Writes commit before they return; false (and a line on standard error) when the
    // disk refused the write.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int64_t value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, ordered by key.
    std::vector<std::pair<std::string, Value>> All() const;

    const std::filesystem::path& Path() const { return path_; }

    // Transactions: Begin/End nest; only the outermost End commits, so one player action that
    // writes several records is one commit. Prefer the StoreTransaction scope below.
    bool Begin();
    bool End();
    int Depth() const { return depth_; }

private:
    PrefStore() = default;
    int depth_ = 0;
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

#include "engine/store/DamagedStoreReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Rowids past the last one read are probed one by one only this far when nothing above
// them can be read to say where the table ends.
constexpr int64_t kProbeBeyond = 65536;
// Every probe is one seek; this bounds a file whose rowids were pushed sky-high by hand.
constexpr int64_t kMaxProbes = int64_t{1} << 22;

struct Row {
    std::optional<std::string> key;  // none when the key column is not a text
    std::optional<PrefStore::Value> value;
};

std::optional<std::string> TextOf(sqlite3_stmt* s, int col) {
    if (sqlite3_column_type(s, col) != SQLITE_TEXT) return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::optional<PrefStore::Value> ValueOf(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: return PrefStore::Value(static_cast<int64_t>(sqlite3_column_int64(s, col)));
        case SQLITE_TEXT: return PrefStore::Value(*TextOf(s, col));
        default: return std::nullopt;
    }
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Stmt(s);
}

// Steps `s` to its end, handing each row to `take`. False when a step failed (a damaged page):
// what came before it was taken, the rest is for another way in.
bool StepAll(sqlite3_stmt* s, const std::function<void(sqlite3_stmt*)>& take) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) take(s);
    return rc == SQLITE_DONE;
}

Row RowOf(sqlite3_stmt* s) { return Row{TextOf(s, 1), ValueOf(s, 2)}; }

// The table by rowid: forward until a damaged page, backward from the end down to it, and the
// stretch between one rowid at a time, each seek failing alone when its page is damaged.
std::map<int64_t, Row> ReadTable(sqlite3* db, int64_t highestIndexed) {
    std::map<int64_t, Row> rows;
    Stmt forward = Prepare(db, "SELECT rowid, key, value FROM prefs NOT INDEXED ORDER BY rowid");
    if (!forward) return rows;
    if (StepAll(forward.get(), [&](sqlite3_stmt* s) { rows[sqlite3_column_int64(s, 0)] = RowOf(s); })) return rows;
    const int64_t from = rows.empty() ? 0 : rows.rbegin()->first;

    std::optional<int64_t> lowestFromEnd;
    if (Stmt backward = Prepare(db, "SELECT rowid, key, value FROM prefs NOT INDEXED WHERE rowid > ?1 ORDER BY rowid DESC")) {
        sqlite3_bind_int64(backward.get(), 1, from);
        StepAll(backward.get(), [&](sqlite3_stmt* s) {
            const int64_t rowid = sqlite3_column_int64(s, 0);
            rows[rowid] = RowOf(s);
            lowestFromEnd = rowid;
        });
    }
    Stmt one = Prepare(db, "SELECT rowid, key, value FROM prefs NOT INDEXED WHERE rowid = ?1");
    if (!one) return rows;
    auto probe = [&](int64_t rowid) {
        sqlite3_bind_int64(one.get(), 1, rowid);
        StepAll(one.get(), [&](sqlite3_stmt* s) { rows[rowid] = RowOf(s); });
        sqlite3_reset(one.get());
    };
    const int64_t end = lowestFromEnd ? *lowestFromEnd
                                      : std::max(highestIndexed, from + kProbeBeyond) + 1;  // not included
    int64_t probes = 0;
    for (int64_t rowid = from + 1; rowid < end && probes < kMaxProbes; ++rowid, ++probes) probe(rowid);
    return rows;
}

// The key index: key to rowid, forward until a damaged page and backward from the end. True in
// `whole` when the forward pass reached the end.
std::map<std::string, int64_t> ReadIndex(sqlite3* db, bool* whole) {
    std::map<std::string, int64_t> index;
    *whole = false;
    Stmt forward = Prepare(db, "SELECT key, rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key");
    if (!forward) return index;  // a store of an earlier build may lack it
    auto take = [&](sqlite3_stmt* s) {
        if (auto key = TextOf(s, 0)) index[*key] = sqlite3_column_int64(s, 1);
    };
    if (StepAll(forward.get(), take)) {
        *whole = true;
        return index;
    }
    Stmt backward = index.empty()
                        ? Prepare(db, "SELECT key, rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key DESC")
                        : Prepare(db,
                                  "SELECT key, rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 WHERE key > ?1 "
                                  "ORDER BY key DESC");
    if (!backward) return index;
    const std::string last = index.empty() ? std::string() : index.rbegin()->first;
    if (!index.empty()) sqlite3_bind_text64(backward.get(), 1, last.data(), last.size(), SQLITE_STATIC, SQLITE_UTF8);
    StepAll(backward.get(), take);
    return index;
}

// Every entry the table and the index give, each row checked against the index.
void Collect(sqlite3* db, DamagedStoreReader::Result& result) {
    bool whole = false;
    const std::map<std::string, int64_t> index = ReadIndex(db, &whole);
    int64_t highestIndexed = 0;
    for (const auto& [key, rowid] : index) highestIndexed = std::max(highestIndexed, rowid);
    const std::map<int64_t, Row> rows = ReadTable(db, highestIndexed);

    std::map<std::string, PrefStore::Value> kept;
    int64_t badRows = 0;
    for (const auto& [rowid, row] : rows) {
        bool confirmed = row.key.has_value();
        if (confirmed && whole) {
            const auto it = index.find(*row.key);
            confirmed = it != index.end() && it->second == rowid;
        }
        if (!confirmed || !row.value) {
            // With the whole index, its own entry for this rowid is what is counted as lost.
            if (!whole && !(row.key && index.contains(*row.key))) ++badRows;
            continue;
        }
        kept[*row.key] = *row.value;  // by rowid: a later row of one key is the newer
    }
    for (const auto& [key, rowid] : index)
        if (!kept.contains(key)) ++result.unreadable;
    result.unreadable += badRows;
    result.counted = whole;
    result.entries.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

}  // namespace

DamagedStoreReader::Result DamagedStoreReader::Read(const fs::path& file) {
    Result result;
    std::error_code ec;
    // A read-only reader of a logged store may leave an empty log and its shared-memory index
    // beside the file; those it made are removed, a log that came with the file stays.
    const fs::path wal = fs::path(file.string() + "-wal");
    const fs::path shm = fs::path(file.string() + "-shm");
    const bool hadWal = fs::exists(wal, ec);
    const bool hadShm = fs::exists(shm, ec);
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        std::unique_ptr<sqlite3, DbCloser> db(raw);
        if (rc == SQLITE_OK) {
            // A cut file is shorter than its header says, which SQLite refuses outright unless
            // it may read the pages that are there; the connection is read-only, so nothing is
            // written with it.
            sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
            if (Prepare(raw, "SELECT key, value FROM prefs")) {
                Collect(raw, result);
            } else {
                result.failure = sqlite3_errmsg(raw);  // its schema is what is damaged
            }
        } else {
            result.failure = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        }
    }
    if (!hadWal && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
    if (!hadShm) fs::remove(shm, ec);
    return result;
}

}  // namespace engine

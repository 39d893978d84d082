#pragma once
// Reads what is still readable in a damaged store file, row by row, without writing to it.
// The installed SQLite has no recovery interface (that ships with its shell, and needs the raw
// page table this build leaves out), so the entries are read through ordinary statements that
// step around the pages that fail: the table by rowid from both ends, then one rowid at a time
// across the damaged stretch; the key index the same way, from both ends. The index says which
// entries there were, so what could not be read is counted, and when it was read whole a row
// whose key it does not confirm (a damaged cell) is not taken for a real entry.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/PrefStore.h"

namespace engine {

class DamagedStoreReader {
public:
    struct Result {
        // The entries read intact, ordered by key.
        std::vector<std::pair<std::string, PrefStore::Value>> entries;
        // Entries known to be there (by the index, or by a row read whole) that could not be taken.
        int64_t unreadable = 0;
        // The index was read to its end, so entries + unreadable is every entry the file held.
        bool counted = false;
        // Why nothing could be read at all (not a database, no table of ours); empty otherwise.
        std::string failure;
    };

    static Result Read(const std::filesystem::path& file);
};

}  // namespace engine

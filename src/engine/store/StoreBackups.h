#pragma once
// Backups of a preference store: a copy a day, made at the start, and the copy a restore keeps
// of the store it replaces. They live in the folder "backups" beside the store (for the default
// store $XDG_DATA_HOME/<product>/backups), named after the store and the local date:
//   prefs-2027-01-04.sqlite                    the day's copy, made by the first start that day
//   prefs-2027-01-04-173012-before-restore.sqlite   the store as it was before a restore
// The newest kKeep of each kind stay; older ones are removed when a new one is made.
//
// The purchase ledger beside the store is never part of a backup, nor touched by a restore:
// it is the record of which payments were credited, and an older one put back would offer a
// finished payment again, to be credited a second time. A restore takes the player back to
// the day of the backup; purchases finished after it stay finished.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefStore;

class StoreBackups {
public:
    static constexpr int kKeep = 7;

    struct Backup {
        std::filesystem::path path;
        std::string date;  // local date, YYYY-MM-DD
        std::string time;  // HH:MM:SS of a restore's copy; empty for a day's copy
        std::uintmax_t bytes = 0;
        bool beforeRestore() const { return !time.empty(); }
    };

    // The backups of the store at `storePath`, oldest first (by date, then time).
    static std::filesystem::path FolderFor(const std::filesystem::path& storePath);
    static std::vector<Backup> List(const std::filesystem::path& storePath);

    // The day's copy of an open store, `localDate` (YYYY-MM-DD) naming it: made unless that day
    // has one already, then the oldest of the days past kKeep removed.
    enum class Daily { Made, AlreadyMade, Failed };
    static Daily MakeDaily(const PrefStore& store, std::string_view localDate, std::string* why);

    // Puts the entries of `backup` into the open store in one commit, in place of all of its
    // own, after keeping the store as it was as a backup stamped `localDate` and `localTime`
    // (HHMMSS). A backup that is not a readable store of ours is refused and the store is left
    // as it was. `message` says, in one line, what was done or why not.
    static bool Restore(PrefStore& store, const std::filesystem::path& backup, std::string_view localDate,
                        std::string_view localTime, std::string* message);

    // A name as --restore-backup takes it: a path, or the bare file name of a listed backup.
    static std::filesystem::path Resolve(const std::filesystem::path& storePath, const std::string& given);

    // The local date (YYYY-MM-DD) and time (HHMMSS) of seconds since 1970 in local time.
    static std::string DateOf(int64_t localSeconds);
    static std::string TimeOf(int64_t localSeconds);
};

}  // namespace engine

/*
 * Runs the command line's backup work without the game: it either prints the backups kept for a
 * store or restores one into it. Both start from the same store path, but only a restore opens the
 * store, and it holds it open until the restore has finished. The exit status follows the outcome.
 */
#include "engine/app/BackupCommand.h"

#include <filesystem>
#include <iostream>

#include "engine/core/Clock.h"
#include "engine/core/Options.h"
#include "engine/store/PrefStore.h"
#include "engine/store/StoreBackups.h"

namespace engine {

int RunBackupCommand(const Options& options, const BackupCommand& command) {
    namespace fs = std::filesystem;
    const std::string program = options.productName.empty() ? "emberline" : options.productName;
    const fs::path storePath =
        options.storePath.empty() ? PrefStore::DefaultPath(options.productName) : fs::path(options.storePath);
    // Listing wins when both were asked for: it returns before the store is opened, so nothing is
    // restored. An empty list still exits with 0.
    if (command.list) {
        const auto backups = StoreBackups::List(storePath);
        if (backups.empty())
            std::cout << "no backups yet in " << StoreBackups::FolderFor(storePath).string() << '\n';
        for (const auto& b : backups) {
            std::cout << b.date << (b.beforeRestore() ? " " + b.time + " (before a restore)" : std::string()) << "  "
                      << b.bytes << " bytes  " << b.path.string() << '\n';
        }
        return 0;
    }
    // The store is held as a game holds it: a running game keeps the restore out.
    std::string err;
    auto store = PrefStore::Open(storePath, &err);
    if (!store) {
        std::cerr << program << ": cannot restore a backup now: " << err << '\n';
        return 1;
    }
    // A given clock start fixes the date and time handed to Restore, which makes a run repeatable.
    const Clock clock = options.clockStart ? Clock::Virtual(*options.clockStart, options.tzHours) : Clock();
    const auto now = static_cast<int64_t>(clock.NowLocal());
    std::string message;
    const bool done = StoreBackups::Restore(*store, StoreBackups::Resolve(storePath, command.restore),
                                            StoreBackups::DateOf(now), StoreBackups::TimeOf(now), &message);
    (done ? std::cout : std::cerr) << program << ": " << message << '\n';
    return done ? 0 : 1;
}

}  // namespace engine

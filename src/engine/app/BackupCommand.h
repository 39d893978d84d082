#pragma once
// The command line's backups: listed, or one restored into the store, without starting the game.
#include <string>

namespace engine {

struct Options;

struct BackupCommand {
    bool list = false;    // --list-backups
    std::string restore;  // --restore-backup FILE
    bool Wanted() const { return list || !restore.empty(); }
};

// The exit status: 0 done, 1 refused or failed (one line on standard error says why).
int RunBackupCommand(const Options& options, const BackupCommand& command);

}  // namespace engine

#pragma once
// The command line's account export and import: run on the store without starting the game.
#include <string>

namespace engine {
struct Options;
}

namespace game {

struct AccountCommand {
    std::string exportName;  // --export-account NAME FILE [--replace]
    std::string exportFile;
    std::string importFile;  // --import-account FILE [--as NAME] [--replace]
    std::string asName;
    bool replace = false;  // an account of the import's name, or the export's FILE, is overwritten
    bool Wanted() const { return !exportName.empty() || !importFile.empty(); }
};

// The exit status: 0 done, 1 refused or failed (one line on standard error says why).
int RunAccountCommand(const engine::Options& options, const AccountCommand& command);

}  // namespace game

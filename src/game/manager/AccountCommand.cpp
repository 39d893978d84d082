/*
 * Carries out one account export or import from the command line against a store it opens itself.
 * It checks the paths, opens the store, makes it the engine's main store with a clock and an
 * optional random seed, has carried-over records checked, and only then runs the transfer.
 * Refusals before the store is set return at once; later ones go into the status, so that the end
 * of the function is still reached.
 */
#include "game/manager/AccountCommand.h"

#include <filesystem>
#include <iostream>

#include "engine/core/Clock.h"
#include "engine/core/Options.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/PrefStore.h"
#include "game/data/AccountTransfer.h"
#include "game/data/SalvageCheck.h"

namespace game {

int RunAccountCommand(const engine::Options& options, const AccountCommand& command) {
    namespace fs = std::filesystem;
    const std::string program = options.productName.empty() ? "emberline" : options.productName;
    // Prints the reason and gives back 1, so it serves both as a return value and as a status.
    auto refuse = [&](const std::string& line) {
        std::cerr << program << ": " << line << '\n';
        return 1;
    };
    const fs::path storePath =
        options.storePath.empty() ? engine::PrefStore::DefaultPath(options.productName) : fs::path(options.storePath);
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    // An import checks levels and stars against the game's tables.
    if (!command.importFile.empty()) {
        if (options.resourceDir.empty() || !fs::is_directory(options.resourceDir, ec))
            return refuse("resource folder not found: '" + options.resourceDir +
                          "' (run from a build of the checkout, or pass --resources DIR)");
        engine::MainResources().SetRoots({fs::absolute(options.resourceDir)});
    }
    // An export reads: it must not leave an empty store behind where there was none.
    if (!command.exportName.empty() && !fs::exists(storePath, ec))
        return refuse("there is no preference store at " + storePath.string());
    std::string err;
    auto store = engine::PrefStore::Open(storePath, &err);
    if (!store) return refuse(err);
    // The engine gets a plain pointer while this function keeps ownership.
    engine::SetMainStore(store.get());
    engine::SetMainClock(engine::Clock());
    if (options.seed) engine::MainRandom().Seed(*options.seed);
    SalvageCheck::Run();  // an account carried over from a damaged store is checked before it is used

    int status = 0;
    if (!command.exportName.empty()) {
        const auto r = AccountTransfer::ExportToFile(command.exportName, command.exportFile, command.replace);
        if (r)
            std::cout << program << ": " << r.message << '\n';
        else
            status = refuse("cannot export: " + r.message +
                            (r.problem == AccountTransfer::Problem::FileExists ? " (--replace overwrites it)" : ""));
    } else {
        AccountTransfer::Parsed parsed;
        auto r = AccountTransfer::CheckFile(command.importFile, parsed);
        // The import runs only on a file that passed the check, and its result then replaces the
        // check's.
        if (r) r = AccountTransfer::Import(parsed, command.asName, command.replace);
        if (r)
            std::cout << program << ": " << r.message << '\n';
        else
            status = refuse("cannot import " + command.importFile + ": " + r.message + "; nothing was changed");
    }
    // Must come before the return destroys the store, or the engine would keep a dangling pointer.
    engine::SetMainStore(nullptr);
    return status;
}

}  // namespace game

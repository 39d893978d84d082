// Composition root: parse the command line, build the engine, start the game.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/BackupCommand.h"
#include "engine/core/Log.h"
#include "engine/core/StartMarks.h"
#include "game/manager/AccountCommand.h"
#include "game/manager/EmberlineGame.h"

namespace {

// The resources: beside the program (a build folder), then under its install prefix
// (bin/../share/emberline), then those of the checkout it was built from.
std::string DefaultResourceDir(const char* argv0) {
    namespace fs = std::filesystem;
    // A variable that is set and not empty wins outright, and its value is returned without
    // checking that the folder exists. An empty one counts as unset.
    if (const char* env = std::getenv("EMBERLINE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running binary even when it was started through PATH and
    // argv[0] is a bare word. If it can't be read, argv[0] is resolved instead; that call rewrites
    // ec, so the test below speaks of whichever attempt came last.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::path(argv0), ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return beside.string();
        // Normalising folds the ".." away as text: a program in /usr/bin with "../share/emberline"
        // gives /usr/share/emberline.
        fs::path installed = (exe.parent_path() / EMBERLINE_DATA_FROM_BIN).lexically_normal();
        // Asks for Configs inside, so a data folder that exists without it does not match.
        if (fs::is_directory(installed / "Configs", ec)) return installed.string();
    }
    // The last resort is fixed at compile time and returned unchecked.
    return EMBERLINE_RESOURCE_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartMark("main");
    engine::log::SetProgramName("emberline");
    engine::Options o;
    o.productName = "emberline";
    o.windowTitle = "Emberline";
    o.resourceSubRoots = {"Armatures"};
    o.version = EMBERLINE_VERSION;
    o.packageId = EMBERLINE_PACKAGE_ID;
    // Set before parsing because --resources writes to the same field: when given, it overrides
    // both the environment variable and the search.
    o.resourceDir = DefaultResourceDir(argv[0]);

    CLI::App cli{"Emberline - an idle role-playing game", "emberline"};
    cli.set_version_flag("--version", std::string("emberline ") + EMBERLINE_VERSION);
    // Kept as text so that their form can be checked after the parse, with an error that shows
    // what is expected.
    std::string window, seed, clockStart;
    cli.add_flag("--headless", o.headless, "Run without a window: null renderer, no sound");
    cli.add_option("--script", o.script, "Play an automation script (FILE, or - for standard input) on a virtual clock");
    cli.add_option("--store", o.storePath, "Preference store file (default: $XDG_DATA_HOME/emberline/prefs.sqlite)");
    cli.add_option("--window", window, "Window size in pixels, WxH (default 540x960, or the size the window had last time)");
    cli.add_flag("--gles", o.gles, "Draw through an OpenGL ES 3.0 context, as phones do");
    cli.add_option("--seed", seed, "Seed of the random numbers");
    cli.add_option("--clock", clockStart, "Start of the virtual clock, seconds since 1970 UTC (default: now)");
    cli.add_option("--tz", o.tzHours, "Offset of the virtual local time from UTC, in hours (default 0)");
    cli.add_flag("--measure-start", o.measureStart,
                 "Print the wall clock (ns since 1970) when the first frame reaches the screen, then quit");
    cli.add_flag("--dev", o.dev, "Development keys (F2 deletes the whole preference store) and debug lines in the log");
    cli.add_option("--visit-log-host", o.visitLogHost, "Host that receives the visit log (overrides Setting/visit_log)");
    cli.add_option("--resources", o.resourceDir, "Folder of the game's resources");
    cli.add_option("--purchase-init", o.purchaseInit,
                   "How the sandbox store answers initialisation: ok, unavailable, noproducts or unregistered")
        ->check(CLI::IsMember({"ok", "unavailable", "noproducts", "unregistered"}));
    // The options store into these objects by reference, so they must stay alive until parse() has
    // run.
    game::AccountCommand account;
    std::vector<std::string> exportArgs;
    auto* exportOpt = cli.add_option("--export-account", exportArgs,
                                     "Write the account NAME to FILE as one JSON document, then exit")
                          ->expected(2)
                          ->type_name("NAME FILE");
    auto* importOpt = cli.add_option("--import-account", account.importFile,
                                     "Add the account exported in FILE to the store, then exit")
                          ->type_name("FILE")
                          ->excludes(exportOpt);
    cli.add_option("--as", account.asName, "With --import-account: the name the account gets")
        ->type_name("NAME")
        ->needs(importOpt);
    // Goes with either export or import. needs() on both options would demand both at once, so the
    // rule is checked after the parse instead.
    auto* replaceOpt = cli.add_flag("--replace", account.replace,
                                    "With --import-account: overwrite an account of the same name; with "
                                    "--export-account: overwrite FILE if it exists");
    engine::BackupCommand backups;
    auto* listBackupsOpt = cli.add_flag("--list-backups", backups.list,
                                        "Print the store's backups (date, size, path), then exit");
    cli.add_option("--restore-backup", backups.restore,
                   "Put the backup FILE (a path, or a name --list-backups shows) in place of the store, "
                   "keeping the store as it was as a backup, then exit")
        ->type_name("FILE")
        ->excludes(listBackupsOpt);
    // ValidationError is a ParseError, so the checks after parse() end in the same catch as
    // CLI11's own errors. The patterns also limit the number of digits, which keeps the std::sto*
    // calls from throwing out_of_range, an exception this catch would not take.
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            std::smatch m;
            // The match must cover the whole text: "540x960" gives 540 and 960, while "540x960px"
            // is refused.
            if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
                throw CLI::ValidationError("--window", "expects WxH, for example 540x960");
            o.windowW = std::stoi(m[1]);
            o.windowH = std::stoi(m[2]);
            o.windowSizeGiven = true;
        }
        if (!seed.empty()) {
            // Nineteen digits at most, since even 9999999999999999999 fits in 64 unsigned bits and
            // a twenty-digit number may not.
            if (!std::regex_match(seed, std::regex(R"(\d{1,19})")))
                throw CLI::ValidationError("--seed", "expects a whole number");
            o.seed = std::stoull(seed);
        }
        if (!clockStart.empty()) {
            if (!std::regex_match(clockStart, std::regex(R"(\d{1,12})")))
                throw CLI::ValidationError("--clock", "expects seconds since 1970 UTC");
            o.clockStart = std::stoll(clockStart);
        }
        // The list is empty when the option was not given. The copy has to come before the
        // Wanted() calls below, so that they see the export.
        if (exportArgs.size() == 2) {
            account.exportName = exportArgs[0];
            account.exportFile = exportArgs[1];
        }
        if (account.replace && !account.Wanted())
            throw CLI::ValidationError(replaceOpt->get_name(), "needs --import-account or --export-account");
        if (account.Wanted() && !o.script.empty())
            throw CLI::ValidationError("--script", "cannot be combined with an account export or import");
        if (backups.Wanted() && (account.Wanted() || !o.script.empty()))
            throw CLI::ValidationError(backups.list ? "--list-backups" : "--restore-backup",
                                       "cannot be combined with a script or an account export or import");
        if (o.tzHours < -14 || o.tzHours > 14) throw CLI::ValidationError("--tz", "expects hours between -14 and 14");
    } catch (const CLI::ParseError& e) {
        // CLI11 prints help and version itself; a usage error exits with status 2.
        int code = cli.exit(e);
        // CLI11 has a code of its own for each kind of error, 105 for a ValidationError for
        // example; they are all folded into 2, which stays distinct from the 1 of a failed Init.
        return code == 0 ? 0 : 2;
    }

    // The one-shot commands return here, before a game or an app is constructed.
    if (account.Wanted()) return game::RunAccountCommand(o, account);
    if (backups.Wanted()) return engine::RunBackupCommand(o, backups);

    // Declared before app and so destroyed after it, because Init hands app this object's address.
    game::EmberlineGame game;
    engine::App app;
    if (!app.Init(o, &game)) return 1;
    return app.Run(game);
}

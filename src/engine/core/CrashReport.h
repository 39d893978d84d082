#pragma once
// Crash reports. On a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE) the handler writes
// "crash-<UTC time>-<process>.txt" into the report folder: the signal, a backtrace and the last
// lines of the log; then it gives the signal back its default action and raises it again, so
// that the process dies of the same signal as without it.
//
// A handler may only make async-signal-safe calls, so everything is ready before a crash: the
// folder open, the product's first line written out, the alternate stack for an overflowed one
// (main thread), backtrace() run once (its first call loads the unwinder). In the handler:
// clock_gettime, openat, write, backtrace_symbols_fd, close, sigaction, raise. The names of the
// game's functions come from the program's dynamic symbols (it links with -rdynamic).
//
// Under AddressSanitizer the sanitizer's own report is in charge and Install does nothing.
#include <filesystem>
#include <string_view>

namespace engine {

class CrashReport {
public:
    // The folder of the reports: the log's, $XDG_STATE_HOME/<product>.
    // False (and one line) when the folder cannot be had; the game then runs without.
    static bool Install(const std::filesystem::path& folder, std::string_view product, std::string_view version);

    // Reports in `folder` that no start has told of yet: the newest is told in one line on
    // standard error and in the log, and each is remembered (in "crash-reports-seen") so that
    // it is told once. The oldest reports past the last ten are removed.
    static void TellUnseen(const std::filesystem::path& folder);

    // Whether Install set the handlers (not under AddressSanitizer).
    static bool Installed();
};

}  // namespace engine

/*
 * Tests crash reports from both ends: how they are written when the program dies, and how a later
 * start mentions them. The first test forks a child for each kind of fault, because the crash has
 * to really kill a process, and the parent judges it by its wait status and the report file. The
 * second test makes up report files and reads back what TellUnseen writes to the log.
 */
#include "engine/core/CrashReport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::CrashReport;

// Volatile, so the compiler can't assume that the recursion below never ends and reshape it.
volatile bool g_deeper = true;

// Deep enough to overflow any stack; each frame keeps its buffer alive past the call.
__attribute__((noinline)) int Overflow(int depth) {
    if (!g_deeper) return depth;
    // At least 1 KiB per call, so an 8 MiB stack is used up in at most 8192 calls. The addition
    // after the recursive call keeps it from becoming a loop.
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return Overflow(depth + 1) + frame[0];
}

struct Fault {
    const char* name;
    int signal;
    std::function<void()> crash;
};

// Each fault in a child of its own: the child installs the handlers and crashes; the parent
// sees how it died and reads the report it left.
TEST(CrashReport, EachFatalSignalLeavesAReportAndStillKills) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("emberline-crash-" + std::to_string(::getpid()));
    const Fault faults[] = {
        {"a write through a null pointer", SIGSEGV,
         [] {
             volatile int* nowhere = nullptr;
             *nowhere = 1;
         }},
        {"a stack overflow", SIGSEGV, [] { std::exit(Overflow(0)); }},
        {"abort", SIGABRT, [] { std::abort(); }},
        {"a bus error", SIGBUS, [] { std::raise(SIGBUS); }},
        {"an illegal instruction", SIGILL, [] { __builtin_trap(); }},
        {"a floating-point exception", SIGFPE, [] { std::raise(SIGFPE); }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // Cleared for every fault so that exactly one report can be counted afterwards. The
        // child's Install therefore starts without the folder.
        fs::remove_all(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(2);  // the child's lines, and the handler's, stay off the test's output
            // Logged before the crash, and looked for in the report by the parent: a report has to
            // carry the latest log lines.
            engine::log::Write(engine::log::Level::Error, std::string("the last words before ") + f.name);
            // The child leaves through _exit so that it runs none of the exit handlers it
            // inherited from the test program. Codes 3, 4 and 5 tell a failed install, an inactive
            // one and a fault that did not kill.
            if (!CrashReport::Install(folder, "emberline", "0.1.0")) ::_exit(3);
            if (!CrashReport::Installed()) ::_exit(4);  // a sanitizer build reports for itself
            f.crash();
            ::_exit(5);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 4) GTEST_SKIP() << "AddressSanitizer reports crashes here";
        // Having written the report, the handler must still let the process die by the signal; a
        // normal exit would hide the crash from whoever started the program.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), f.signal);
        std::string report;
        int reports = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            // Only names that begin with "crash-" count; rfind with position 0 tests just the
            // start.
            if (e.path().filename().string().rfind("crash-", 0) != 0) continue;
            ++reports;
            std::ifstream in(e.path());
            report.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_EQ(reports, 1);
        EXPECT_NE(report.find("emberline 0.1.0 ended by signal " + std::to_string(f.signal)), std::string::npos)
            << report;
        EXPECT_NE(report.find("backtrace"), std::string::npos) << report;
        EXPECT_NE(report.find("test_engine_core("), std::string::npos) << "no frame of the program: " << report;
        EXPECT_NE(report.find(std::string("the last words before ") + f.name), std::string::npos) << report;
    }
    fs::remove_all(folder);
}

TEST(CrashReport, TheNextStartTellsOfEachReportOnce) {
    const fs::path folder = fs::temp_directory_path() / ("emberline-told-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "crash-20270101-101010Z-7.txt") << "old";
    std::ofstream(folder / "crash-20270102-101010Z-8.txt") << "new";
    std::ofstream(folder / "emberline.log") << "not a report";
    const fs::path log = folder / "told.log";
    engine::log::SetFile(log);
    // The first call tells of the two reports present, the second has nothing new to say, and the
    // third, after another file appears, tells of that one only.
    CrashReport::TellUnseen(folder);
    CrashReport::TellUnseen(folder);
    std::ofstream(folder / "crash-20270103-101010Z-9.txt") << "newer";
    CrashReport::TellUnseen(folder);
    // Takes the log off the file before it is read back and the folder removed.
    engine::log::SetFile({});
    std::ifstream in(log);
    const std::string said(std::istreambuf_iterator<char>(in), {});
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
        return n;
    };
    // Three reports but two messages: the first names only the newest file and counts the older
    // one as "1 earlier", so the name from 20270101 never appears.
    EXPECT_EQ(count("the game crashed"), 2u) << said;
    EXPECT_EQ(count("crash-20270102-101010Z-8.txt (and 1 earlier"), 1u) << said;
    EXPECT_EQ(count("crash-20270103-101010Z-9.txt"), 1u) << said;
    EXPECT_EQ(count("crash-20270101"), 0u) << said;
    fs::remove_all(folder);
}

}  // namespace

/*
 * Writes a report when the process dies of a fatal signal, and lets a later call tell of it.
 * Install prepares what the handler needs beforehand: an open folder descriptor, fixed text
 * buffers and a separate stack, because allocating inside a handler could hang or fault again. The
 * handler names and fills a file through small fixed-buffer writers, then raises the signal again
 * with its default action. TellUnseen is ordinary code: it compares the reports in the folder with
 * a list of those already told of, warns about new ones and trims old ones.
 */
#include "engine/core/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define EMBERLINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERLINE_ASAN 1
#endif
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};
constexpr const char* kSeenFile = "crash-reports-seen";
constexpr size_t kKeepReports = 10;

// All the handler reads, made at Install.
int g_folderFd = -1;
char g_folder[1024];  // the folder's path, for the line on standard error
char g_title[256];    // "<product> <version>"
std::unique_ptr<char[]> g_altStack;
std::atomic<int> g_handling{0};
bool g_installed = false;

// A tiny writer onto a descriptor: no allocation, no locale, no stdio.
struct Out {
    int fd;
    void Put(const char* s, size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(fd, s, n);
            if (w <= 0) return;
            s += w;
            n -= static_cast<size_t>(w);
        }
    }
    void Put(const char* s) { Put(s, std::strlen(s)); }  // strlen is async-signal-safe
    // Digits come out lowest first and are turned round at the end, with zeros padding up to
    // width; the do loop lets 0 print as "0". 24 places are enough for the 20 decimal digits of a
    // 64-bit number. In base 16, 255 gives "ff".
    void Num(unsigned long long v, int width = 0, int base = 10) {
        char buf[24];
        int n = 0;
        do {
            const unsigned d = static_cast<unsigned>(v % static_cast<unsigned>(base));
            buf[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
            v /= static_cast<unsigned>(base);
        } while (v > 0 && n < 24);
        while (n < width && n < 24) buf[n++] = '0';
        char out[24];
        for (int i = 0; i < n; ++i) out[i] = buf[n - 1 - i];
        Put(out, static_cast<size_t>(n));
    }
};

// Into a fixed buffer, for the report's file name.
struct Name {
    char text[96];
    size_t n = 0;
    void Put(const char* s) {
        while (*s && n + 1 < sizeof text) text[n++] = *s++;
        text[n] = '\0';
    }
    // Num(7, 2) stores '7', then the padding '0', and copies them backwards as "07".
    void Num(unsigned long long v, int width) {
        char buf[24];
        int k = 0;
        do {
            buf[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && k < 24);
        while (k < width && k < 24) buf[k++] = '0';
        while (k > 0 && n + 1 < sizeof text) text[n++] = buf[--k];
        text[n] = '\0';
    }
};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (segmentation fault)";
        case SIGABRT: return "SIGABRT (abort)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGFPE: return "SIGFPE (floating-point exception)";
        default: return "a fatal signal";
    }
}

// The civil date of a day count since 1970 (H. Hinnant's days_from_civil, inverted): plain
// arithmetic, where gmtime_r is not safe in a handler.
void CivilFromDays(long long z, long long* y, unsigned* m, unsigned* d) {
    // Counts from 1 March of year 0, so that a leap day falls at the end of its year. Day 0 of
    // 1970 becomes z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives day 1,
    // month 1 and year 369 + 1600 + 1 = 1970.
    z += 719468;
    // Division cuts towards zero, so a negative z is shifted first to round down; 400 years have
    // 146097 days.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March, or from August, hold 153 days, which turns the day into a month from
    // 0 (March) to 11 (February). January and February then belong to the next civil year.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

void Die(int sig) {
    // The default action is put back first, or the raised signal would come to OnFatalSignal
    // again.
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);  // delivered as the handler returns: the process ends of this signal
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // A second fault while reporting (in this thread or another) ends at once.
    if (g_handling.exchange(1) != 0) {
        Die(sig);
        return;
    }
    const int savedErrno = errno;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long secs = now.tv_sec;
    long long year = 0;
    unsigned month = 0, day = 0;
    // Rounds down before 1970 too: second -1 gives day -1 and, below, 86399 seconds into it.
    CivilFromDays(secs >= 0 ? secs / 86400 : (secs - 86399) / 86400, &year, &month, &day);
    const long long inDay = ((secs % 86400) + 86400) % 86400;
    // Second 0 in process 42 gives "crash-19700101-000000Z-42.txt". The fixed widths make names
    // sort by time, which TellUnseen relies on.
    Name name;
    name.Put("crash-");
    name.Num(static_cast<unsigned long long>(year), 4);
    name.Num(month, 2);
    name.Num(day, 2);
    name.Put("-");
    name.Num(static_cast<unsigned long long>(inDay / 3600), 2);
    name.Num(static_cast<unsigned long long>(inDay / 60 % 60), 2);
    name.Num(static_cast<unsigned long long>(inDay % 60), 2);
    name.Put("Z-");
    name.Num(static_cast<unsigned long long>(::getpid()), 1);
    name.Put(".txt");

    // O_EXCL refuses a name that exists instead of overwriting it, and 0600 keeps the report to
    // its owner.
    const int fd = ::openat(g_folderFd, name.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        Out out{fd};
        out.Put(g_title);
        out.Put(" ended by signal ");
        out.Num(static_cast<unsigned>(sig));
        out.Put(", ");
        out.Put(SignalName(sig));
        // On Linux a code of 0 or below means a process sent the signal, as abort() does to
        // itself, and si_pid names it; for a fault the code is positive and si_addr holds the
        // address.
        if (info && info->si_code <= 0) {
            out.Put(", sent by process ");
            out.Num(static_cast<unsigned long long>(info->si_pid));
        } else if (info) {
            out.Put(", at address 0x");
            out.Num(reinterpret_cast<unsigned long long>(info->si_addr), 1, 16);
        }
        out.Put("\ntime: ");
        out.Num(static_cast<unsigned long long>(secs));
        out.Put(" seconds since 1970 UTC\n\nbacktrace (the handler first):\n");
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        out.Put("\nthe last lines of the log:\n");
        if (log::WriteRecentLines(fd) == 0) out.Put("(none)\n");
        ::fsync(fd);
        ::close(fd);
        Out err{2};
        err.Put(g_title);
        err.Put(": crashed, ");
        err.Put(SignalName(sig));
        err.Put("; the report is ");
        err.Put(g_folder);
        err.Put("/");
        err.Put(name.text);
        err.Put("\n");
    }
    errno = savedErrno;
    Die(sig);
}

}  // namespace

bool CrashReport::Installed() { return g_installed; }

bool CrashReport::Install(const fs::path& folder, std::string_view product, std::string_view version) {
    // AddressSanitizer's own handlers report a crash with more than ours can.
#ifdef EMBERLINE_ASAN
    constexpr bool kOurs = false;
#else
    constexpr bool kOurs = true;
#endif
    // Under AddressSanitizer this reports success with nothing installed, so Installed() stays
    // false.
    if (!kOurs) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        log::Warn("cannot open the folder " + folder.string() + " for crash reports; a crash will leave none");
        return false;
    }
    // A repeated Install moves the reports to the new folder; the alternate stack is kept from the
    // first call.
    if (g_folderFd >= 0) ::close(g_folderFd);
    g_folderFd = fd;
    std::snprintf(g_folder, sizeof g_folder, "%s", folder.c_str());
    // A string_view need not end in a null, so its length is passed as the precision; text too
    // long for the buffer is cut.
    std::snprintf(g_title, sizeof g_title, "%.*s %.*s", static_cast<int>(product.size()), product.data(),
                  static_cast<int>(version.size()), version.data());
    // The first call loads the unwinder (a dlopen, not safe in a handler).
    void* warm[4];
    ::backtrace(warm, 4);
    // An overflowed stack has no room for the handler: it runs on a stack of its own.
    if (!g_altStack) {
        const size_t size = std::max<size_t>(64 * 1024, static_cast<size_t>(SIGSTKSZ) * 4);
        g_altStack = std::make_unique<char[]>(size);
        stack_t ss{};
        ss.ss_sp = g_altStack.get();
        ss.ss_size = size;
        ::sigaltstack(&ss, nullptr);
    }
    struct sigaction sa{};
    sa.sa_sigaction = OnFatalSignal;
    // SA_ONSTACK makes the handler use the stack set above; SA_SIGINFO makes the system pass it
    // info.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    g_installed = true;
    return true;
}

void CrashReport::TellUnseen(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> reports;
    // Taking an error code, a missing folder leaves reports empty instead of throwing; the loop
    // looks at 4096 entries at most.
    fs::directory_iterator it(folder, ec), end;
    for (int n = 0; !ec && it != end && n < 4096; it.increment(ec), ++n) {
        const std::string name = it->path().filename().string();
        // More than 10 characters means something stands between the 6 of "crash-" and the 4 of
        // ".txt", and keeps substr in range.
        if (name.rfind("crash-", 0) == 0 && name.size() > 10 && name.substr(name.size() - 4) == ".txt")
            reports.push_back(name);
    }
    if (reports.empty()) return;
    // Oldest first, so unseen.back() is the newest and the trimming below takes from the front.
    std::sort(reports.begin(), reports.end());
    const fs::path seenFile = folder / kSeenFile;
    std::set<std::string> seen;
    if (auto text = ReadLimitedFile(seenFile, 64 * 1024, seenFile.string())) {
        size_t start = 0;
        while (start < text->size()) {
            size_t stop = text->find('\n', start);
            if (stop == std::string::npos) stop = text->size();
            seen.insert(text->substr(start, stop - start));
            start = stop + 1;
        }
    }
    std::vector<std::string> unseen;
    for (const auto& r : reports)
        if (!seen.count(r)) unseen.push_back(r);
    if (!unseen.empty()) {
        std::string line = "the game crashed; its report is " + (folder / unseen.back()).string();
        if (unseen.size() > 1)
            line += " (and " + std::to_string(unseen.size() - 1) + " earlier reports not told of before beside it)";
        log::Warn(line);
    }
    // Only the last few are kept; the list of those told of names only those.
    while (reports.size() > kKeepReports) {
        fs::remove(folder / reports.front(), ec);
        reports.erase(reports.begin());
    }
    // With nothing unseen, the list names each report, so equal sizes mean equal sets and no
    // rewrite is needed. A longer list still names files that are gone.
    if (unseen.empty() && seen.size() == reports.size()) return;
    std::ofstream out(seenFile, std::ios::trunc);
    for (const auto& r : reports) out << r << '\n';
}

}  // namespace engine

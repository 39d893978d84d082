/*
 * Sends log lines to up to three places: standard error, an appended file that rotates by size,
 * and a ring in memory that a signal handler can dump. Write takes lines one at a time under a
 * mutex, checks them against separate minimum levels for standard error and the file, and then
 * decides whether the ring keeps them. SetFile chooses or closes the file; while none is open,
 * nothing is appended. WriteRecentLines takes no lock and relies on the ring's counter alone.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

namespace engine::log {
namespace fs = std::filesystem;
namespace {
Level g_minimum = Level::Info;
std::string& ProgramName() {
    static std::string name;
    return name;
}

// The file is open exactly while the stream is not null. The size is tracked here, so Append needs
// no file query for each line.
struct LogFile {
    fs::path path;
    std::FILE* file = nullptr;
    Level minimum = Level::Warn;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t size = 0;

    void Close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    // Opens for appending, so lines of earlier runs stay and their bytes count towards the limit.
    // A size that cannot be read counts as 0.
    bool Reopen() {
        Close();
        file = std::fopen(path.c_str(), "a");
        if (!file) return false;
        std::error_code ec;
        size = fs::file_size(path, ec);
        if (ec) size = 0;
        return true;
    }
    ~LogFile() { Close(); }
};

LogFile& TheFile() {
    static LogFile f;
    return f;
}

const char* Tag(Level l) {
    switch (l) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

// A ring of the last lines, fixed in size so that a crash's handler reads it without a lock
// or an allocation; a line longer than a slot is cut.
constexpr size_t kRecentLines = 40, kRecentWidth = 240;
char g_recent[kRecentLines][kRecentWidth];
// Counts the lines remembered so far, not slots: with 45 remembered, the next goes to slot 45 % 40
// = 5.
std::atomic<size_t> g_recentNext{0};

void Remember(Level level, std::string_view message) {
    const size_t slot = g_recentNext.load(std::memory_order_relaxed) % kRecentLines;
    char stamp[16] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "%H:%M:%SZ", &tm);
    // snprintf returns the length the whole line would have had, so 239 or more means that the
    // slot is full.
    const int n = std::snprintf(g_recent[slot], kRecentWidth, "%s %s: %.*s\n", stamp, Tag(level),
                                static_cast<int>(std::min(message.size(), kRecentWidth)), message.data());
    // A line cut short still ends in a newline.
    if (n >= static_cast<int>(kRecentWidth) - 1) g_recent[slot][kRecentWidth - 2] = '\n';
    // Raised only after the slot is filled; the release pairs with the acquire in
    // WriteRecentLines, so a counted line has its text. Write's mutex keeps this to one writer.
    g_recentNext.fetch_add(1, std::memory_order_release);
}

void Append(LogFile& f, Level level, std::string_view message) {
    if (!f.file || level < f.minimum) return;
    // Checked before the write, so the line that crosses the limit stays in this file and the next
    // one rotates.
    if (f.size >= f.maxBytes) {
        // Rotate: one older file is kept, so the log never grows past two files.
        f.Close();
        std::error_code ec;
        fs::rename(f.path, fs::path(f.path.string() + ".1"), ec);
        if (!f.Reopen()) return;
    }
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    const int n = std::fprintf(f.file, "%s %s: %.*s\n", stamp, Tag(level), static_cast<int>(message.size()),
                               message.data());
    std::fflush(f.file);  // a crash right after still leaves the line
    if (n > 0) f.size += static_cast<std::uintmax_t>(n);
}
}  // namespace

void SetProgramName(std::string_view name) { ProgramName() = name; }

void SetMinimum(Level level) { g_minimum = level; }
Level Minimum() { return g_minimum; }

void Write(Level level, std::string_view message) {
    // The start-up's worker may say something while the main thread does.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (level >= g_minimum) {
        const std::string& name = ProgramName();
        std::fprintf(stderr, "%s%s%s: %.*s\n", name.c_str(), name.empty() ? "" : ": ", Tag(level),
                     static_cast<int>(message.size()), message.data());
    }
    Append(TheFile(), level, message);
    // Must follow Append: a rotation that fails to reopen leaves the stream null, and the line
    // then counts only if it met the standard error minimum.
    if (level >= g_minimum || (TheFile().file && level >= TheFile().minimum)) Remember(level, message);
}

int WriteRecentLines(int fd) {
    // With 45 lines remembered, count is 40 and i runs from 5 to 44: slots 5 to 39, then 0 to 4.
    const size_t next = g_recentNext.load(std::memory_order_acquire);
    const size_t count = next < kRecentLines ? next : kRecentLines;
    for (size_t i = next - count; i < next; ++i) {
        const char* line = g_recent[i % kRecentLines];
        size_t n = 0;
        while (n < kRecentWidth && line[n]) ++n;
        // write may take only part of a line, so the rest is sent again. On failure the result
        // counts the lines finished before this one.
        while (n > 0) {
            const ssize_t w = ::write(fd, line, n);
            if (w <= 0) return static_cast<int>(i - (next - count));
            line += w;
            n -= static_cast<size_t>(w);
        }
    }
    return static_cast<int>(count);
}

bool SetFile(const fs::path& path, Level minimum, std::uintmax_t maxBytes) {
    LogFile& f = TheFile();
    f.Close();
    f.path = path;
    f.minimum = minimum;
    f.maxBytes = maxBytes;
    if (path.empty()) return true;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!f.Reopen()) {
        const std::string where = path.string();
        // Cleared before the warning, so File() gives an empty path; the stream is null too, so
        // Append skips this line.
        f.path.clear();
        Write(Level::Warn, "cannot write the log file " + where + "; the log goes to standard error only");
        return false;
    }
    return true;
}

const fs::path& File() { return TheFile().path; }

fs::path DefaultFile() {
    // Per the XDG rules a relative XDG_STATE_HOME is ignored.
    const char* xdg = std::getenv("XDG_STATE_HOME");
    fs::path base;
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // With HOME unset or empty the path is relative to the working directory.
        base = fs::path(home && *home ? home : ".") / ".local" / "state";
    }
    return base / "emberline" / "emberline.log";
}

}  // namespace engine::log

#pragma once
// Engine log: broken installs, refused paths and repaired saves are reported here, once, with
// the path and the fix. Lines at or above the minimum go to standard error; warnings and errors
// (and, with --dev, debug lines too) also go to the log file once the application names one.
// The game's LogUtils writes here unless a tool or test takes its lines.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);
// The name that starts every line ("emberline: warning: ..."); none before it is set.
void SetProgramName(std::string_view name);
void SetMinimum(Level level);
Level Minimum();

// The log file: lines at or above `minimum` are appended with their time. When the file passes
// `maxBytes` it becomes "<name>.1" (replacing the older one) and a new file starts, so the two
// never hold more than twice that. An empty path closes it. False when it cannot be opened
// (then the log stays on standard error only, which says so once).
bool SetFile(const std::filesystem::path& path, Level minimum = Level::Warn, std::uintmax_t maxBytes = 192 * 1024);
const std::filesystem::path& File();

// $XDG_STATE_HOME/emberline/emberline.log, else ~/.local/state/emberline/emberline.log.
std::filesystem::path DefaultFile();

// The last lines said (those that reached standard error or the file), kept in memory for a
// crash report: written to `fd` oldest first with write(2) alone, so that a signal handler
// may call it. A line being said at that moment may come out torn. Gives how many lines.
int WriteRecentLines(int fd);

inline void Debug(std::string_view m) { Write(Level::Debug, m); }
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warn(std::string_view m) { Write(Level::Warn, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }

}  // namespace engine::log

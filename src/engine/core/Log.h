#pragma once
// Engine log on standard error: broken installs and refused paths are reported here, once,
// with the path and the fix. The game's own debug lines go through its silent LogUtils.
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void Write(Level level, std::string_view message);
// The name that starts every line ("emberline: warning: ..."); none before it is set.
void SetProgramName(std::string_view name);
void SetMinimum(Level level);
Level Minimum();

inline void Debug(std::string_view m) { Write(Level::Debug, m); }
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warn(std::string_view m) { Write(Level::Warn, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }

}  // namespace engine::log

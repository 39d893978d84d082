#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine::log {
namespace {
Level g_minimum = Level::Info;
std::string& ProgramName() {
    static std::string name;
    return name;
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
}  // namespace

void SetProgramName(std::string_view name) { ProgramName() = name; }

void SetMinimum(Level level) { g_minimum = level; }
Level Minimum() { return g_minimum; }

void Write(Level level, std::string_view message) {
    if (level < g_minimum) return;
    const std::string& name = ProgramName();
    std::fprintf(stderr, "%s%s%s: %.*s\n", name.c_str(), name.empty() ? "" : ": ", Tag(level),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace engine::log

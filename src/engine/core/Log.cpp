#include "engine/core/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
Level g_minimum = Level::Info;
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

void SetMinimum(Level level) { g_minimum = level; }
Level Minimum() { return g_minimum; }

void Write(Level level, std::string_view message) {
    if (level < g_minimum) return;
    std::fprintf(stderr, "emberline: %s: %.*s\n", Tag(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace engine::log

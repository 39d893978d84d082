/*
 * Keeps named wall-clock times in one process-wide list behind a mutex, and hands out copies of
 * it.
 */
#include "engine/core/StartMarks.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::pair<std::string, int64_t>> g_marks;
}  // namespace

void StartMark(const char* name) {
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(g_mutex);
    // The first 64 marks are kept and later ones are ignored, which bounds the list.
    if (g_marks.size() < 64) g_marks.emplace_back(name, ns);
}

std::vector<std::pair<std::string, int64_t>> StartMarks() {
    std::lock_guard lock(g_mutex);
    return g_marks;
}
}  // namespace engine

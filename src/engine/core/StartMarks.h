#pragma once
// Moments of the start-up, for --measure-start: where the time to the first frame goes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
void StartMark(const char* name);  // the wall clock now, under a name; cheap, kept until asked
std::vector<std::pair<std::string, int64_t>> StartMarks();  // name, ns since 1970, in order
}  // namespace engine

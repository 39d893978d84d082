#pragma once
// The system's preferred locales, most preferred first, as "language" or "language_COUNTRY"
// (SDL's list where it has one, else LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" say nothing).
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLocales();

}  // namespace engine

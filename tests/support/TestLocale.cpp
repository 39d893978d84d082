// Every test program starts with no system language: the game follows the machine's locale
// when no language is stored, and a developer's German desktop must not change a test.
#include <cstdlib>
#include <initializer_list>

namespace {
const bool kNeutralLocale = [] {
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
    return true;
}();
}  // namespace

#pragma once
// For the tests that draw through a real GL context (SDL's offscreen video driver, EGL on
// Mesa). They run under ctest's "gl" resource lock, so a loaded machine cannot starve them of
// a context; where none can be made they skip, unless EMBERLINE_REQUIRE_GL=1 (the release pass
// of scripts/test) says this run must have one: then they fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {
inline bool GlRequired() {
    const char* v = std::getenv("EMBERLINE_REQUIRE_GL");
    return v && std::string(v) == "1";
}
}  // namespace testsupport

// Ends the test: a failure where a GL context is required, a skip elsewhere.
#define EMBER_NO_GL(why)                                                                   \
    do {                                                                                   \
        if (::testsupport::GlRequired())                                                   \
            FAIL() << "no GL context here, and EMBERLINE_REQUIRE_GL=1 needs one: " << (why); \
        else                                                                               \
            GTEST_SKIP() << "no GL context here: " << (why);                               \
    } while (0)

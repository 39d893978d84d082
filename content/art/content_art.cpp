// Paints and composes the shipped art into a resource folder:
//   content_art [--only heroes|effects|icons|backdrops|music|sounds|appicon] <resources>
#include <cstdio>
#include <cstring>
#include <string>

#include "Art.h"

// Parses the command line, reads the heroes once, then runs the art makers in a fixed order, or
// just the one named by --only. The heroes and icons steps share that hero list. Exits with 2 for
// bad usage, 1 if a step failed and 0 otherwise.
int main(int argc, char** argv) {
    std::string only, res;
    for (int i = 1; i < argc; ++i) {
        // As the last argument, --only has no value and falls through to the usage message.
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: content_art [--only heroes|effects|icons|backdrops|music|sounds|appicon] <resources>\n");
            return 2;
        } else {
            res = argv[i];
        }
    }
    if (res.empty()) {
        std::fprintf(stderr, "usage: content_art [--only heroes|effects|icons|backdrops|music|sounds|appicon] <resources>\n");
        return 2;
    }
    auto heroes = art::ReadHeroes(res);
    bool ok = true;
    auto want = [&](const char* what) { return only.empty() || only == what; };
    // The call stands before `&& ok` so that it runs even after an earlier failure.
    if (want("heroes")) ok = art::MakeHeroes(res, heroes) && ok;
    if (want("effects")) ok = art::MakeEffects(res) && ok;
    if (want("icons")) ok = art::MakeIcons(res, heroes) && ok;
    if (want("backdrops")) ok = art::MakeBackdrops(res) && ok;
    if (want("music")) ok = art::MakeMusic(res) && ok;
    if (want("sounds")) ok = art::MakeSounds(res) && ok;
    if (want("appicon")) ok = art::MakeAppIcon(res) && ok;
    return ok ? 0 : 1;
}

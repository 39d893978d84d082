/*
 * Gathers locale tags from SDL and turns to the environment only when SDL gave nothing usable. The
 * environment yields at most one tag. The result can be empty, so callers need their own default.
 */
#include "engine/core/Locale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {
// "de_DE.UTF-8@euro" -> "de_DE"; nothing for the neutral locales.
std::string FromPosix(const char* value) {
    std::string s = value ? value : "";
    s = s.substr(0, s.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return {};
    return s;
}
}  // namespace

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at the entry whose language is null.
        for (const SDL_Locale* l = list; l->language; ++l) {
            std::string tag = l->language;
            if (l->country) tag += std::string("_") + l->country;
            if (tag != "C" && tag != "POSIX") out.push_back(tag);
        }
        SDL_free(list);
    }
    if (!out.empty()) return out;
    // A neutral value does not stop the search: LC_ALL=C with LANG=de_DE.UTF-8 gives "de_DE".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string tag = FromPosix(std::getenv(name));
        if (!tag.empty()) {
            out.push_back(tag);
            break;
        }
    }
    return out;
}

}  // namespace engine

/*
 * Finds the documents folder by trying the environment, then the desktop's user-dirs.dirs file,
 * then a fixed name under the home folder. An empty path from FromUserDirs means that the next
 * choice is tried.
 */
#include "engine/core/UserFolders.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/BoundedInput.h"

namespace engine {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

// The value of XDG_DOCUMENTS_DIR="$HOME/..." in user-dirs.dirs, or nothing.
std::filesystem::path FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config && *config ? std::filesystem::path(config) : Home() / ".config") / "user-dirs.dirs";
    // The file is a few lines; anything larger is not the one xdg-user-dirs writes.
    const auto text = ReadLimitedFile(file, 64 * 1024, file.string());
    if (!text) return {};
    std::istringstream lines(*text);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(lines, line)) {
        // The size check keeps the opening quote from also counting as the closing one, which
        // would make the length below wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Docs" is cut at 6 to "Docs"; with its slash left on, the path would be absolute
        // and replace Home().
        if (value.rfind("$HOME", 0) == 0) return Home() / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path DocumentsFolder() {
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env == '/') return env;
    if (auto folder = FromUserDirs(); !folder.empty()) return folder;
    return Home() / "Documents";
}

}  // namespace engine

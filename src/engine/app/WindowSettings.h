#pragma once
// Where the window was: its size, position and whether it filled the screen, kept between runs
// in a small file of the user's config folder ($XDG_CONFIG_HOME/emberline/window.json, else
// ~/.config/emberline/window.json). It belongs to the desktop, not to any account.
#include <filesystem>
#include <string>
#include <optional>

namespace engine {

struct WindowPlace {
    int x = 0, y = 0;  // top-left corner of the window's inside, in desktop coordinates
    int w = 540, h = 960;
    bool fullscreen = false;
};

// The settings file, or empty when neither XDG_CONFIG_HOME nor HOME names a folder.
std::filesystem::path WindowSettingsPath(const std::string& product);
// What the file holds; nothing when it is missing, too large, not the expected JSON or out of
// range (then the window opens where the defaults put it).
std::optional<WindowPlace> LoadWindowPlace(const std::filesystem::path& file);
// Writes the file whole (a temporary beside it, then a rename); false when it cannot.
bool SaveWindowPlace(const std::filesystem::path& file, const WindowPlace& place);

}  // namespace engine

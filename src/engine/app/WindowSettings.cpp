/*
 * Keeps the window's place in a small JSON file. WindowSettingsPath chooses the location, and
 * loading and saving both treat an empty path as failure. Loading checks size, shape and ranges
 * before it returns a place, so a caller gets a complete one or nothing.
 */
#include "engine/app/WindowSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;
constexpr std::uintmax_t kMaxBytes = 4096;
constexpr int kMinSide = 64, kMaxSide = 16384, kMaxCoord = 65536;

// The range is checked on the wide value, before narrowing, so 5000000000 is rejected and cannot
// wrap into a plausible int. A number written as 540.0 is not an integer here. On failure `out`
// keeps its value.
bool ReadInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

fs::path WindowSettingsPath(const std::string& product) {
    // Only an absolute path counts; a relative or empty XDG_CONFIG_HOME falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / product / "window.json";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".config" / product / "window.json";
    return {};
}

std::optional<WindowPlace> LoadWindowPlace(const fs::path& file) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return std::nullopt;
    auto size = fs::file_size(file, ec);
    if (ec || size > kMaxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    // A flat object of a few numbers: anything nested is not ours.
    auto j = nlohmann::json::parse(text, nullptr, false);
    // The parser runs without exceptions, so malformed text arrives as a discarded value and fails
    // this test too.
    if (!j.is_object()) return std::nullopt;
    for (auto& [k, v] : j.items())
        if (v.is_structured()) return std::nullopt;
    WindowPlace p;
    if (!ReadInt(j, "w", kMinSide, kMaxSide, p.w) || !ReadInt(j, "h", kMinSide, kMaxSide, p.h) ||
        !ReadInt(j, "x", -kMaxCoord, kMaxCoord, p.x) || !ReadInt(j, "y", -kMaxCoord, kMaxCoord, p.y))
        return std::nullopt;
    // Unlike the four numbers, this one is optional: a missing or mistyped value leaves the
    // default.
    if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) p.fullscreen = it->get<bool>();
    return p;
}

bool SaveWindowPlace(const fs::path& file, const WindowPlace& place) {
    if (file.empty()) return false;
    std::error_code ec;
    // The error is not checked here, because a folder that could not be made shows up when the
    // temporary file fails to open.
    fs::create_directories(file.parent_path(), ec);
    nlohmann::json j{{"x", place.x}, {"y", place.y}, {"w", place.w}, {"h", place.h}, {"fullscreen", place.fullscreen}};
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << j.dump(1) << '\n')) return false;
    }
    fs::rename(tmp, file, ec);
    if (!ec) return true;
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
}

}  // namespace engine

/*
 * Maps logical paths to files under the configured roots and loads them whole, up to a size limit.
 * Resolve screens the path's text, takes the first regular file by root and then by extension, and
 * checks with symlinks followed that it lies within its root. Nothing is cached, so SetRoots
 * affects the next lookup.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The largest resource read at all: pictures, music and the largest table set stay far below.
constexpr std::size_t kMaxResourceBytes = 64 * limits::kMiB;

// True when `p` lies inside `root` after following symlinks.
bool Inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    // The root is canonicalised too; otherwise a root reached through a symlink would not match
    // its own files. An error on either side counts as outside.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return false;
    auto rel = c.lexically_relative(r);
    if (rel.empty()) return false;
    auto first = *rel.begin();
    // From /data/res, /data/res/UI/a.json gives "UI/a.json", inside; /data/res2/a.json gives
    // "../res2/a.json", outside, where a plain string prefix would have matched.
    return first != "..";
}

bool Refused(std::string_view logical) {
    if (logical.empty()) return true;
    fs::path lp{std::string(logical)};
    if (lp.is_absolute() || logical.front() == '/' || logical.front() == '\\') return true;
    for (const auto& part : lp) {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return true;
    }
    // System calls would end the name at an embedded null.
    return logical.find('\0') != std::string_view::npos;
}
}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

void Resources::SetRoots(std::vector<fs::path> roots) { roots_ = std::move(roots); }

const std::vector<std::string_view>& Resources::TextExtensions() {
    // The order is the search order; the empty entry comes first, so an exact name wins over one
    // with an extension added.
    static const std::vector<std::string_view> e{"", ".json", ".txt", ".xml", ".bytes"};
    return e;
}
const std::vector<std::string_view>& Resources::ImageExtensions() {
    static const std::vector<std::string_view> e{"", ".png", ".jpg"};
    return e;
}
const std::vector<std::string_view>& Resources::AudioExtensions() {
    static const std::vector<std::string_view> e{"", ".ogg", ".wav"};
    return e;
}

std::optional<fs::path> Resources::Resolve(std::string_view logical,
                                           std::span<const std::string_view> extensions) const {
    if (Refused(logical)) {
        log::Warn("refused resource path outside the resource roots: " + std::string(logical));
        return std::nullopt;
    }
    for (const auto& root : roots_) {
        // Extensions are the inner loop: "Hero.bytes" in an earlier root beats "Hero" in a later
        // one.
        for (auto ext : extensions) {
            // The extension is appended, not substituted: "a.b" becomes "a.b.json".
            fs::path candidate = root / (std::string(logical) + std::string(ext));
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            if (!Inside(root, candidate)) {
                log::Warn("refused resource that leaves its root: " + candidate.string());
                // An escaping file ends the search; later roots are not tried.
                return std::nullopt;
            }
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::Resolve(std::string_view logical) const {
    return Resolve(logical, TextExtensions());
}

std::optional<std::string> Resources::LoadText(std::string_view logical) const {
    // No text the game ships comes near this; kinds with tighter limits ask for them.
    return LoadLimitedText(*this, logical, kMaxResourceBytes);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(
    std::string_view logical, std::span<const std::string_view> extensions) const {
    auto path = Resolve(logical, extensions);
    if (!path) return std::nullopt;
    // The file is read by its resolved path, but a warning names the logical one.
    auto text = ReadLimitedFile(*path, kMaxResourceBytes, logical);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

Resources& MainResources() {
    static Resources r;
    return r;
}

}  // namespace engine

#pragma once
// Limits on whatever the game reads from disk or from its store. JSON nested deeper than a few
// hundred levels, or a file far larger than its kind ever is, is refused before it is parsed:
// one warning names it, and the caller treats it as missing. The parser itself is iterative,
// but everything that walks a tree afterwards (copies, comparisons, dumps) recurses.
//
//   InputLimit       bytes and nesting allowed for one kind of input
//   limits::k...     the kinds the game reads, and the largest picture side
//   AdmitJson        the check alone (for parsers of our own)
//   ParseJson        check, then parse into an ordered tree
//   LoadLimitedText  a resource's text, refused unread when the file is too large
//   ReadSetting...   the small setting texts
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources;

struct InputLimit {
    std::size_t bytes;  // the largest text accepted
    std::size_t depth;  // the deepest nesting of arrays and objects accepted
};

namespace limits {
inline constexpr std::size_t kJsonDepth = 256;
inline constexpr std::size_t kMiB = std::size_t{1} << 20;
// One saved record or id list (an id list of half a million rows is about 4 MB).
inline constexpr InputLimit kRecord{8 * kMiB, kJsonDepth};
// A configuration table; the largest shipped one is under 100 KB, the benchmarks' 100x set
// stays well inside.
inline constexpr InputLimit kTable{64 * kMiB, kJsonDepth};
inline constexpr InputLimit kUiPackage{16 * kMiB, kJsonDepth};
inline constexpr InputLimit kArmature{16 * kMiB, kJsonDepth};
inline constexpr InputLimit kAtlas{4 * kMiB, kJsonDepth};
// The small setting texts (language code, branch, colour filter, shop list, hero flags).
inline constexpr InputLimit kSetting{256 * 1024, kJsonDepth};
// Language XML string sources; pugixml's own parse is iterative, nesting needs no limit.
inline constexpr std::size_t kLanguageBytes = 8 * kMiB;
// Pictures: neither side may be larger.
inline constexpr int kImageSide = 8192;
}  // namespace limits

enum class JsonStatus { Ok, Invalid, Refused };

// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count);
// the count stops once it passes `stopAt`.
std::size_t JsonDepth(std::string_view text, std::size_t stopAt);

// True when `text` is within `limit`; otherwise one warning naming `what`, and false.
bool AdmitJson(std::string_view text, const InputLimit& limit, std::string_view what);

// The tree of `text`, or a discarded value when it is refused (said once, as above) or is not
// JSON (said by nobody: callers know whether that matters). `status` tells which.
nlohmann::ordered_json ParseJson(std::string_view text, const InputLimit& limit, std::string_view what,
                                 JsonStatus* status = nullptr);

// The whole text of a resource no larger than `maxBytes`. Nothing when it is missing (silent)
// or larger (one warning, the file is not read); `refused` tells which.
std::optional<std::string> LoadLimitedText(const Resources& resources, std::string_view logical,
                                           std::size_t maxBytes, bool* refused = nullptr);

// The whole text of a file no larger than `maxBytes`, as above; `what` names it in the warning.
std::optional<std::string> ReadLimitedFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string_view what, bool* refused = nullptr);

// A small setting text of the program's resources ("Setting/branch_setting"); empty when it is
// missing or larger than a setting ever is. The JSON form is discarded when it is not JSON.
std::string ReadSettingText(std::string_view logical);
nlohmann::ordered_json ReadSettingJson(std::string_view logical);

// A picture's size in pixels as its PNG or JPEG header states it, without decoding; nothing
// when the header is neither.
std::optional<std::pair<int, int>> ImageHeaderSize(const unsigned char* bytes, std::size_t size);

}  // namespace engine

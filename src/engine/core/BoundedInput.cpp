/*
 * Reads files and JSON under limits on size and nesting, and finds an image's dimensions from its
 * first bytes. A setting goes through LoadLimitedText and ReadLimitedFile, which bound the bytes,
 * then ParseJson, where AdmitJson checks size and depth before the parser runs. Refused input is
 * logged and returned like missing or invalid data; the optional flag and status pointers tell the
 * cases apart.
 */
#include "engine/core/BoundedInput.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Divisions round down, so 1536 bytes reads as 1 KB, and a file just over a limit may show the
// same figure as the limit.
std::string Size(std::size_t bytes) {
    if (bytes >= limits::kMiB) return std::to_string(bytes / limits::kMiB) + " MB";
    if (bytes >= 1024) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

void RefuseSize(std::string_view what, std::size_t size, std::size_t max) {
    log::Warn("refused " + std::string(what) + ": " + Size(size) + ", more than the " + Size(max) +
              " allowed; treated as missing");
}

// Takes at most 4 bytes; more would shift the first ones out. The bytes 01 02 give 258.
std::uint32_t BigEndian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

// Counts open brackets in one pass without recursion, so deep nesting costs no stack. It does not
// check that brackets match; that is left to the parser. {"a":[1]} gives 2. Counting ends at the
// first level beyond stopAt, so the result is at most stopAt + 1.
std::size_t JsonDepth(std::string_view text, std::size_t stopAt) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > stopAt) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket would otherwise wrap the unsigned depth to a huge
                // number.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

bool AdmitJson(std::string_view text, const InputLimit& limit, std::string_view what) {
    if (text.size() > limit.bytes) {
        RefuseSize(what, text.size(), limit.bytes);
        return false;
    }
    if (JsonDepth(text, limit.depth) > limit.depth) {
        log::Warn("refused " + std::string(what) + ": nested deeper than " + std::to_string(limit.depth) +
                  " levels; treated as missing");
        return false;
    }
    return true;
}

nlohmann::ordered_json ParseJson(std::string_view text, const InputLimit& limit, std::string_view what,
                                 JsonStatus* status) {
    using Json = nlohmann::ordered_json;
    // Refused and malformed text both come back as a discarded value; only `status` separates
    // them.
    if (!AdmitJson(text, limit, what)) {
        if (status) *status = JsonStatus::Refused;
        return Json(Json::value_t::discarded);
    }
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (status) *status = json.is_discarded() ? JsonStatus::Invalid : JsonStatus::Ok;
    return json;
}

std::optional<std::string> ReadLimitedFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string_view what, bool* refused) {
    if (refused) *refused = false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be had, reading goes on and the loop below does the bounding.
    if (!ec && size > maxBytes) {
        RefuseSize(what, static_cast<std::size_t>(size), maxBytes);
        if (refused) *refused = true;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read what the file says it holds, then on in chunks up to one byte past the limit: a
    // file that grew (or reports no size) is still bounded, and a small file costs no more
    // than its size (not the limit's worth of zeroed memory).
    std::string text;
    // The extra byte makes the first read run into the end of the file: for 100 bytes it asks for
    // 101, gets 100, and the loop ends after one pass.
    std::size_t want = ec ? std::size_t{64 * 1024} : static_cast<std::size_t>(size) + 1;
    while (true) {
        const std::size_t have = text.size();
        // At this point `have` is at most maxBytes, because the loop breaks beyond it, so the
        // subtraction gives at least 1.
        const std::size_t chunk = std::min(want, maxBytes + 1 - have);
        text.resize(have + chunk);
        in.read(text.data() + have, static_cast<std::streamsize>(chunk));
        // Cuts off the part of the chunk that the read did not fill.
        text.resize(have + static_cast<std::size_t>(in.gcount()));
        if (!in || text.size() > maxBytes) break;
        want = std::max<std::size_t>(want, 64 * 1024);
    }
    if (text.size() > maxBytes) {
        RefuseSize(what, text.size(), maxBytes);
        if (refused) *refused = true;
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> LoadLimitedText(const Resources& resources, std::string_view logical,
                                           std::size_t maxBytes, bool* refused) {
    if (refused) *refused = false;
    auto path = resources.Resolve(logical);
    if (!path) return std::nullopt;
    return ReadLimitedFile(*path, maxBytes, logical, refused);
}

// A missing, refused or empty setting gives the same empty string.
std::string ReadSettingText(std::string_view logical) {
    return LoadLimitedText(MainResources(), logical, limits::kSetting.bytes).value_or("");
}

// An empty text is not valid JSON, so a missing setting arrives as a discarded value; test for
// that before using it.
nlohmann::ordered_json ReadSettingJson(std::string_view logical) {
    return ParseJson(ReadSettingText(logical), limits::kSetting, logical);
}

std::optional<std::pair<int, int>> ImageHeaderSize(const unsigned char* bytes, std::size_t size) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has 8 signature bytes, a 4-byte chunk length and the chunk type at 12, then width at
    // 16 and height at 20, hence the 24 bytes.
    if (size >= 24 && std::memcmp(bytes, png, 8) == 0 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
        const std::uint32_t w = BigEndian(bytes + 16, 4), h = BigEndian(bytes + 20, 4);
        // PNG sides are at most 2^31 - 1; anything larger is as good as infinite.
        auto side = [](std::uint32_t v) { return v > 0x7fffffffu ? 0x7fffffff : static_cast<int>(v); };
        return std::make_pair(side(w), side(h));
    }
    if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8) {
        // Walk the JPEG segments up to the first start-of-frame marker.
        std::size_t i = 2;
        // The marker and its two length bytes must all be inside the buffer.
        while (i + 4 <= size) {
            if (bytes[i] != 0xff) return std::nullopt;
            const unsigned char marker = bytes[i + 1];
            if (marker == 0xff) {  // fill byte
                ++i;
                continue;
            }
            // These markers stand alone, with no length after them.
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
                i += 2;
                continue;
            }
            const std::uint32_t length = BigEndian(bytes + i + 2, 2);
            // C4, C8 and CC fall within the range but do not start a frame.
            const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                // Marker, length and a precision byte take 5 bytes; height comes next, before
                // width, and ends the need at 9.
                if (i + 9 > size) return std::nullopt;
                const int h = static_cast<int>(BigEndian(bytes + i + 5, 2));
                const int w = static_cast<int>(BigEndian(bytes + i + 7, 2));
                return std::make_pair(w, h);
            }
            // Once the scan or the end of the image is reached, no frame header is expected. The
            // length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
            // length 16 puts the next marker at 20.
            if (marker == 0xd9 || marker == 0xda || length < 2) return std::nullopt;
            i += 2 + length;
        }
    }
    return std::nullopt;
}

}  // namespace engine

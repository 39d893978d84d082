/*
 * Checks the guards that measure input before the costly work on it: nesting depth and byte size
 * for JSON, a byte limit for resource files, and picture dimensions read from header bytes.
 * Refused JSON and refused files are each checked twice, by the status or flag handed back and by
 * the number of lines captured from standard error. Deep builds the nested text and Lines splits
 * the captured output.
 */
#include "engine/core/BoundedInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

using engine::JsonStatus;
namespace fs = std::filesystem;

// What a save or a content file holds when someone nests 87,000 arrays: 175 KB.
std::string Deep(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Only text ended by a newline counts as a line, so an unterminated tail is dropped: "a\nb" gives
// just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (auto nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
        out.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return out;
}

TEST(BoundedInput, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        const char* text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"7", 0},
        {R"({"a":[1,{"b":[]}]})", 4},
        {R"(["[[[[", "\"[[["])", 1},   // brackets and escaped quotes inside strings
        {R"(["\\", [[]]])", 3},        // an escaped backslash ends before the quote
        {"]]]][[", 2},                 // not JSON: the parser says so, the count stays sane
    };
    for (const Case& c : cases) EXPECT_EQ(engine::JsonDepth(c.text, 100), c.depth) << c.text;
    // 257 is the limit of 256 plus the one level that shows it was passed; the other 86,743 levels
    // do not change the answer.
    EXPECT_EQ(engine::JsonDepth(Deep(87000), 256), 257u) << "the count stops past the limit";
}

TEST(BoundedInput, DeepOrLargeJsonIsRefusedWithOneLine) {
    const std::string deep = Deep(87000);
    // 174,000 bytes is below the limit of 256 * 1024 = 262,144, so only the depth can refuse this
    // text.
    ASSERT_EQ(deep.size(), 174000u);
    const engine::InputLimit limit{256 * 1024, 256};
    // Exactly 256 levels still pass, so the limit is inclusive. The long string is 300,004 bytes,
    // and 300,004 / 1024 = 292.97 is reported as 292 KB; its depth is 1, so only its size can
    // refuse it.
    struct Case {
        std::string text;
        JsonStatus status;
        const char* said;  // part of the one warning, or nothing
    } cases[] = {
        {deep, JsonStatus::Refused, "nested deeper than 256 levels"},
        {std::string(256, '[') + std::string(256, ']'), JsonStatus::Ok, nullptr},
        {"[\"" + std::string(300000, 'x') + "\"]", JsonStatus::Refused, "292 KB, more than the 256 KB allowed"},
        {"{\"a\":", JsonStatus::Invalid, nullptr},
    };
    engine::log::SetMinimum(engine::log::Level::Info);
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        JsonStatus status = JsonStatus::Ok;
        const auto json = engine::ParseJson(c.text, limit, "Configs/Hero", &status);
        const auto lines = Lines(testing::internal::GetCapturedStderr());
        EXPECT_EQ(status, c.status);
        // Refused and Invalid both give a discarded value, so only the status tells them apart.
        EXPECT_EQ(json.is_discarded(), c.status != JsonStatus::Ok);
        if (c.said) {
            // Must stop the test on failure, because lines[0] is read next.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("refused Configs/Hero: "), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("treated as missing"), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST(BoundedInput, AResourceAboveItsLimitIsNotRead) {
    const fs::path dir = fs::temp_directory_path() / ("emberline-bounded-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Setting");
    std::ofstream(dir / "Setting/big.txt") << std::string(5000, 'x');
    std::ofstream(dir / "Setting/small.txt") << "en";
    const engine::Resources resources({dir});
    bool refused = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::LoadLimitedText(resources, "Setting/big", 4096, &refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(Lines(testing::internal::GetCapturedStderr()).size(), 1u);
    // The flag is still true from the big file here, so the false that follows shows that each
    // call sets it anew.
    EXPECT_EQ(engine::LoadLimitedText(resources, "Setting/small", 4096, &refused).value_or(""), "en");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(engine::LoadLimitedText(resources, "Setting/none", 4096, &refused));
    EXPECT_FALSE(refused) << "missing is not refused";
    fs::remove_all(dir);
}

TEST(BoundedInput, PictureSizesComeFromTheirHeaders) {
    // PNG: signature, IHDR length and name, width, height.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x20, 0x01, 0, 0, 0, 2};
    // The width bytes are big-endian: 0x20 * 256 + 0x01 = 8193.
    EXPECT_EQ(engine::ImageHeaderSize(png, sizeof png), std::make_pair(8193, 2));
    // JPEG: start of image, an APP0 segment of 4 bytes, then a baseline frame of 3 x 9000.
    const unsigned char jpg[] = {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0x23, 0x28, 0, 3};
    // The frame stores height before width, while the pair has width first: 0x23 * 256 + 0x28 =
    // 9000 is the height.
    EXPECT_EQ(engine::ImageHeaderSize(jpg, sizeof jpg), std::make_pair(3, 9000));
    // 20 bytes end right after the width, before the four bytes of the height.
    EXPECT_FALSE(engine::ImageHeaderSize(png, 20)) << "cut short";
    const unsigned char text[] = "GIF89a....";
    EXPECT_FALSE(engine::ImageHeaderSize(text, sizeof text));
}

}  // namespace

/*
 * Checks how LogUtils turns a template and its arguments into text, and where a finished line ends
 * up. The formatting half is a table: each row holds a template, its arguments and the exact text
 * wanted, and one parameterized test runs FormatStr over it. The other half sends lines through D
 * and E with and without a listener, which is global state and has to be taken off again before
 * the test returns.
 */
#include "game/base/LogUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    std::string text;
    std::vector<LogArg> args;
    std::string expected;
};

class FormatStrTest : public ::testing::TestWithParam<FormatCase> {};

// Streaming c.text puts the template into the failure message, so a failing row can be found
// without counting cases.
TEST_P(FormatStrTest, Formats) {
    const auto& c = GetParam();
    EXPECT_EQ(LogUtils::FormatStr(c.text, c.args), c.expected) << c.text;
}

// One index without an argument leaves the whole text as it was: "{0}-{1}" with a single 7 keeps
// its valid {0} too. Doubled braces give literal ones, so "{{0}} {0}" becomes "{0} 7". Ties round
// away from zero (2.25 gives 2.3, 2.5 gives 3), and -0.4 under "0" loses its sign. A width of 4
// pads on the left, -3 on the right. The integer-only D2 leaves the text unchanged when given 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStrTest,
    ::testing::Values(
        // Placeholders and braces.
        FormatCase{"{0}", {7}, "7"}, FormatCase{"{0}-{1}", {7}, "{0}-{1}"},
        FormatCase{"Lv.{0} {1}", {std::string("x"), 2}, "Lv.x 2"}, FormatCase{"{1}{0}{1}", {1, 2}, "212"},
        FormatCase{"{{0}} {0}", {7}, "{0} 7"}, FormatCase{"plain", {}, "plain"}, FormatCase{"", {}, ""},
        FormatCase{"{0", {7}, "{0"}, FormatCase{"0}", {7}, "0}"}, FormatCase{"{a}", {7}, "{a}"},
        FormatCase{"{}", {7}, "{}"}, FormatCase{"{0:Q}", {7}, "{0:Q}"}, FormatCase{"{0:D2}", {1.5}, "{0:D2}"},
        FormatCase{"{0,4}|{1,-3}|", {7, 8}, "   7|8  |"},
        // Numbers without a format.
        FormatCase{"{0}", {std::int64_t{9000000000}}, "9000000000"}, FormatCase{"{0}", {0.1f}, "0.1"},
        FormatCase{"{0}", {1.5}, "1.5"}, FormatCase{"{0}", {100.0}, "100"}, FormatCase{"{0}", {1e20}, "1E+20"},
        FormatCase{"{0}", {-3}, "-3"}, FormatCase{"{0}", {0.0001}, "0.0001"}, FormatCase{"{0}", {0.00001}, "1E-05"},
        FormatCase{"{0}", {16777216.0f}, "16777216"}, FormatCase{"{0}", {1e7f}, "1E+07"},
        // Custom formats.
        FormatCase{"{1:00}", {1, 7}, "07"}, FormatCase{"{0:00}:{1:00}:{2:00}", {1, 22, 3}, "01:22:03"},
        FormatCase{"{0:00}", {123}, "123"}, FormatCase{"{0:0.0}", {2.25}, "2.3"},
        FormatCase{"{0:0.0}", {1.0f}, "1.0"}, FormatCase{"{0:0.0}K", {12.345}, "12.3K"},
        FormatCase{"{0:0.##}", {1.5}, "1.5"}, FormatCase{"{0:0.##}", {2}, "2"}, FormatCase{"{0:0}", {2.5}, "3"},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"}, FormatCase{"{0:0}", {-0.4}, "0"},
        FormatCase{"{0:0.0;(0.0)}", {-1.5}, "(1.5)"}, FormatCase{"{0:0%}", {0.25}, "25%"},
        FormatCase{"{0:'x'0}", {5}, "x5"}, FormatCase{"{0:#}", {0}, ""},
        // Standard formats.
        FormatCase{"{0:D2}", {5}, "05"}, FormatCase{"{0:D}", {-42}, "-42"}, FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:N2}", {1234.5}, "1,234.50"}, FormatCase{"{0:N}", {-1234}, "-1,234.00"},
        FormatCase{"{0:F1}", {0.05}, "0.1"}, FormatCase{"{0:F}", {3}, "3.00"}, FormatCase{"{0:F0}", {0.5f}, "1"},
        FormatCase{"{0:P0}", {0.5}, "50 %"}, FormatCase{"{0:X}", {255}, "FF"}, FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0:X}", {-1}, "FFFFFFFF"}, FormatCase{"{0:E2}", {1234.5}, "1.23E+003"},
        FormatCase{"{0:G3}", {12345}, "1.23E+04"}, FormatCase{"{0:G}", {0.5}, "0.5"},
        FormatCase{"{0:G2}", {0.000012345}, "1.2E-05"}));

TEST(LogUtilsTest, ALineGoesToTheListenerOrElseToTheEngineLog) {
    std::vector<std::string> lines;
    testing::internal::CaptureStderr();
    LogUtils::E("to the engine");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: to the engine"), std::string::npos);
    // The lambda holds lines by reference, so it must not stay installed once this test returns.
    LogUtils::SetListener([&](LogUtils::Kind kind, std::string_view line) {
        lines.push_back((kind == LogUtils::Kind::Debug ? "D " : "E ") + std::string(line));
    });
    LogUtils::D("a");
    LogUtils::E("{0}/{1}", {1, 2});
    // A null listener sends lines back to the engine log. That is why "after" shows up on stderr
    // below and is missing from lines.
    LogUtils::SetListener(nullptr);
    testing::internal::CaptureStderr();
    LogUtils::E("after");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("after"), std::string::npos);
    EXPECT_EQ(lines, (std::vector<std::string>{"D a", "E 1/2"}));
}

}  // namespace

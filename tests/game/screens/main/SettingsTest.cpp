#include <gtest/gtest.h>

#include "game/UI/main/SettingsView.h"

namespace {

// Whatever an account is called, its export stays a plain file in the documents folder.
TEST(SettingsExport, FileNamesKeepOnlyLettersDigitsAndDashes) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Aria", "emberline-Aria-20260101-000001.json"},
        {"../../etc/passwd", "emberline-etcpasswd-20260101-000001.json"},
        {"/abs", "emberline-abs-20260101-000001.json"},
        {"玩家 一", "emberline-account-20260101-000001.json"},
        {"", "emberline-account-20260101-000001.json"},
        {"a_b-c.d", "emberline-a_b-cd-20260101-000001.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsView::ExportFileName(c.name, 1767225601), c.file) << c.name;
}

}  // namespace

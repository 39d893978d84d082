// The desktop's purchase question speaks the game's language and uses only characters the
// game's fonts draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/SandboxQuestion.h"
#include "engine/core/Resources.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::SandboxQuestionFor;
using engine::ui::StringSource;

// The id is fixed because it is what the question falls back on when the title is empty.
engine::purchase::Product Pack(std::string title, std::string price) {
    engine::purchase::Product p;
    p.definition.id = "com.emberline.idle.pack60";
    p.metadata = {std::move(title), std::move(price)};
    return p;
}

// The resource roots and the loaded texts are shared by the whole process, so each test starts
// from the checkout's resources and puts the former roots back afterwards.
class SandboxQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::MainResources().Roots();
        engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
    }
    void TearDown() override {
        StringSource::Clear();
        engine::MainResources().SetRoots(saved_);
    }
    std::vector<std::filesystem::path> saved_;
};

TEST_F(SandboxQuestionTest, AsksInEachLanguageWithGlyphsTheFontsHave) {
    StringSource::Clear();
    // Taken while no language is loaded, so this is the built-in English wording the translations
    // are compared with.
    const engine::SandboxQuestion english = SandboxQuestionFor(Pack("60", "$0.99"));
    // Without fonts the glyph check is skipped, but the wording is still tested.
    const bool fonts = engine::ui::FontManager::Main().HasFonts();
    for (const char* code : {"cn", "tw", "en", "vi", "de", "kr"}) {
        SCOPED_TRACE(code);
        StringSource::Clear();
        // Must succeed before the question is asked: after Clear() a failed load would leave only
        // the built-in English.
        ASSERT_TRUE(StringSource::Load(code));
        const engine::SandboxQuestion q = SandboxQuestionFor(Pack("60", "$0.99"));
        EXPECT_NE(q.message.find("60"), std::string::npos) << q.message;
        EXPECT_NE(q.message.find("$0.99"), std::string::npos) << q.message;
        // A brace left in the message would be a placeholder that was never filled in.
        EXPECT_EQ(q.message.find('{'), std::string::npos) << q.message;
        // English is left out because its texts may equal the built-in ones.
        if (std::string(code) != "en") {
            EXPECT_NE(q.title, english.title);
            EXPECT_NE(q.message, english.message);
            EXPECT_NE(q.pay, english.pay);
            EXPECT_NE(q.cancel, english.cancel);
        }
        for (const std::string* text : {&q.title, &q.message, &q.pay, &q.cancel, &q.decline}) {
            ASSERT_FALSE(text->empty());
            for (char32_t c : engine::ui::DecodeUtf8(*text)) {
                // U+FFFD is Unicode's replacement character, the usual sign of malformed UTF-8.
                EXPECT_NE(c, 0xFFFD) << *text;
                EXPECT_FALSE(c >= 0x2010 && c <= 0x2015) << "a dash in " << *text;
                if (fonts && c != U' ') {
                    // FaceFor gives an index, so zero is a valid face and a negative result means
                    // that none has the character.
                    EXPECT_GE(engine::ui::FontManager::Main().FaceFor("", c), 0)
                        << "no font draws U+" << std::hex << static_cast<unsigned>(c) << " of " << *text;
                }
            }
        }
    }
}

// An empty title is replaced by the product id, and an empty price drops the "for ..." part. In
// the last check the title "{price}" survives although the price is "$1", so text that was filled
// in is not searched for placeholders again.
TEST_F(SandboxQuestionTest, WithoutTextsOrPriceItAsksPlainly) {
    StringSource::Clear();
    const engine::SandboxQuestion q = SandboxQuestionFor(Pack("", ""));
    EXPECT_EQ(q.title, "Sandbox store");
    EXPECT_EQ(q.message, "Sandbox store, no real money: buy 'com.emberline.idle.pack60'?");
    // A title that looks like a variable is shown as it is.
    EXPECT_EQ(SandboxQuestionFor(Pack("{price}", "$1")).message, "Sandbox store, no real money: buy '{price}' for $1?");
}

}  // namespace

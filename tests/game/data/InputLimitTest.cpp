// Every reader with a size limit takes a text of exactly its limit and refuses one byte more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "DataTestBase.h"
#include "engine/core/BoundedInput.h"
#include "game/config/Config.h"
#include "game/data/AccountTransfer.h"
#include "game/data/Data.h"
#include "game/data/RecordJson.h"

namespace {

namespace fs = std::filesystem;
using datatest::DataTestBase;
using Json = AccountTransfer::Json;
constexpr std::size_t kMiB = std::size_t{1} << 20;

// `json` followed by blanks up to `bytes`.
std::string Padded(const std::string& json, std::size_t bytes) { return json + std::string(bytes - json.size(), ' '); }

// The checksum is taken over the same records that go in, so a refusal comes from the size and not
// from a mismatch.
std::string Document(const Json& records) {
    Json doc = {{"format", "emberline-account"}, {"version", 1}, {"name", "Ann"}};
    doc["sha256"] = AccountTransfer::Checksum(records);
    doc["records"] = records;
    return doc.dump();
}

class InputLimitTest : public DataTestBase {
protected:
    // The overlay case sets the static language, which must not outlast the test; the directory
    // can hold files of 64 MiB.
    void TearDown() override {
        Config::language.clear();
        fs::remove_all(dir_);
        DataTestBase::TearDown();
    }
    // Binary mode keeps the byte count exact. The temporary stream closes at the end of its
    // statement, so the text is complete on disk before a reader gets the path, and a rewrite
    // replaces the earlier text.
    fs::path Write(const std::string& relative, const std::string& text) {
        const fs::path path = dir_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A new Config rooted at dir_ alone reads the files as they are now, not what the shared one
    // has loaded.
    std::string TipsRead() const { return Config(engine::Resources({dir_})).tips.exchange; }

    // The process id keeps test runs going on at once out of each other's files.
    const fs::path dir_ = fs::temp_directory_path() / ("emberline-limits-" + std::to_string(::getpid()));
};

TEST_F(InputLimitTest, ATextOfExactlyTheLimitIsReadAndOneByteMoreIsNot) {
    const Json records = Json::parse(R"({"User":{"name":"Ann"},"Hero":[{"id":1,"heroId":"3101"}]})");
    struct Case {
        const char* reader;
        std::size_t limit;
        std::function<bool(std::size_t bytes)> takes;  // gives the reader a text of `bytes`
    };
    const Case cases[] = {
        {"an exported account file", 32 * kMiB,
         [&](std::size_t bytes) {
             AccountTransfer::Parsed parsed;
             return bool(AccountTransfer::CheckFile(Write("account.json", Padded(Document(records), bytes)), parsed));
         }},
        {"a row of an exported account", 8 * kMiB,
         [&](std::size_t bytes) {
             Json row = {{"id", 1}, {"heroId", ""}};
             // Blanks around a row vanish in parsing, so the row itself must grow: each unescaped
             // 'h' adds one byte to its dump. The document stays far below the 32 MiB file limit,
             // leaving the row limit to decide.
             row["heroId"] = std::string(bytes - RecordJson::Dump(row).size(), 'h');
             AccountTransfer::Parsed parsed;
             return bool(AccountTransfer::Check(Document({{"User", Json::object()}, {"Hero", {row}}}), parsed));
         }},
        {"a configuration table", 64 * kMiB,
         [&](std::size_t bytes) {
             Write("Configs/Tips.json", Padded(R"({"exchange":"base"})", bytes));
             return TipsRead() == "base";
         }},
        {"a language overlay", 64 * kMiB,
         [&](std::size_t bytes) {
             Config::language = "en";
             // The small base table leaves only the overlay near the limit.
             Write("Configs/Tips.json", R"({"exchange":"base"})");
             Write("Configs/i18n/Tips_en.json", Padded(R"({"exchange":"over"})", bytes));
             return TipsRead() == "over";
         }},
        {"a saved record", 8 * kMiB,
         [&](std::size_t bytes) {
             // Maps the name to account 4711, so that Start loads the record stored below.
             Store().SetString("user_name:Ann", "4711");
             Store().SetString("data4711:User", Padded(R"({"name":"Ann","money":5})", bytes));
             return Start("Ann").user().money == 5;
         }},
    };
    for (const Case& c : cases) {
        // For 8 MiB these are 8388608 and 8388609 bytes.
        for (const std::size_t bytes : {c.limit, c.limit + 1}) {
            SCOPED_TRACE(std::string(c.reader) + ", " + std::to_string(bytes) + " bytes");
            Store().DeleteAll();
            EXPECT_EQ(c.takes(bytes), bytes == c.limit);
        }
    }
}

}  // namespace

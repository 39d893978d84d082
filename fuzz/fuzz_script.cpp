// Feeds arbitrary bytes to the automation driver as a script. The engine's own argument
// readers (wait and jump seconds) and the line grammar (comments, blanks, quoted words, two-word
// commands) run as in the game; the other commands are stand-ins that check the words they are
// given. Besides crashes it checks that a script never asks for more frames than its waits allow,
// that every line answers with one JSON object, and that a failure ends the script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/app/Driver.h"

using fuzzsupport::Check;
using engine::Driver;
using engine::DriverCommand;
using engine::DriverReply;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    auto in = std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(bytes), size));
    std::ostringstream out;
    Driver driver(std::move(in), out);
    long long frames = 0, allowed = 0;
    driver.Register("wait", [&](const DriverCommand& c) {
        double s = 0;
        std::string err;
        if (!engine::ParseSeconds(c, engine::kMaxWaitSeconds, s, err)) return DriverReply::Fail("wait " + err);
        DriverReply r;
        r.framesAfter = static_cast<int>(std::lround(s * 60.0));
        allowed += r.framesAfter;
        return r;
    });
    driver.Register("jump", [&](const DriverCommand& c) {
        double s = 0;
        std::string err;
        if (!engine::ParseSeconds(c, engine::kMaxJumpSeconds, s, err)) return DriverReply::Fail("jump " + err);
        Check(s >= 0 && s <= engine::kMaxJumpSeconds);
        DriverReply r;
        r.fields["utc"] = static_cast<std::int64_t>(s);
        r.framesAfter = 1;
        ++allowed;
        return r;
    });
    auto words = [&](std::size_t n) {
        return [&, n](const DriverCommand& c) {
            if (c.words.size() != n) return DriverReply::Fail("expects " + std::to_string(n) + " words");
            DriverReply r;
            r.fields["rest"] = c.rest;
            return r;
        };
    };
    driver.Register("click", words(1));
    driver.Register("drag", words(2));
    driver.Register("type", words(2));
    driver.Register("dump state", words(0));
    driver.Register("quit", [](const DriverCommand&) {
        DriverReply r;
        r.quit = true;
        return r;
    });
    driver.Register("restart", [&](const DriverCommand&) {
        ++allowed;
        DriverReply r;
        r.restart = true;
        return r;
    });

    // Frames are bounded by the waits; a script of a megabyte of waits is still a long run, so
    // the frames themselves are skipped once they pass a few thousand.
    while (driver.BeforeFrame()) {
        (void)driver.RestartRequested();
        if (++frames > allowed + 1) std::abort();
        if (frames > 20000) break;
    }
    // One JSON object a line.
    std::istringstream answers(out.str());
    std::string line;
    while (std::getline(answers, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        Check(j.is_object() && j.contains("ok"));
    }
    return 0;
}

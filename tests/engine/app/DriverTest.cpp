/*
 * Feeds short text scripts to the engine's Driver and compares the JSON lines it writes, the
 * frames it lets pass and its failure flag. A test registers handlers under command names, then
 * calls BeforeFrame until it returns false; each true stands for one frame of a game loop. The
 * handlers steer the driver through their reply: extra fields for the answer, frames to wait, or
 * the end of the script.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/Driver.h"

namespace {
// Plays a whole script inside its constructor, so a test only has to look at the results. The
// stream is declared before the driver because the driver is constructed with a reference to it.
struct ScriptRun {
    std::ostringstream out;
    engine::Driver d;
    int frames = 0;
    explicit ScriptRun(const std::string& script) : d(std::make_unique<std::istringstream>(script), out) {
        d.Register("wait", [](const engine::DriverCommand& c) {
            engine::DriverReply r;
            r.framesAfter = std::stoi(c.words.at(0));
            return r;
        });
        d.Register("dump state", [](const engine::DriverCommand&) {
            engine::DriverReply r;
            r.fields["state"] = 1;
            return r;
        });
        d.Register("type", [](const engine::DriverCommand& c) {
            engine::DriverReply r;
            r.fields["rest"] = c.rest;
            return r;
        });
        d.Register("quit", [](const engine::DriverCommand&) {
            engine::DriverReply r;
            r.quit = true;
            return r;
        });
        while (d.BeforeFrame()) ++frames;
    }
};
}  // namespace

// The comment and the blank line get no answer, and "wait 9" after quit is never run, so seven
// lines give four answers and three frames. The rest of "type" keeps its inner double spaces but
// loses the trailing one.
TEST(Driver, AnswersEveryCommandAndRunsTheFramesItAsksFor) {
    ScriptRun r("# comment\n\nwait 3\ndump state\ntype a/b  two  words \nquit\nwait 9\n");
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(r.out.str(), "{\"ok\":true}\n{\"ok\":true,\"state\":1}\n{\"ok\":true,\"rest\":\"a/b  two  words\"}\n{\"ok\":true}\n");
    EXPECT_FALSE(r.d.Failed());
}

TEST(Driver, AnUnknownCommandStopsTheScriptNamingTheLine) {
    ScriptRun r("wait 1\nfly away\nwait 5\n");
    EXPECT_TRUE(r.d.Failed());
    // The single frame comes from "wait 1"; had the script gone on to "wait 5" there would be six.
    EXPECT_EQ(r.frames, 1);
    EXPECT_NE(r.out.str().find("\"error\":\"line 2: unknown command 'fly'\""), std::string::npos) << r.out.str();
}

// A command's table line says what it takes; the wrong arguments fail with its usage, naming
// the line, and its handler never runs.
TEST(Driver, ACommandGivenTheWrongArgumentsFailsWithItsUsageUnrun) {
    using A = engine::DriverArgs;
    struct Case {
        const char* line;
        const char* answer;  // empty: accepted
    };
    // "expect a text" passes with two words although the usage names three, because the rule is a
    // minimum of two. A file name may contain spaces, but may not be missing.
    const Case cases[] = {
        {"click", "{\"ok\":false,\"error\":\"line 1: click expects one PATH\"}\n"},
        {"click a b", "{\"ok\":false,\"error\":\"line 1: click expects one PATH\"}\n"},
        {"click a", ""},
        {"drag a", "{\"ok\":false,\"error\":\"line 1: drag expects PATH PATH\"}\n"},
        {"drag a b", ""},
        {"expect a", "{\"ok\":false,\"error\":\"line 1: expect expects PATH KEY VALUE\"}\n"},
        {"expect a text", ""},
        {"expect a text some words", ""},
        {"screenshot", "{\"ok\":false,\"error\":\"line 1: screenshot expects a file name\"}\n"},
        {"screenshot my shot.png", ""},
        {"dump ui", ""},
        {"dump ui a b c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ostringstream out;
        engine::Driver d(std::make_unique<std::istringstream>(std::string(c.line) + "\n"), out);
        int ran = 0;
        auto handler = [&](const engine::DriverCommand&) {
            ++ran;
            return engine::DriverReply{};
        };
        // A row holds the command's name, its argument rule, the usage text quoted in the error,
        // and the handler.
        d.Register({
            {"click", A::Exactly(1), "one PATH", handler},
            {"drag", A::Exactly(2), "PATH PATH", handler},
            {"expect", A::AtLeast(2), "PATH KEY VALUE", handler},
            {"screenshot", A::Text(), "a file name", handler},
            {"dump ui", A::Any(), "", handler},
        });
        while (d.BeforeFrame()) {
        }
        const bool accepted = *c.answer == '\0';
        EXPECT_EQ(out.str(), accepted ? "{\"ok\":true}\n" : c.answer);
        EXPECT_EQ(ran, accepted ? 1 : 0);
        EXPECT_EQ(d.Failed(), !accepted);
    }
}

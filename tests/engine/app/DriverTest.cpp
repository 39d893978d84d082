/*
 * Runs short scripts through the Driver and checks the JSON replies, the frames spent and the
 * failure state. ScriptRun registers four small commands and then pulls frames until the script
 * ends, quits or fails, so a test just reads its members afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/Driver.h"

namespace {
struct ScriptRun {
    std::ostringstream out;
    // Declared after out, because the driver is constructed with that stream.
    engine::Driver d;
    int frames = 0;
    explicit ScriptRun(const std::string& script) : d(std::make_unique<std::istringstream>(script), out) {
        d.Register("wait", [](const engine::DriverCommand& c) {
            engine::DriverReply r;
            r.framesAfter = std::stoi(c.words.at(0));
            return r;
        });
        // A command name may consist of two words.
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

TEST(Driver, AnswersEveryCommandAndRunsTheFramesItAsksFor) {
    // Comments and blank lines get no reply. The inner double spaces of "rest" survive, the
    // trailing one does not, and "wait 9" after quit adds no frames.
    ScriptRun r("# comment\n\nwait 3\ndump state\ntype a/b  two  words \nquit\nwait 9\n");
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(r.out.str(), "{\"ok\":true}\n{\"ok\":true,\"state\":1}\n{\"ok\":true,\"rest\":\"a/b  two  words\"}\n{\"ok\":true}\n");
    EXPECT_FALSE(r.d.Failed());
}

TEST(Driver, AnUnknownCommandStopsTheScriptNamingTheLine) {
    ScriptRun r("wait 1\nfly away\nwait 5\n");
    EXPECT_TRUE(r.d.Failed());
    // The frame is from "wait 1"; "wait 5" is never reached.
    EXPECT_EQ(r.frames, 1);
    EXPECT_NE(r.out.str().find("\"error\":\"line 2: unknown command 'fly'\""), std::string::npos) << r.out.str();
}

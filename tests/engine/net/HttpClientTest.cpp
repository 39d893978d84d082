#include "engine/net/HttpClient.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::OwnAddress;
using testsupport::TestServer;

struct Outcome {
    int calls = 0;
    engine::HttpResult result;
};

auto Record(Outcome& o) {
    return [&o](const engine::HttpResult& r) {
        ++o.calls;
        o.result = r;
    };
}

TEST(HttpClient, PutSendsTheBodyAndTypeOnceAndGivesTheReply) {
    struct Case {
        const char* name;
        std::string body;
        std::string type;
    };
    const Case cases[] = {
        {"json", R"({"packageId":"app.x","page":"MainView","event":"Enter"})", "application/json; charset=utf-8"},
        {"empty body", "", "text/plain"},
        {"large body", std::string(200'000, 'b'), "application/octet-stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(OwnAddress(1), true);
        ASSERT_TRUE(server.Ok()) << "cannot listen on " << OwnAddress(1);
        engine::HttpClient client;
        Outcome o;
        client.Put("http://" + OwnAddress(1) + ":8088/visit", c.body, c.type, Record(o));
        EXPECT_EQ(o.calls, 0) << "the callback runs from Poll, never from Put";
        client.Drain(20'000);

        ASSERT_EQ(o.calls, 1);
        EXPECT_TRUE(o.result.transportOk);
        EXPECT_EQ(o.result.status, 201);
        EXPECT_EQ(o.result.body, "stored");
        EXPECT_EQ(client.InFlight(), 0);
        const auto seen = server.Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, "PUT");
        EXPECT_EQ(seen[0].target, "/visit");
        EXPECT_EQ(seen[0].contentType, c.type);
        EXPECT_EQ(seen[0].body, c.body);
    }
}

TEST(HttpClient, RefusedAddressesFailThroughTheCallbackAndSendNothing) {
    TestServer server(OwnAddress(1), true);
    ASSERT_TRUE(server.Ok());
    const std::string at = OwnAddress(1) + ":8088";
    const std::string urls[] = {
        "http://" + OwnAddress(2) + ":8088/visit",  // nobody listens there
        "file:///etc/hostname",
        "ftp://" + at + "/visit",
        "dict://" + at + "/visit",
        "telnet://" + at,
        "not a url at all",
        "",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        engine::HttpClient client;
        Outcome o;
        client.Put(url, "body", "text/plain", Record(o));
        EXPECT_EQ(o.calls, 0);
        client.Drain(20'000);
        ASSERT_EQ(o.calls, 1);
        EXPECT_FALSE(o.result.transportOk);
        EXPECT_EQ(o.result.body, "");
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(HttpClient, ServerThatNeverAnswersTimesOutWithoutBlockingPoll) {
    TestServer silent(OwnAddress(3), false);
    ASSERT_TRUE(silent.Ok());
    engine::HttpClient client;
    Outcome o;
    client.Put("http://" + OwnAddress(3) + ":8088/visit", "{}", "application/json", Record(o), 200);
    for (int i = 0; i < 3; ++i) client.Poll();
    // Poll came back while the request was still waiting for its answer.
    EXPECT_EQ(o.calls, 0);
    EXPECT_EQ(client.InFlight(), 1);

    client.Drain(20'000);
    ASSERT_EQ(o.calls, 1);
    EXPECT_FALSE(o.result.transportOk);
    EXPECT_EQ(client.InFlight(), 0);
}

TEST(HttpClient, CallbackMayStartTheNextRequest) {
    TestServer server(OwnAddress(1), true);
    ASSERT_TRUE(server.Ok());
    engine::HttpClient client;
    const std::string url = "http://" + OwnAddress(1) + ":8088/visit";
    Outcome second;
    client.Put(url, "first", "text/plain", [&](const engine::HttpResult&) {
        client.Put(url, "second", "text/plain", Record(second));
    });
    client.Drain(20'000);
    ASSERT_EQ(second.calls, 1);
    EXPECT_TRUE(second.result.transportOk);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "second");
}

}  // namespace

/*
 * Exercises the HTTP client against small local servers: delivery, refusal, timeout, reuse of a
 * connection and the bounded queue. Put returns before its callback has run; results arrive later,
 * while the client is polled, drained or shut down. The tests therefore check for silence after
 * Put, drive the client, and then compare what the callback saw with what the server recorded.
 */
#include "engine/net/HttpClient.h"

#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::OwnAddress;
using testsupport::TestServer;

// The count is kept beside the result so that a callback run twice, or not at all, shows up.
struct Outcome {
    int calls = 0;
    engine::HttpResult result;
};

// The callback holds a reference, so the Outcome must still exist whenever it runs. A second call
// overwrites the result and raises the count.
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
        // A new server for each case, so that its record holds this case's single request and
        // nothing earlier.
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
    // This server stays up through the whole loop: the ftp, dict and telnet addresses point at it,
    // so a scheme that got through would be counted as a connection.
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
        // Even an empty or malformed address is reported through the callback, exactly once, so
        // callers need no second path for errors.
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
    // The 200 is this request's own timeout, far below the 20'000 given to Drain, so the failure
    // comes from the request and not from Drain giving up.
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
    // Put is called here while the client is delivering a result, so the client must cope with a
    // new request being added during a callback.
    client.Put(url, "first", "text/plain", [&](const engine::HttpResult&) {
        client.Put(url, "second", "text/plain", Record(second));
    });
    // One Drain has to cover both requests, including the one that did not exist when it began.
    client.Drain(20'000);
    ASSERT_EQ(second.calls, 1);
    EXPECT_TRUE(second.result.transportOk);
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "second");
}

TEST(HttpClient, OneConnectionServesRequestsInTurn) {
    TestServer server(OwnAddress(4), true, true);
    ASSERT_TRUE(server.Ok());
    engine::HttpClient client;
    const std::string url = "http://" + OwnAddress(4) + ":8088/visit";
    Outcome o;
    for (int i = 0; i < 5; ++i) {
        client.Put(url, "visit " + std::to_string(i), "text/plain", Record(o));
        // Draining inside the loop ends each request before the next starts; requests running side
        // by side could need more than one connection.
        client.Drain(20'000);
    }
    // All five callbacks share one Outcome, so the count adds up while the result is that of the
    // last request.
    EXPECT_EQ(o.calls, 5);
    EXPECT_TRUE(o.result.transportOk);
    EXPECT_EQ(server.Requests().size(), 5u);
    EXPECT_EQ(server.Connections(), 1) << "the connection is kept and reused";
}

// A server that takes connections and never answers: two transfers hang, the rest wait in a
// bounded queue, and the oldest waiting ones are dropped, told through their callbacks.
TEST(HttpClient, WaitingRequestsAreBoundedAndTheOldestDropped) {
    TestServer silent(OwnAddress(5), false);
    ASSERT_TRUE(silent.Ok());
    engine::HttpClient client;
    // Two requests may run and three may wait.
    client.SetLimits(2, 3);
    const std::string url = "http://" + OwnAddress(5) + ":8088/visit";
    std::vector<int> failed;
    // Requests 0 and 1 run, and 2, 3 and 4 fill the queue. Then 5 pushes out 2, 6 pushes out 3 and
    // 7 pushes out 4, which leaves 5, 6 and 7 waiting.
    for (int i = 0; i < 8; ++i)
        client.Put(url, std::to_string(i), "text/plain", [&failed, i](const engine::HttpResult& r) {
            if (!r.transportOk) failed.push_back(i);
        });
    EXPECT_EQ(client.Waiting(), 3);
    // Drops are counted as soon as Put makes them.
    EXPECT_EQ(client.Dropped(), 3);
    client.Poll();
    EXPECT_EQ(failed, (std::vector<int>{2, 3, 4})) << "the oldest waiting, never the ones on their way";

    // At exit what waits is dropped at once and what runs gets its short grace; the hanging
    // transfers are left to the process's end.
    client.Shutdown(100);
    // The three from before plus the three that were still waiting.
    EXPECT_EQ(client.Dropped(), 6);
    EXPECT_EQ(client.Waiting(), 0);
    EXPECT_EQ(client.InFlight(), 2);
    // 0 and 1 are missing because their transfers still hang, so their callbacks have not reported
    // a failure.
    EXPECT_EQ(failed, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

}  // namespace

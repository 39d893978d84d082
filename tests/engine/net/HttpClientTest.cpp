#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback address of this process's own, so test programs running side by side never
// share one: 127.x.y.host with x.y from the pid.
std::string OwnAddress(int host) {
    const int pid = static_cast<int>(::getpid());
    return "127." + std::to_string((pid >> 8) & 255) + "." + std::to_string(pid & 255) + "." + std::to_string(host);
}

constexpr int kPort = 8088;

struct Seen {
    std::string method, target, contentType, body;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A one-thread HTTP server: reads each request whole, answers 201 "stored". With
// `answer` false it only listens, so connections are made and then left hanging.
class TestServer {
public:
    TestServer(const std::string& address, bool answer) : answer_(answer) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(kPort);
        ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && ::listen(fd_, 8) == 0;
        if (ok_ && answer_) thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    bool Ok() const { return ok_; }
    int Connections() const { return connections_; }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections_;
            Handle(c);
            ::close(c);
        }
    }

    void Handle(int c) {
        std::string in;
        char buf[4096];
        size_t headEnd = std::string::npos, length = 0;
        for (;;) {
            if (headEnd != std::string::npos && in.size() >= headEnd + 4 + length) break;
            pollfd p{c, POLLIN, 0};
            if (stop_ || ::poll(&p, 1, 20) < 0) return;
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) return;
            in.append(buf, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                const std::string head = Lower(in.substr(0, headEnd));
                auto at = head.find("\r\ncontent-length:");
                if (at != std::string::npos) length = std::stoul(head.substr(at + 17));
            }
        }
        Seen s;
        const std::string head = in.substr(0, headEnd);
        const auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        s.method = head.substr(0, sp1);
        s.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        const auto ct = Lower(head).find("\r\ncontent-type:");
        if (ct != std::string::npos) {
            const auto start = head.find_first_not_of(' ', ct + 15);
            s.contentType = head.substr(start, head.find("\r\n", start) - start);
        }
        s.body = in.substr(headEnd + 4, length);
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(std::move(s));
        }
        const std::string reply = "HTTP/1.1 201 Created\r\nContent-Length: 6\r\nConnection: close\r\n\r\nstored";
        [[maybe_unused]] auto w = ::write(c, reply.data(), reply.size());
    }

    int fd_ = -1;
    bool ok_ = false;
    bool answer_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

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

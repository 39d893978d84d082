#pragma once
// A tiny one-thread HTTP/1.1 server on a loopback address for tests. Each test process takes
// addresses of its own in 127.0.0.0/8 (from its pid), so test programs running side by side can
// all listen on one port.
#include <arpa/inet.h>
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

namespace testsupport {

// A loopback address of this process's own, so test programs running side by side never
// share one: 127.x.y.host with x.y from the pid.
inline std::string OwnAddress(int host) {
    const int pid = static_cast<int>(::getpid());
    return "127." + std::to_string((pid >> 8) & 255) + "." + std::to_string(pid & 255) + "." + std::to_string(host);
}

inline constexpr int kPort = 8088;

struct Seen {
    std::string method, target, contentType, body;
};

inline std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A one-thread HTTP server: reads each request whole, answers 201 "stored". With
// `answer` false it only listens, so connections are made and then left hanging. With
// `keepAlive` it serves one connection's requests one after another until the client closes
// it (one client at a time, sending in turn), so that reuse shows in Connections().
class TestServer {
public:
    TestServer(const std::string& address, bool answer, bool keepAlive = false)
        : answer_(answer), keepAlive_(keepAlive) {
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
            while (Handle(c) && keepAlive_ && !stop_) {
            }
            ::close(c);
        }
    }

    // One request of connection `c`; false once the connection is done.
    bool Handle(int c) {
        std::string in;
        char buf[4096];
        size_t headEnd = std::string::npos, length = 0;
        for (;;) {
            if (headEnd != std::string::npos && in.size() >= headEnd + 4 + length) break;
            pollfd p{c, POLLIN, 0};
            if (stop_ || ::poll(&p, 1, 20) < 0) return false;
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) return false;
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
        const std::string reply = keepAlive_ ? "HTTP/1.1 201 Created\r\nContent-Length: 6\r\n\r\nstored"
                                             : "HTTP/1.1 201 Created\r\nContent-Length: 6\r\nConnection: close\r\n\r\nstored";
        [[maybe_unused]] auto w = ::write(c, reply.data(), reply.size());
        return true;
    }

    int fd_ = -1;
    bool ok_ = false;
    bool answer_;
    bool keepAlive_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace testsupport

#pragma once
// A tiny HTTP/1.1 server on a loopback address for tests: it answers every request with
// 200 and records method, path, headers and body. Each test process takes its own address in
// 127.0.0.0/8 (from its pid), so parallel tests can all listen on one port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequest {
    std::string method, path, headers, body;
};

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(int port) {
        int pid = static_cast<int>(::getpid());
        host_ = "127." + std::to_string((pid >> 8) & 0xFF) + "." + std::to_string(pid & 0xFF) + ".1";
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, host_.c_str(), &a.sin_addr);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 16) == 0;
        if (ok_) thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    bool ok() const { return ok_; }
    const std::string& host() const { return host_; }
    std::vector<HttpRequest> requests() {
        std::lock_guard<std::mutex> l(m_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            Handle(c);
            ::close(c);
        }
    }
    void Handle(int c) {
        std::string data;
        char buf[4096];
        size_t need = std::string::npos;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            auto end = data.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                size_t len = 0;
                auto cl = data.find("Content-Length:");
                if (cl == std::string::npos) cl = data.find("content-length:");
                if (cl != std::string::npos && cl < end) len = std::stoul(data.substr(cl + 15));
                if (data.find("Expect: 100-continue") != std::string::npos && data.size() == end + 4) {
                    const char* cont = "HTTP/1.1 100 Continue\r\n\r\n";
                    (void)::send(c, cont, std::char_traits<char>::length(cont), MSG_NOSIGNAL);
                }
                need = end + 4 + len;
            }
            if (need != std::string::npos && data.size() >= need) break;
        }
        auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) return;
        HttpRequest r;
        auto sp1 = data.find(' ');
        auto sp2 = data.find(' ', sp1 + 1);
        r.method = data.substr(0, sp1);
        r.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
        r.headers = data.substr(0, end);
        r.body = data.substr(end + 4);
        {
            std::lock_guard<std::mutex> l(m_);
            requests_.push_back(r);
        }
        const char* reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)::send(c, reply, std::char_traits<char>::length(reply), MSG_NOSIGNAL);
    }

    std::string host_;
    int fd_ = -1;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex m_;
    std::vector<HttpRequest> requests_;
};

}  // namespace testsupport

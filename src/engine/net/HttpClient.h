#pragma once
// Asynchronous HTTP on libcurl's multi interface. Poll() is called once a frame by the main
// loop; it never blocks. Requests finish by calling their callback from inside Poll().
// A few transfers run at a time over connections that are kept and reused; the rest wait in a
// bounded queue, and when it is full the oldest waiting request is dropped (its callback hears
// a transport failure) and counted.
#include <functional>
#include <memory>
#include <cstddef>
#include <string>

namespace engine {

struct HttpResult {
    bool transportOk = false;  // false on connection failure or timeout
    long status = 0;
    std::string body;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a PUT of `body`; `done` (may be empty) runs from a later Poll().
    void Put(const std::string& url, const std::string& body, const std::string& contentType,
             std::function<void(const HttpResult&)> done, long timeoutMs = 5000);
    // Drives the transfers without waiting. Called once a frame.
    void Poll();
    // Requests not finished yet: running, waiting, or answered at the next Poll.
    int InFlight() const;
    // Requests waiting for a free transfer.
    int Waiting() const;
    // Waiting requests dropped, the oldest first, because the queue was full (or at shutdown).
    long Dropped() const;
    // At most `transfers` at a time (and as many connections kept), `queue` waiting behind them.
    void SetLimits(int transfers, std::size_t queue);
    // Blocks until every transfer is done or `timeoutMs` passes (tests only).
    void Drain(long timeoutMs);
    // At exit: drops what is still waiting, then gives what is already on its way at most
    // `timeoutMs` to finish; says how many were dropped over the run, if any.
    void Shutdown(long timeoutMs);

    static constexpr int kTransfers = 2;
    static constexpr std::size_t kQueue = 64;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

HttpClient& MainHttp();

}  // namespace engine

#pragma once
// Asynchronous HTTP on libcurl's multi interface. Poll() is called once a frame by the main
// loop; it never blocks. Requests finish by calling their callback from inside Poll().
#include <functional>
#include <memory>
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
    // Requests still in flight.
    int InFlight() const;
    // Blocks until every transfer is done or `timeoutMs` passes (tests and shutdown only).
    void Drain(long timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

HttpClient& MainHttp();

}  // namespace engine

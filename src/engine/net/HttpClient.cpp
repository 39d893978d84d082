#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// libcurl and what it brings (TLS, SSH, LDAP, Kerberos: two dozen libraries) is opened on the
// first request, not at start: most runs send nothing, and each library costs every start.
struct CurlApi {
    bool ok = false;
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
};

const CurlApi& Curl() {
    static const CurlApi api = [] {
        CurlApi a;
        void* lib = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
            if ((lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            const char* why = ::dlerror();
            log::Error(std::string("cannot open libcurl (") + (why ? why : "not found") + "); no request will be sent");
            return a;
        }
        bool all = true;
        auto get = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, symbol));
            all = all && fn;
        };
        get(a.global_init, "curl_global_init");
        get(a.easy_strerror, "curl_easy_strerror");
        get(a.easy_init, "curl_easy_init");
        get(a.easy_cleanup, "curl_easy_cleanup");
        get(a.slist_append, "curl_slist_append");
        get(a.slist_free_all, "curl_slist_free_all");
        get(a.easy_setopt, "curl_easy_setopt");
        get(a.easy_getinfo, "curl_easy_getinfo");
        get(a.multi_init, "curl_multi_init");
        get(a.multi_setopt, "curl_multi_setopt");
        get(a.multi_cleanup, "curl_multi_cleanup");
        get(a.multi_add_handle, "curl_multi_add_handle");
        get(a.multi_remove_handle, "curl_multi_remove_handle");
        get(a.multi_perform, "curl_multi_perform");
        get(a.multi_info_read, "curl_multi_info_read");
        get(a.multi_poll, "curl_multi_poll");
        // Kept open for the rest of the run: handles may live to exit.
        if (!all) log::Error("libcurl is too old (it lacks curl_multi_poll); no request will be sent");
        a.ok = all;
        return a;
    }();
    return api;
}

void GlobalInit() {
    // Once per process, before any handle; never cleaned up, as handles may live to exit.
    static const CURLcode rc = Curl().global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) log::Error(std::string("cannot start libcurl: ") + Curl().easy_strerror(rc));
}

struct Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t sent = 0;
    std::function<void(const HttpResult&)> done;
    HttpResult result;

    ~Request() {
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }
};

size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    const size_t n = std::min(size * count, r->body.size() - r->sent);
    std::memcpy(buffer, r->body.data() + r->sent, n);
    r->sent += n;
    return n;
}

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    static_cast<Request*>(user)->result.body.append(data, size * count);
    return size * count;
}

// Lets curl rewind the body when it has to send it again (after a redirect or auth retry).
int SeekBody(void* user, curl_off_t offset, int origin) {
    auto* r = static_cast<Request*>(user);
    if (origin != SEEK_SET || offset < 0 || static_cast<size_t>(offset) > r->body.size()) return CURL_SEEKFUNC_FAIL;
    r->sent = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::list<std::unique_ptr<Request>> running;
    // Requests made ready for curl, waiting for a free transfer, oldest first.
    std::deque<std::unique_ptr<Request>> waiting;
    // Requests that failed before they reached curl, or were dropped; answered by the next
    // Poll, never by Put.
    std::vector<std::unique_ptr<Request>> refused;
    int transfers = HttpClient::kTransfers;
    std::size_t queue = HttpClient::kQueue;
    long dropped = 0;
    bool opened = false;  // curl is opened for the first request

    void Open();
    void ApplyLimits();

    // Starts waiting requests while transfers are free.
    void StartWaiting() {
        while (!waiting.empty() && static_cast<int>(running.size()) < transfers) {
            std::unique_ptr<Request> r = std::move(waiting.front());
            waiting.pop_front();
            if (Curl().multi_add_handle(multi, r->easy) != CURLM_OK) {
                refused.push_back(std::move(r));
                continue;
            }
            running.push_back(std::move(r));
        }
    }
    void Drop(std::unique_ptr<Request> r) {
        if (dropped++ == 0) log::Warn("HTTP: too many requests waiting; the oldest are dropped");
        refused.push_back(std::move(r));
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

void HttpClient::Impl::Open() {
    if (std::exchange(opened, true) || !Curl().ok) return;
    GlobalInit();
    multi = Curl().multi_init();
    if (!multi) {
        log::Error("cannot start libcurl's transfer engine; no request will be sent");
        return;
    }
    ApplyLimits();
}

void HttpClient::Impl::ApplyLimits() {
    if (!multi) return;
    // Finished connections stay open for the next request to the same host, a few at most.
    Curl().multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(transfers));
    Curl().multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(transfers));
}

void HttpClient::SetLimits(int transfers, std::size_t queue) {
    impl_->transfers = std::max(1, transfers);
    impl_->queue = queue;
    impl_->ApplyLimits();
}

HttpClient::~HttpClient() {
    for (auto& r : impl_->running) Curl().multi_remove_handle(impl_->multi, r->easy);
    impl_->running.clear();
    if (impl_->multi) Curl().multi_cleanup(impl_->multi);
}

void HttpClient::Put(const std::string& url, const std::string& body, const std::string& contentType,
                     std::function<void(const HttpResult&)> done, long timeoutMs) {
    auto r = std::make_unique<Request>();
    r->body = body;
    r->done = std::move(done);
    impl_->Open();
    r->easy = impl_->multi ? Curl().easy_init() : nullptr;
    if (!r->easy) {
        impl_->refused.push_back(std::move(r));
        return;
    }
    CURL* e = r->easy;
    // An upload with a read callback is a true PUT with a Content-Length, whatever the body
    // holds. Its "Expect: 100-continue" is switched off: small bodies need no handshake, and
    // a server that ignores it would stall every request by a second.
    const std::string typeHeader = "Content-Type: " + contentType;
    r->headers = Curl().slist_append(r->headers, typeHeader.c_str());
    r->headers = Curl().slist_append(r->headers, "Expect:");
    bool ok = r->headers != nullptr;
    ok = ok && Curl().easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // The address comes from settings: only web protocols, also after a redirect.
    ok = ok && Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_UPLOAD, 1L) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r->body.size())) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_READFUNCTION, ReadBody) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_READDATA, r.get()) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_SEEKFUNCTION, SeekBody) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_SEEKDATA, r.get()) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteReply) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_WRITEDATA, r.get()) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_HTTPHEADER, r->headers) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, timeoutMs)) == CURLE_OK;
    // Signals would interrupt the game's own thread; the resolver is threaded anyway.
    ok = ok && Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && Curl().easy_setopt(e, CURLOPT_PRIVATE, r.get()) == CURLE_OK;
    if (!ok) {
        log::Warn("cannot start a request to " + url);
        impl_->refused.push_back(std::move(r));
        return;
    }
    impl_->waiting.push_back(std::move(r));
    impl_->StartWaiting();
    while (impl_->waiting.size() > impl_->queue) {
        impl_->Drop(std::move(impl_->waiting.front()));
        impl_->waiting.pop_front();
    }
}

void HttpClient::Poll() {
    std::vector<std::unique_ptr<Request>> finished = std::move(impl_->refused);
    impl_->refused.clear();
    if (impl_->multi && !impl_->running.empty()) {
        int still = 0;
        Curl().multi_perform(impl_->multi, &still);
        int queued = 0;
        while (CURLMsg* msg = Curl().multi_info_read(impl_->multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            r->result.transportOk = msg->data.result == CURLE_OK;
            Curl().easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r->result.status);
            Curl().multi_remove_handle(impl_->multi, msg->easy_handle);
            auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                                   [r](const auto& p) { return p.get() == r; });
            finished.push_back(std::move(*it));
            impl_->running.erase(it);
        }
        impl_->StartWaiting();
    }
    // Callbacks run last, so one that starts a new request finds the client in order.
    for (auto& r : finished) {
        if (r->done) r->done(r->result);
    }
}

int HttpClient::InFlight() const {
    return static_cast<int>(impl_->running.size() + impl_->waiting.size() + impl_->refused.size());
}

int HttpClient::Waiting() const { return static_cast<int>(impl_->waiting.size()); }

long HttpClient::Dropped() const { return impl_->dropped; }

void HttpClient::Shutdown(long timeoutMs) {
    while (!impl_->waiting.empty()) {
        impl_->Drop(std::move(impl_->waiting.front()));
        impl_->waiting.pop_front();
    }
    Drain(timeoutMs);
    if (impl_->dropped > 0)
        log::Warn("HTTP: " + std::to_string(impl_->dropped) + " request" + (impl_->dropped == 1 ? "" : "s") +
                  " dropped unsent");
}

void HttpClient::Drain(long timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Poll();
        if (InFlight() == 0) return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        const int waitMs = static_cast<int>(std::min<long long>(left, 50));
        if (impl_->multi) Curl().multi_poll(impl_->multi, nullptr, 0, waitMs, nullptr);
    }
}

HttpClient& MainHttp() {
    static HttpClient client;
    return client;
}

}  // namespace engine

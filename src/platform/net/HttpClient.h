#pragma once
// GET requests on worker threads (one per request) with cpp-httplib. Each result is posted to
// the main thread; a destroyed client cancels what is in flight, joins its threads and drops
// the results still queued, so no callback ever reaches a dead caller.
#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "platform/net/HttpRequester.h"

namespace platform {

/// Limits of every request a client makes.
struct HttpClientSettings {
    /// Longest wait for the TCP (and TLS) connection (s).
    double connectTimeoutSeconds = 5.0;
    /// Longest wait for any single read or write on the connection (s).
    double readTimeoutSeconds = 10.0;
    /// Longest time for the whole request, redirects included, from connecting to the last body
    /// byte, so a server trickling bytes cannot hold a request (s).
    double totalTimeoutSeconds = 30.0;
    /// Largest reply body taken in (bytes); a larger one aborts the request with a DataError.
    std::size_t maxBodyBytes = 1 << 20;
    /// Largest reply headers taken in (bytes); larger ones abort the request with a DataError.
    std::size_t maxHeaderBytes = 64 * 1024;
    /// Most redirects followed; one more ends the request with a ProtocolError.
    int maxRedirects = 5;
};

class HttpClient final : public HttpRequester {
public:
    /// A client whose requests all use `settings`.
    explicit HttpClient(HttpClientSettings settings = {});
    /// Cancels requests in flight and joins their threads; can wait up to the connect time-out.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET on a worker thread. Only absolute http:// and https:// URLs are requested;
    /// anything else yields a ConnectionError result (still delivered on the main thread).
    /// Redirects are followed up to maxRedirects, only to the URL's own scheme. A malformed
    /// Content-Length is a DataError. Main thread only.
    void Get(const std::string& url, Callback onDone) override;

    /// Requests whose worker has not finished yet.
    int InFlight() const;

private:
    struct Job;

    void ReapFinished();

    HttpClientSettings settings_;
    std::list<std::unique_ptr<Job>> jobs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

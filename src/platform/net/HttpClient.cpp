/*
 * Checks and splits a URL, fetches it on a worker thread with size, time and redirect limits, and
 * posts the result to the main thread. Get starts a Job whose thread runs Fetch, which calls
 * FetchOnce for each hop while one Watch enforces the total time across them. The worker, the
 * Watch and the client's destructor share the job's active httplib client under the job mutex, so
 * a stop never reaches a client that is already gone. Deliver holds only a weak reference to the
 * client's alive flag, which is how results for a destroyed client are dropped.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/storage/JsonFile.h"

namespace platform {
namespace {

struct SplitUrl {
    std::string origin;  // scheme://host[:port], as httplib::Client takes it
    std::string target;  // path and query, at least "/"
};

// The cast matters: isalnum is undefined for negative values, which a plain char can hold.
bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool ValidPort(std::string_view text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be consumed, so "80x" and an empty port fail; from_chars accepts a minus
    // sign, which the range check then rejects.
    return ec == std::errc{} && end == text.data() + text.size() && port > 0 && port < 65536;
}

// host, [v6-address], each with an optional :port.
bool ValidAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // Rejects an unclosed bracket and the empty address "[]".
        if (close == std::string_view::npos || close == 1) return false;
        const auto inside = authority.substr(1, close - 1);
        if (!std::all_of(inside.begin(), inside.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':';
            }))
            return false;
        const auto rest = authority.substr(close + 1);
        if (rest.empty()) return true;
        if (rest.front() != ':') return false;
        return ValidPort(rest.substr(1));
    }
    // Splits at the first colon, so an IPv6 address without brackets fails: "::1" leaves ":1" as
    // its port.
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!ValidPort(port)) return false;
    }
    return !host.empty() && std::all_of(host.begin(), host.end(), IsHostChar);
}

std::optional<SplitUrl> Split(std::string_view url, std::string& error) {
    // A line break inside the URL would otherwise end the request line early. Bytes above 0x7f
    // pass this test.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        error = "URL contains spaces or control characters";
        return std::nullopt;
    }
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) {
        error = fmt::format("not an absolute http(s) URL: '{}'", url);
        return std::nullopt;
    }
    std::string scheme(url.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") {
        error = fmt::format("unsupported URL scheme '{}' (only http and https)", scheme);
        return std::nullopt;
    }
    std::string_view rest = url.substr(sep + 3);
    // The fragment is never sent to a server. Without a '#', find gives npos and substr keeps
    // everything.
    rest = rest.substr(0, rest.find('#'));
    // npos is the largest value, so min picks whichever mark is present, and stays npos when
    // neither is.
    const auto targetStart = std::min(rest.find('/'), rest.find('?'));
    const std::string_view authority = rest.substr(0, targetStart);
    // Looks at the authority alone, so an '@' in the path or query is allowed.
    if (authority.find('@') != std::string_view::npos) {
        error = "user names in URLs are not supported";
        return std::nullopt;
    }
    if (!ValidAuthority(authority)) {
        error = fmt::format("bad host or port in URL: '{}'", authority);
        return std::nullopt;
    }
    std::string_view target = targetStart == std::string_view::npos ? "" : rest.substr(targetStart);
    std::string path;
    if (target.empty() || target.front() == '?') path.push_back('/');
    path.append(target);
    // The scheme is stored in lower case, which lets SchemeOf results be compared as plain
    // strings.
    return SplitUrl{scheme + "://" + std::string(authority), std::move(path)};
}

// Splits seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000. Zero and negative
// values are raised to one millisecond.
void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    const double clamped = std::max(0.001, seconds);
    const auto whole = static_cast<time_t>(clamped);
    set(whole, static_cast<time_t>(std::lround((clamped - whole) * 1e6)));
}

// The declared body length: nullopt when none is declared, false in `valid` when the header is
// anything but one plain decimal number (httplib would read "abc" as 0 and "-1" as 2^64-1).
std::optional<std::size_t> DeclaredLength(const httplib::Response& response, bool& valid) {
    valid = true;
    const std::size_t count = response.get_header_value_count("Content-Length");
    if (count == 0) return std::nullopt;
    const std::string text = response.get_header_value("Content-Length");
    std::size_t length = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    // A repeated header, trailing characters or a number too large for size_t all make it invalid;
    // the returned length then means nothing.
    valid = count == 1 && !text.empty() && ec == std::errc{} && end == text.data() + text.size();
    return length;
}

// The 4 stands for the ": " and the line end of each header, so "Content-Length: 42" counts 14 + 2
// + 4 = 20 bytes.
std::size_t HeaderBytes(const httplib::Response& response) {
    std::size_t bytes = response.reason.size();
    for (const auto& [name, value] : response.headers) bytes += name.size() + value.size() + 4;
    return bytes;
}

// Other 3xx codes, such as 304, are not followed and end as a ProtocolError.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// `location` made absolute against the URL it came from.
std::string Resolve(const SplitUrl& from, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    const std::string scheme = from.origin.substr(0, from.origin.find("://"));
    // Has to come before the single-slash test, which would match "//host/path" too and treat it
    // as a path.
    if (location.starts_with("//")) return scheme + ":" + location;
    if (location.starts_with("/")) return from.origin + location;
    const std::string path = from.target.substr(0, from.target.find('?'));
    // Replaces what follows the last slash of the path: from "/a/b?x=1", "c" becomes "/a/c". The
    // query is cut off first because it may contain slashes. Split guarantees at least one slash
    // in the path.
    return from.origin + path.substr(0, path.rfind('/') + 1) + location;
}

std::string SchemeOf(const SplitUrl& url) {
    return url.origin.substr(0, url.origin.find("://"));
}

}  // namespace

// Shared by the client and its worker: the worker registers its httplib client here so the
// destructor can shut its socket down.
struct HttpClient::Job {
    std::mutex mutex;
    // Points at a local variable of FetchOnce and is set only while that request runs; read and
    // write it under the mutex.
    httplib::Client* active = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::thread thread;

    // Setting the flag under the mutex closes a gap: a worker either sees it before registering
    // its client, or has registered already and gets stopped here.
    void Cancel() {
        std::lock_guard lock(mutex);
        cancelled = true;
        if (active) active->stop();
    }
};

namespace {

// Stops the request once the total time is up, whatever it is doing: connecting, in TLS, waiting
// for headers or reading the body. httplib only honours a stop while a request is in flight, so
// the stop is repeated until the request gives up.
class Watch {
public:
    Watch(double seconds, std::mutex& jobMutex, httplib::Client*& active)
        : deadline_(std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(seconds))),
          thread_([this, &jobMutex, &active] { Run(jobMutex, active); }) {}

    // Wakes the thread early when the request is over, so joining does not wait for the deadline.
    ~Watch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    /// True once the total time has run out.
    bool Expired() const { return expired_; }

private:
    void Run(std::mutex& jobMutex, httplib::Client*& active) {
        std::unique_lock lock(mutex_);
        // True means the request ended in time, so expired_ stays false.
        if (wake_.wait_until(lock, deadline_, [this] { return done_; })) return;
        expired_ = true;
        while (!done_) {
            // The watch's own lock is released before the job mutex is taken, so the two are never
            // held together and the destructor can set done_ meanwhile.
            lock.unlock();
            {
                // FetchOnce clears the pointer under this same mutex before its client is
                // destroyed, so the client outlives the stop call.
                std::lock_guard job(jobMutex);
                if (active) active->stop();
            }
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; });
        }
    }

    const std::chrono::steady_clock::time_point deadline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> expired_{false};
    // Declared last so that the mutex, condition variable and flags exist before the thread starts
    // using them.
    std::thread thread_;
};

// Filled by the httplib callbacks. A callback that returns false only makes the request fail, so
// the flags record why.
struct Transfer {
    std::string body;
    int status = 0;
    std::string location;
    bool overCap = false;
    bool badLength = false;
    bool hugeHeaders = false;
};

// The order of the checks matters: cancelling, expiry and the size limits also make the httplib
// result fail, so they are tested first to report the real cause. Branches that leave the outcome
// alone keep the default ConnectionError. The body is copied in the last branch alone, so a
// partial body is not handed out.
HttpResult Classify(const httplib::Result& result, const Transfer& transfer, bool cancelled,
                    bool expired, const HttpClientSettings& settings) {
    HttpResult out;
    out.status = transfer.status;
    if (cancelled) {
        out.error = "request cancelled";
    } else if (expired) {
        out.error = fmt::format("reply took longer than {} s", settings.totalTimeoutSeconds);
    } else if (transfer.overCap || transfer.badLength || transfer.hugeHeaders) {
        out.outcome = HttpOutcome::DataError;
        out.error =
            transfer.overCap ? fmt::format("reply body larger than {} bytes", settings.maxBodyBytes)
            : transfer.badLength
                ? std::string("malformed Content-Length header")
                : fmt::format("reply headers larger than {} bytes", settings.maxHeaderBytes);
    } else if (!result) {
        out.error = fmt::format("request failed: {}", httplib::to_string(result.error()));
    } else {
        out.status = result->status;
        out.body = transfer.body;
        const bool success = out.status >= 200 && out.status < 300;
        out.outcome = success ? HttpOutcome::Success : HttpOutcome::ProtocolError;
        if (!success) out.error = fmt::format("HTTP status {}", out.status);
    }
    return out;
}

void Configure(httplib::Client& client, const HttpClientSettings& settings) {
    SetTimeout(settings.connectTimeoutSeconds,
               [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
    // The read limit serves for writes as well.
    SetTimeout(settings.readTimeoutSeconds, [&](time_t s, time_t us) {
        client.set_read_timeout(s, us);
        client.set_write_timeout(s, us);
    });
    // Redirects are followed here, where their number and scheme are checked.
    client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif
}

// One GET of one URL, no redirects followed.
HttpResult FetchOnce(const SplitUrl& url, const HttpClientSettings& settings, const Watch& watch,
                     std::mutex& jobMutex, httplib::Client*& active,
                     const std::atomic<bool>& cancelled, std::string& location) {
    httplib::Client client(url.origin);
    if (!client.is_valid()) return {HttpOutcome::ConnectionError, 0, "", "invalid address"};
    Configure(client, settings);
    {
        // Checking the flag and registering happen under one lock, the counterpart of Job::Cancel.
        std::lock_guard lock(jobMutex);
        if (cancelled) return {HttpOutcome::ConnectionError, 0, "", "request cancelled"};
        active = &client;
    }
    Transfer transfer;
    auto onHeaders = [&](const httplib::Response& response) {
        transfer.status = response.status;
        if (IsRedirect(response.status)) transfer.location = response.get_header_value("Location");
        bool validLength = true;
        const auto length = DeclaredLength(response, validLength);
        transfer.badLength = !validLength;
        transfer.hugeHeaders = HeaderBytes(response) > settings.maxHeaderBytes;
        // A declared length over the cap is refused before any of the body is read.
        transfer.overCap = length && *length > settings.maxBodyBytes;
        return !transfer.overCap && !transfer.badLength && !transfer.hugeHeaders && !cancelled &&
               !watch.Expired();
    };
    auto onData = [&](const char* data, std::size_t size) {
        if (cancelled || watch.Expired()) return false;
        // Needed besides the header check because a reply may declare no length. A body of exactly
        // the cap is still accepted.
        transfer.overCap = transfer.body.size() + size > settings.maxBodyBytes;
        if (transfer.overCap) return false;
        transfer.body.append(data, size);
        return true;
    };
    // Blocks until the reply is complete or given up; both callbacks run during this call.
    const httplib::Result result = client.Get(url.target, httplib::Headers{}, onHeaders, onData);
    {
        // Must happen before the function returns, because the client is destroyed there.
        std::lock_guard lock(jobMutex);
        active = nullptr;
    }
    // Set only for a redirect that arrived without failure, so Fetch returns errors at once
    // instead of following them.
    location = result && !transfer.location.empty() ? transfer.location : "";
    return Classify(result, transfer, cancelled, watch.Expired(), settings);
}

// Follows redirects itself: at most maxRedirects, each on the request's own scheme, so a reply
// can neither loop for ever nor send the request to file:, another scheme or plain http.
HttpResult Fetch(const SplitUrl& first, const HttpClientSettings& settings, std::mutex& jobMutex,
                 httplib::Client*& active, const std::atomic<bool>& cancelled) {
    // Built once, outside the loop, so all hops draw on the same total time.
    const Watch watch(settings.totalTimeoutSeconds, jobMutex, active);
    SplitUrl url = first;
    for (int hop = 0;; ++hop) {
        std::string location;
        HttpResult result = FetchOnce(url, settings, watch, jobMutex, active, cancelled, location);
        // Also ends here when a redirect carries no Location; the caller then gets its status as a
        // ProtocolError.
        if (location.empty()) return result;
        // hop counts the redirects already followed. With a limit of 5, the sixth redirect reply
        // is refused, after six requests.
        if (hop == settings.maxRedirects)
            return {HttpOutcome::ProtocolError, result.status, "",
                    fmt::format("more than {} redirects", settings.maxRedirects)};
        std::string error;
        // The new address passes through the same checks as the caller's URL.
        const auto next = Split(Resolve(url, location), error);
        if (!next || SchemeOf(*next) != SchemeOf(first))
            return {HttpOutcome::ProtocolError, result.status, "",
                    fmt::format("redirect refused: only {} addresses may follow, got {}",
                                SchemeOf(first), JsonFile::Quoted(location))};
        // A relative Location in the next reply is resolved against this address, not the first
        // one.
        url = *next;
    }
}

void Deliver(std::weak_ptr<bool> alive, HttpRequester::Callback onDone, HttpResult result) {
    MainThreadQueue::Post(
        [alive = std::move(alive), onDone = std::move(onDone), result = std::move(result)] {
            // Tested when the queued task runs rather than when it is posted, so a client
            // destroyed in between is noticed.
            if (!alive.expired() && onDone) onDone(result);
        });
}

}  // namespace

HttpClient::HttpClient(HttpClientSettings settings) : settings_(settings) {}

HttpClient::~HttpClient() {
    // Comes first, so results already queued, and those posted while the threads wind down, find
    // the flag expired.
    alive_.reset();
    // Cancels every job before joining any, so the workers wind down side by side instead of one
    // after another.
    for (auto& job : jobs_) job->Cancel();
    for (auto& job : jobs_) {
        if (job->thread.joinable()) job->thread.join();
    }
}

void HttpClient::Get(const std::string& url, Callback onDone) {
    // Finished jobs stay in the list until the next Get or the destructor joins them.
    ReapFinished();
    std::string error;
    const auto split = Split(url, error);
    if (!split) {
        // A bad URL takes the same path through the queue as a real reply, so callers handle one
        // kind of answer.
        Deliver(alive_, std::move(onDone), {HttpOutcome::ConnectionError, 0, "", error});
        return;
    }
    auto job = std::make_unique<Job>();
    // Stays valid when the unique_ptr moves into the list, because the Job itself does not move,
    // and a job is erased only after its thread is joined.
    Job* raw = job.get();
    try {
        // The worker gets copies of the URL and settings and a weak flag, so it never touches the
        // HttpClient. onDone is copied, not moved, because the catch branch still needs it if the
        // thread cannot start.
        job->thread = std::thread([raw, target = *split, settings = settings_,
                                   alive = std::weak_ptr(alive_), onDone]() mutable {
            HttpResult result = Fetch(target, settings, raw->mutex, raw->active, raw->cancelled);
            Deliver(std::move(alive), std::move(onDone), std::move(result));
            // Set last, so that ReapFinished joins a thread with nothing left to do but exit.
            raw->finished = true;
        });
    } catch (const std::system_error& e) {
        // The job was not yet added to the list, so it is simply destroyed on return.
        Deliver(
            alive_, std::move(onDone),
            {HttpOutcome::ConnectionError, 0, "", fmt::format("no worker thread: {}", e.what())});
        return;
    }
    jobs_.push_back(std::move(job));
}

// Counts by flag, not by list size, since finished jobs may still await reaping. A request whose
// callback is still queued can already be left out.
int HttpClient::InFlight() const {
    return static_cast<int>(
        std::count_if(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job->finished; }));
}

void HttpClient::ReapFinished() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // The join has to precede the erase: destroying a std::thread that is still joinable ends
        // the program.
        if ((*it)->finished) {
            (*it)->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform

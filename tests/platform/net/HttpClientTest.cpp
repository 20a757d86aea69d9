/*
 * Runs HttpClient against a real HTTP server on the loopback interface, with one route per
 * behaviour: success, failure, large bodies, redirects and stalls. Requests run in the background
 * and their results wait in MainThreadQueue, so a callback fires only when the test drains that
 * queue on its own thread. Fetch and Await wrap this wait for simple cases, while tests about
 * timing and destruction drive the client and the queue by hand. A separate test covers TLS where
 * the HTTP library was built with it.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/diagnostics/MainThreadQueue.h"
#include "support/TempDir.h"

namespace {

using platform::HttpClient;
using platform::HttpClientSettings;
using platform::HttpOutcome;
using platform::HttpResult;
using platform::MainThreadQueue;

// A server on 127.0.0.1 at a free port. Handlers that stall wait on Release(), which the
// destructor calls before stopping the server.
class LocalServer {
public:
    // Routes are registered before the listening thread starts. Binding is a step of its own, so
    // the port is already known when the thread takes over.
    LocalServer() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // A chunked reply does not announce its length, so a client can notice the excess only
        // while reading. It sends 8 * 512 = 4096 bytes, as many as /big.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(512, 'y');
                for (int i = 0; i < 8; ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("x"), "text/plain");
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Tells the test that the request has reached the server and is now being held.
            entered = true;
            std::unique_lock lock(mutex);
            // The predicate lets the handler pass at once if Release() came first. The 10 s limit
            // keeps a forgotten release from blocking it for good.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to about 2 s, so that a test starts with a server that is already running.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LocalServer() {
        // Stalled handlers have to be let go first, or stopping could wait on them for up to 10 s.
        // The thread must be joined before its member is destroyed, since destroying a joinable
        // std::thread ends the program.
        Release();
        server.stop();
        thread.join();
    }

    void Release() {
        // Changing the flag under the lock keeps the wake-up from falling between a handler's
        // check of the flag and its wait.
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    // Atomic because a server thread sets it while the test thread polls it.
    std::atomic<bool> entered{false};

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

// Drains the main-thread queue until the result has arrived (bounded: about 10 s).
std::optional<HttpResult> Await(std::optional<HttpResult>& slot) {
    for (int i = 0; i < 2000 && !slot; ++i) {
        // Callbacks run inside this call on the test's own thread, so the slot they fill needs no
        // lock.
        MainThreadQueue::Drain();
        if (!slot) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return slot;
}

// Does one request from start to finish with a client of its own. If no result arrives, the
// failure is recorded and a default result returned, so the caller's checks can still run.
HttpResult Fetch(const std::string& url, HttpClientSettings settings = {}) {
    HttpClient client(settings);
    std::optional<HttpResult> slot;
    client.Get(url, [&](const HttpResult& r) { slot = r; });
    auto result = Await(slot);
    EXPECT_TRUE(result.has_value()) << url;
    return result.value_or(HttpResult{});
}

// Gives a port that refuses connections: port 0 in the address makes the system pick a free one,
// getsockname reads back which, and the socket is closed without ever having listened.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, so it is emptied before and after each test to
    // keep leftover callbacks from running in another one.
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }
    LocalServer server;
};

TEST_F(HttpClientTest, OkReplyCarriesStatusAndBody) {
    const HttpResult r = Fetch(server.Url("/hello"));
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.error, "");
}

TEST_F(HttpClientTest, QueryStringAndRedirectsReachTheServer) {
    EXPECT_EQ(Fetch(server.Url("/echo?x=pk")).body, "pk");
    // The client follows the redirect itself and reports only the final reply.
    const HttpResult redirected = Fetch(server.Url("/redirect"));
    EXPECT_TRUE(redirected.Ok());
    EXPECT_EQ(redirected.body, "hello");
}

TEST_F(HttpClientTest, ServerErrorIsAProtocolErrorWithItsBody) {
    const HttpResult r = Fetch(server.Url("/fail"));
    // The exchange itself worked, so an error status is kept apart from connection errors, and the
    // server's body is still handed over.
    EXPECT_EQ(r.outcome, HttpOutcome::ProtocolError);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "boom");
    EXPECT_NE(r.error.find("500"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, BodyOverTheCapAbortsWithADataError) {
    HttpClientSettings settings;
    settings.maxBodyBytes = 1024;
    // Covers a reply with a declared length and one without. Both hold 4096 bytes, four times the
    // cap, and none of the partial body may reach the caller.
    for (const char* path : {"/big", "/big-chunked"}) {
        const HttpResult r = Fetch(server.Url(path), settings);
        EXPECT_EQ(r.outcome, HttpOutcome::DataError) << path;
        EXPECT_EQ(r.body, "") << path;
        EXPECT_NE(r.error.find("1024"), std::string::npos) << r.error;
    }
    settings.maxBodyBytes = 4096;
    EXPECT_TRUE(Fetch(server.Url("/big"), settings).Ok()) << "a body exactly at the cap is kept";
}

TEST_F(HttpClientTest, SlowReplyPastTheReadTimeoutIsAConnectionError) {
    HttpClientSettings settings;
    // Far shorter than the handler's stall, so the client gives up first. The handler stays
    // blocked until the fixture's server is destroyed.
    settings.readTimeoutSeconds = 0.2;
    const HttpResult r = Fetch(server.Url("/slow"), settings);
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error, "");
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
    const HttpResult r = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionError);
    // No reply was received, so there is no status to report and it stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error, "");
}

TEST_F(HttpClientTest, UrlsOtherThanHttpAreRejectedWithoutARequest) {
    const std::string port = std::to_string(server.port);
    // Covers other schemes, a missing scheme, an empty string, a missing host, user info, ports
    // outside 1 to 65535, a space in the host and an unclosed IPv6 bracket.
    const char* urls[] = {"ftp://127.0.0.1/x",
                          "file:///etc/passwd",
                          "127.0.0.1/hello",
                          "",
                          "http://",
                          "http://user@127.0.0.1/",
                          "http://127.0.0.1:99999/",
                          "http://127.0.0.1:0/",
                          "http://a b/",
                          "http://[::1/",
                          "gopher://x"};
    for (const char* url : urls) {
        HttpClient client;
        std::optional<HttpResult> slot;
        client.Get(url, [&](const HttpResult& r) { slot = r; });
        // A rejected URL starts no request, but its error still takes the usual route through the
        // queue. Callers therefore never see their callback run from inside Get().
        EXPECT_EQ(client.InFlight(), 0) << url;
        EXPECT_FALSE(slot) << "results arrive through the main-thread queue only: " << url;
        MainThreadQueue::Drain();
        ASSERT_TRUE(slot) << url;
        EXPECT_EQ(slot->outcome, HttpOutcome::ConnectionError) << url;
        EXPECT_NE(slot->error, "") << url;
    }
    EXPECT_TRUE(Fetch("HTTP://127.0.0.1:" + port + "/hello").Ok()) << "the scheme is case-blind";
}

TEST_F(HttpClientTest, ResultWaitsInTheQueueUntilDrained) {
    HttpClient client;
    std::optional<HttpResult> slot;
    client.Get(server.Url("/hello"), [&](const HttpResult& r) { slot = r; });
    // Nothing in flight means the request has finished and its result is queued. The slot must
    // still be empty, as nobody has drained yet.
    for (int i = 0; i < 2000 && client.InFlight() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(slot);
    MainThreadQueue::Drain();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->body, "hello");
}

TEST_F(HttpClientTest, DestroyingTheClientMidRequestNeverCallsBack) {
    bool called = false;
    {
        HttpClient client;
        client.Get(server.Url("/slow"), [&](const HttpResult&) { called = true; });
        // The client must be destroyed while its request is really in progress, so the test first
        // waits until the handler has been entered.
        for (int i = 0; i < 2000 && !server.entered; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(server.entered);
        EXPECT_EQ(client.InFlight(), 1);
    }
    // Any callback left behind by the destroyed client would run here. The flag is declared
    // outside the scope so that it outlives the client.
    MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, FinishedResultsQueuedAtDestructionAreDropped) {
    bool called = false;
    {
        HttpClient client;
        client.Get(server.Url("/hello"), [&](const HttpResult&) { called = true; });
        // Here the request is allowed to finish, so at the end of the scope its result is already
        // queued but not delivered. Destroying the client has to cancel that as well.
        for (int i = 0; i < 2000 && client.InFlight() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
TEST(HttpClientTlsTest, CertificateNobodyVouchesForIsRefused) {
    emberhold::test::TempDir dir;
    // Makes a self-signed certificate for the loopback address, so the name matches and only the
    // missing trusted issuer can be the reason for refusal.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
        dir.File("key.pem") + " -out " + dir.File("cert.pem") + " >/dev/null 2>&1";
    // Without a working openssl command there is no certificate to test with, so the test is
    // skipped and not failed.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "no openssl command to make a certificate";
    httplib::SSLServer server(dir.File("cert.pem").c_str(), dir.File("key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const HttpResult r = Fetch("https://127.0.0.1:" + std::to_string(port) + "/hello");
    // Stopping and joining come before the checks, so the thread has ended before it goes out of
    // scope.
    server.stop();
    thread.join();
    // A failed handshake counts as a connection error, since no HTTP reply was ever exchanged.
    EXPECT_EQ(r.outcome, HttpOutcome::ConnectionError);
    EXPECT_NE(r.error.find("SSL"), std::string::npos) << r.error;
}
#endif

}  // namespace

// The client against servers that misbehave on purpose, each a script on 127.0.0.1.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "support/ScriptedServer.h"

namespace {

using emberhold::test::ScriptedServer;
using platform::HttpClient;
using platform::HttpClientSettings;
using platform::HttpOutcome;
using platform::HttpResult;
using platform::MainThreadQueue;
using namespace std::chrono_literals;
using Connection = ScriptedServer::Connection;

// Scripts drip for far longer than the total time, so only the total deadline ends them early.
constexpr auto DRIP = 50ms;
// The body drip announces Content-Length: 400, exactly this many bytes, so that reply would be
// valid if the client waited for all of it.
const std::string LONG_TEXT(400, 'a');

// The total time of 0.8 s is below both single limits of 1 s, so a slow but living server runs
// into the total first. The table looks for "longer than 0.8 s" in the error text, so a change
// here must be made there too. The body limit of 1,048,576 bytes is far above what the scripts
// send and decides none of the cases.
HttpClientSettings HostileLimits() {
    return {.connectTimeoutSeconds = 1.0,
            .readTimeoutSeconds = 1.0,
            .totalTimeoutSeconds = 0.8,
            .maxBodyBytes = 1 << 20};
}

// Turns the callback of Get into a plain return value. The callback runs from
// MainThreadQueue::Drain, so this thread has to keep draining until the slot is filled; merely
// sleeping would never see the result.
HttpResult Fetch(const std::string& url, HttpClientSettings settings = HostileLimits()) {
    HttpClient client(settings);
    std::optional<HttpResult> slot;
    client.Get(url, [&](const HttpResult& r) { slot = r; });
    // 3000 rounds of 5 ms allow at least 15 s, far beyond the total time, so a client that never
    // answers fails the test instead of hanging the run.
    for (int i = 0; i < 3000 && !slot; ++i) {
        MainThreadQueue::Drain();
        if (!slot) std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(slot.has_value()) << url;
    // EXPECT_TRUE does not stop the function, so the slot may still be empty here; value_or then
    // hands back a default result where value() would throw.
    return slot.value_or(HttpResult{});
}

// Takes what stands between the first two spaces of the request line. For "GET /dir/hop0 HTTP/1.1"
// start is 4 and the next space is at 13, which gives the 9 characters "/dir/hop0".
std::string PathOf(const std::string& request) {
    const auto start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
}

// The blank line that ends the header block is added here, so each header passed in must bring its
// own \r\n and must not be followed by an empty line.
void Reply(Connection& c, const std::string& headers, const std::string& body) {
    c.ReadRequest();
    c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n" + headers + "\r\n" + body);
}

// The body is two bytes whatever length is claimed, so the header value is the one thing the cases
// vary.
void WithLength(Connection& c, const std::string& length) {
    Reply(c, "Content-Length: " + length + "\r\n", "ok");
}

// Only the first chunk's size line varies. With "2" the reply would be well formed: two bytes of
// data, then the zero chunk that ends the body.
void Chunked(Connection& c, const std::string& size) {
    Reply(c, "Transfer-Encoding: chunked\r\n", size + "\r\nok\r\n0\r\n\r\n");
}

// The location goes out unchanged in an otherwise complete, empty reply, so the outcome depends on
// the redirect target alone.
void RedirectTo(Connection& c, const std::string& location) {
    c.ReadRequest();
    c.Send("HTTP/1.1 302 Found\r\nConnection: close\r\nContent-Length: 0\r\nLocation: " + location +
           "\r\n\r\n");
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct Hostile {
    const char* name;
    ScriptedServer::Script script;
    HttpOutcome outcome;
    const char* error;   // part of the result's error
    // An upper bound that catches retries and redirects followed against the rules. The redirect
    // loop may use 6: the first request and the five redirects allowed, with the sixth redirect
    // ending it.
    int maxConnections;  // requests the client may make
};

class HttpClientHostileTest : public testing::TestWithParam<Hostile> {
protected:
    // The queue is static and shared by the whole process, so work left over from another test is
    // run out before this one starts waiting on it.
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }
};

// Runs once per table row. A failure must carry the expected kind and wording, stay within the
// allowed number of connections and leave the body empty, even where part of one arrived:
// CloseMidBody delivers 10 of its 100 bytes.
TEST_P(HttpClientHostileTest, EndsWithAClearErrorAndNoBody) {
    const Hostile& c = GetParam();
    ScriptedServer server(c.script);
    const HttpResult r = Fetch(server.Url("/start"));
    EXPECT_EQ(r.outcome, c.outcome) << r.error;
    // The table holds only a fixed part of the message, so the client may add details around it.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_EQ(r.body, "");
    EXPECT_LE(server.Connections(), c.maxConnections);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, HttpClientHostileTest,
    testing::Values(
        Hostile{"HeaderDrip",
                [](Connection& c) {
                    c.ReadRequest();
                    c.Send("HTTP/1.1 200 OK\r\n");
                    // The header block stays unfinished while bytes keep coming. A gap of 50 ms
                    // never reaches the 1 s read timeout, so a limit on single reads would not end
                    // this.
                    c.Drip("X-Slow: " + LONG_TEXT + "\r\nContent-Length: 2\r\n\r\nok", DRIP);
                },
                HttpOutcome::ConnectionError, "longer than 0.8 s", 1},
        Hostile{"BodyDripPastTheTotalTime",
                [](Connection& c) {
                    c.ReadRequest();
                    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n");
                    // The headers arrive whole this time, so the total time has to cover the
                    // reading of the body as well.
                    c.Drip(LONG_TEXT, DRIP);
                },
                HttpOutcome::ConnectionError, "longer than 0.8 s", 1},
        Hostile{"CloseMidBody",
                [](Connection& c) { Reply(c, "Content-Length: 100\r\n", "only ten.."); },
                HttpOutcome::ConnectionError, "request failed", 1},
        Hostile{"RedirectLoop", [](Connection& c) { RedirectTo(c, "/start"); },
                HttpOutcome::ProtocolError, "more than 5 redirects", 6},
        Hostile{"RedirectToAFile", [](Connection& c) { RedirectTo(c, "file:///etc/passwd"); },
                HttpOutcome::ProtocolError, "redirect refused", 1},
        Hostile{"RedirectToAnotherScheme",
                [](Connection& c) { RedirectTo(c, "https://127.0.0.1:1/x"); },
                HttpOutcome::ProtocolError, "redirect refused", 1},
        Hostile{"RedirectToFtp", [](Connection& c) { RedirectTo(c, "ftp://127.0.0.1/x"); },
                HttpOutcome::ProtocolError, "redirect refused", 1},
        Hostile{"HugeHeaderLine",
                [](Connection& c) { Reply(c, "X-Big: " + std::string(20000, 'h') + "\r\n", ""); },
                HttpOutcome::ConnectionError, "request failed", 1},
        Hostile{"HugeHeaders",
                [](Connection& c) {
                    // A hundred lines of about 1 kB make just over 100,000 bytes and pass the
                    // 65536 limit after some 65 lines. Each line is short compared with the 20000
                    // characters of HugeHeaderLine, so it is the sum that is refused.
                    std::string headers;
                    for (int i = 0; i < 100; ++i)
                        headers +=
                            "X-H" + std::to_string(i) + ": " + std::string(1000, 'h') + "\r\n";
                    Reply(c, headers + "Content-Length: 2\r\n", "ok");
                },
                HttpOutcome::DataError, "headers larger than 65536 bytes", 1},
        Hostile{"ContentLengthText", [](Connection& c) { WithLength(c, "abc"); },
                HttpOutcome::DataError, "malformed Content-Length", 1},
        Hostile{"ContentLengthNegative", [](Connection& c) { WithLength(c, "-1"); },
                HttpOutcome::DataError, "malformed Content-Length", 1},
        Hostile{"ContentLengthOverflow",
                [](Connection& c) { WithLength(c, "99999999999999999999999"); },
                HttpOutcome::DataError, "malformed Content-Length", 1},
        Hostile{"ContentLengthList", [](Connection& c) { WithLength(c, "2, 2"); },
                HttpOutcome::DataError, "malformed Content-Length", 1},
        Hostile{"ContentLengthTwice",
                [](Connection& c) { Reply(c, "Content-Length: 2\r\nContent-Length: 5\r\n", "ok"); },
                HttpOutcome::DataError, "malformed Content-Length", 1},
        Hostile{"ChunkSizeText", [](Connection& c) { Chunked(c, "zz"); },
                HttpOutcome::ConnectionError, "request failed", 1},
        Hostile{"ChunkSizeNegative", [](Connection& c) { Chunked(c, "-1"); },
                HttpOutcome::ConnectionError, "request failed", 1},
        Hostile{"ChunkSizeHuge", [](Connection& c) { Chunked(c, "ffffffffffffffff"); },
                HttpOutcome::ConnectionError, "request failed", 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The location has no leading slash and must be resolved against the directory of the current
// path: "hop1" received from /dir/hop0 leads to /dir/hop1.
TEST(HttpClientRedirectTest, RelativeRedirectsAreFollowedUpToTheLimit) {
    ScriptedServer server([](Connection& c) {
        const std::string path = PathOf(c.ReadRequest());
        // The last digit of the path carries the state from one connection to the next, so the
        // script needs no counter of its own.
        const int hop = path.back() - '0';
        // Hops 0 to 4 redirect and hop 5 answers. Those five redirects are exactly the limit, so
        // together with the RedirectLoop row this fixes the boundary from both sides.
        if (hop < 5) {
            c.Send(
                "HTTP/1.1 302 Found\r\nConnection: close\r\nContent-Length: 0\r\nLocation: "
                "hop" +
                std::to_string(hop + 1) + "\r\n\r\n");
        } else {
            c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 4\r\n\r\ndone");
        }
    });
    const HttpResult r = Fetch(server.Url("/dir/hop0"));
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.body, "done");
    // One connection per hop, 0 to 5, as each reply closes its own.
    EXPECT_EQ(server.Connections(), 6);
}

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
// Built only when the HTTP library has TLS support. The first server would answer the handshake
// with plain HTTP, the second just waits for 10 s, so one case offers wrong bytes and the other no
// answer.
TEST(HttpClientTlsPlainPortTest, TlsToAPlainPortFailsWithinTheTotalTime) {
    const ScriptedServer::Script scripts[] = {
        [](Connection& c) { Reply(c, "Content-Length: 2\r\n", "ok"); },
        [](Connection& c) { c.Wait(10s); },
    };
    for (const auto& script : scripts) {
        ScriptedServer server(script);
        // The address is put together by hand from the port, to speak https to a listener whose
        // script speaks plain HTTP.
        const HttpResult r = Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
        EXPECT_EQ(r.outcome, HttpOutcome::ConnectionError) << r.error;
        EXPECT_EQ(r.body, "");
    }
}
#endif

}  // namespace

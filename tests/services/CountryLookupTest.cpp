// The country lookup against a local server on 127.0.0.1, started by each test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/scene/Resources.h"
#include "services/Ads.h"
#include "services/ServicesFixture.h"
#include "support/ScriptedServer.h"

namespace emberhold::test {
namespace {

// Written into the asset as the configured unit id. Reading it back after start-up shows that the
// test ads were not selected.
constexpr const char* CONFIGURED_INTERSTITIAL = "lookup/interstitial";

// Replies by path; "/slow" holds its reply until the server goes away.
class GeoServer {
public:
    GeoServer() {
        Reply("/pk", R"({"status":"success","countryCode":"PK"})");
        Reply("/de", R"({"countryCode":"DE"})");
        Reply("/nocode", R"({"status":"fail","message":"reserved range"})");
        Reply("/empty", "");
        Reply("/notjson", "<html>rate limited</html>");
        Reply("/array", R"(["PK"])");
        Reply("/number", R"({"countryCode":586})");
        Reply("/long", R"({"countryCode":"PAK"})");
        // Well-formed and with a valid code, but the 8192 padding characters exceed the client's
        // cap of 4096 bytes, so size is the only ground for rejecting it.
        Reply("/big", R"({"countryCode":"PK","pad":")" + std::string(8192, 'x') + "\"}");
        server.Get("/fail", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            // The body is a valid answer, so only the status code can make this lookup fail.
            res.status = 500;
            res.set_content(R"({"countryCode":"PK"})", "application/json");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            std::unique_lock lock(mutex);
            // Ten seconds is far beyond the client's 1 s read limit, so the client gives up first.
            // The predicate lets the destructor end the wait early.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content(R"({"countryCode":"PK"})", "application/json");
        });
        // Binding happens before the thread starts, so the port is known to Url as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits at most about 2 s for the listener to report running, so that stop() in the
        // destructor meets a server that has started.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~GeoServer() {
        {
            // The flag is set under the mutex so a handler between testing it and going to sleep
            // cannot miss the change. The inner scope ends before the notification, which lets the
            // woken handler take the lock. Releasing comes before stop and join, as a handler
            // still holding "/slow" would delay the join.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Atomic because handlers count on server threads while the test thread reads. It shows
    // whether a start made a request or used the stored code.
    std::atomic<int> requests{0};

private:
    void Reply(const std::string& path, std::string body) {
        // The body is captured by copy, since the handler runs long after this call has returned.
        server.Get(path, [this, body](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(body, "application/json");
        });
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

// Finds a port that refuses connections by letting the system assign one and giving it up again.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in the zeroed address is 0, which asks the system for a free one. getsockname then
    // reads back which one it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Makes the "Adsseting" asset in `dir` point the lookup at `url`, ahead of the shipped one.
void UseGeolocationUrl(const TempDir& dir, const std::string& url) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the search roots change. The url goes into the JSON unescaped and must hold no quotes
    // or backslashes.
    std::ofstream(dir.File("Adsseting.json"))
        << R"({"interstitialUnitIdAndroid":")" << CONFIGURED_INTERSTITIAL
        << R"(","geolocationUrl":")" << url << "\"}";
    platform::Resources::SetSearchRoots(
        {dir.Path(), EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
}

// Leaves out the temporary directory, which is removed with its TempDir and must not stay among
// the roots for later tests.
void RestoreSearchRoots() {
    platform::Resources::SetSearchRoots(
        {EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
}

class CountryLookupTest : public ServicesFixture {
protected:
    // The destructor body runs before the members are destroyed, so the roots stop naming the
    // assets directory while it still exists.
    ~CountryLookupTest() override { RestoreSearchRoots(); }

    // The qualified name is needed because this member hides the free function of the same name.
    void UseGeolocationUrl(const std::string& url) { test::UseGeolocationUrl(assets, url); }

    /// Starts ads and runs until the network has started; false when it never does.
    bool StartAndWait() {
        Ads& ads = *Ads::Instance();
        ads.Init();
        return StepUntil([&] { return ads.initialized; });
    }

    // A missing key also reads as "", so tests that must tell absent from empty ask HasKey
    // instead.
    std::string Stored() const {
        return platform::PreferenceStore::Current().GetString(Ads::COUNTRY_CODE_KEY, "");
    }

    // Start-up may replace the configured id by the test id, so the result says which ads were
    // chosen only after StartAndWait.
    std::string InterstitialUnit() const {
        return Ads::Instance()->adsSetting->interstitialUnitIdAndroid;
    }

    TempDir assets;
    GeoServer server;
};

TEST_F(CountryLookupTest, UpperCaseCodeIsStoredInLowerCaseAndSelectsTheTestAds) {
    UseGeolocationUrl(server.Url("/pk"));
    ASSERT_TRUE(StartAndWait());
    // The server replies "PK". Lower case is expected in all uses: the static code, the stored
    // preference and the event name.
    EXPECT_EQ(Ads::UserCountryCode, "pk");
    EXPECT_EQ(Stored(), "pk");
    EXPECT_TRUE(Sent("use_test_ads_pk"));
    EXPECT_EQ(InterstitialUnit(), AdsSetting::TEST_INTERSTITIAL_UNIT_ANDROID);
    EXPECT_TRUE(Logged("get online"));
    EXPECT_TRUE(Logged("qorvin: countryCode: pk"));
}

TEST_F(CountryLookupTest, OtherCountryKeepsTheConfiguredAds) {
    UseGeolocationUrl(server.Url("/de"));
    ASSERT_TRUE(StartAndWait());
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(InterstitialUnit(), CONFIGURED_INTERSTITIAL);
    EXPECT_FALSE(Sent("use_test_ads_de"));
}

TEST_F(CountryLookupTest, AServerDrippingItsHeadersCannotHoldTheAdNetworkBack) {
    // Far longer than the lookup's total time; only that deadline ends the lookup early.
    ScriptedServer dripping([](ScriptedServer::Connection& c) {
        c.ReadRequest();
        c.Send("HTTP/1.1 200 OK\r\n");
        // The 50 ms given here is far below the 1 s read limit, so a limit on single reads would
        // not end this reply.
        c.Drip("X-Slow: " + std::string(400, 'a') + "\r\n\r\n", std::chrono::milliseconds(50));
    });
    UseGeolocationUrl(dripping.Url("/"));
    ASSERT_TRUE(StartAndWait());
    EXPECT_EQ(Ads::UserCountryCode, "");
    EXPECT_TRUE(Logged("Error: reply took longer than 2 s"));
}

// One start of the game's services on `store`, as a fresh run does; the country code after it.
std::string StartOnce(platform::PreferenceStore& store, const TempDir& assets,
                      const std::string& url) {
    // Declared before the scene and so destroyed after it: the engine calls this object as a frame
    // observer and must not outlive it.
    ServicesDouble services;
    SceneFixture scene;
    // The store belongs to the caller and survives this function, which is how one run hands its
    // country code to the next.
    platform::PreferenceStore::SetCurrent(&store);
    scene.Engine().AddObserver(services);
    UseGeolocationUrl(assets, url);
    // The code is static and would carry over from the previous run. Once cleared, what is
    // returned must come from the store or a new lookup.
    Ads::UserCountryCode.clear();
    Ads& ads = *Ads::Instance();
    ads.Init();
    // Allows at least 10 s of real time, well above the 2 s limit on a request. The sleep gives
    // the request time to finish, as stepping frames alone may run faster than the clock.
    for (int i = 0; i < 5000 && !ads.initialized; ++i) {
        scene.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(ads.initialized);
    RestoreSearchRoots();
    return Ads::UserCountryCode;
}

TEST(CountryLookupRunsTest, StoredCodeIsUsedAtTheNextStartWithoutARequest) {
    GeoServer server;
    TempDir assets;
    platform::PreferenceStore store;
    EXPECT_EQ(StartOnce(store, assets, server.Url("/pk")), "pk");
    EXPECT_EQ(server.requests, 1);
    // The second address would answer "DE", so still getting "pk" with the count at 1 proves that
    // no request was made.
    EXPECT_EQ(StartOnce(store, assets, server.Url("/de")), "pk");
    EXPECT_EQ(server.requests, 1);
}

TEST(CountryLookupRunsTest, EmptyCodeIsAskedForAgainAtTheNextStart) {
    GeoServer server;
    TempDir assets;
    platform::PreferenceStore store;
    EXPECT_EQ(StartOnce(store, assets, server.Url("/nocode")), "");
    // An empty result is not remembered as an answer, so the second start asks again and the count
    // reaches 2.
    EXPECT_EQ(StartOnce(store, assets, server.Url("/de")), "de");
    EXPECT_EQ(server.requests, 2);
}

TEST_F(CountryLookupTest, BadStoredCodeIsDroppedAndLookedUpAgain) {
    UseGeolocationUrl(server.Url("/de"));
    // A stored value is checked before use. This one is dropped with a log entry, one request is
    // made, and its answer overwrites the preference.
    platform::PreferenceStore::Current().SetString(Ads::COUNTRY_CODE_KEY, "../../x");
    ASSERT_TRUE(StartAndWait());
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(Stored(), "de");
    EXPECT_TRUE(Logged("COUNTRY_CODE_KEY: not a two-letter country code"));
}

TEST_F(CountryLookupTest, WithoutAnAddressThereIsNoLookup) {
    ASSERT_TRUE(StartAndWait());  // the shipped asset configures no address
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(Ads::UserCountryCode, "");
    EXPECT_TRUE(Logged("no geolocation address is configured"));
}

// A path on the local server, or "refused" for a port nobody listens on.
struct FailedLookup {
    const char* name;
    const char* path;
    const char* logged;
};

// CountryLookupTest is already a gtest fixture, so only the parameter interface is added here.
class FailedLookupTest : public CountryLookupTest,
                         public ::testing::WithParamInterface<FailedLookup> {};

// Every failed lookup ends start-up with an empty code: nothing stored, the configured ads and
// the reason logged.
TEST_P(FailedLookupTest, EndsWithAnEmptyCode) {
    const FailedLookup& c = GetParam();
    // The closed port is looked up only for the "refused" row. Other rows use their path on the
    // fixture's server.
    const std::string url = std::string(c.path) == "refused"
                                ? "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"
                                : server.Url(c.path);
    UseGeolocationUrl(url);
    ASSERT_TRUE(StartAndWait());
    EXPECT_EQ(Ads::UserCountryCode, "");
    // Stored() could not tell an empty string that was saved from no entry at all.
    EXPECT_FALSE(platform::PreferenceStore::Current().HasKey(Ads::COUNTRY_CODE_KEY));
    EXPECT_EQ(InterstitialUnit(), CONFIGURED_INTERSTITIAL);
    EXPECT_FALSE(Sent("use_test_ads_"));
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_TRUE(Logged("qorvin: countryCode: "));
}

// Some causes share a message: an array is reported like an object without the key, a number like
// a code of three letters, and a read time-out like a refused connection.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedLookupTest,
    ::testing::Values(FailedLookup{"NoCountryCode", "/nocode", "no \"countryCode\""},
                      FailedLookup{"EmptyBody", "/empty", "empty body"},
                      FailedLookup{"NotJson", "/notjson", "not JSON"},
                      FailedLookup{"NotAnObject", "/array", "no \"countryCode\""},
                      FailedLookup{"CodeNotText", "/number", "not two letters"},
                      FailedLookup{"CodeNotTwoLetters", "/long", "not two letters"},
                      FailedLookup{"BodyOverTheCap", "/big",
                                   "Error: reply body larger than 4096 bytes"},
                      FailedLookup{"TimedOut", "/slow", "Error: request failed"},
                      FailedLookup{"Status500", "/fail", "HTTP Error: HTTP status 500"},
                      FailedLookup{"Refused", "refused", "Error: request failed"}),
    [](const ::testing::TestParamInfo<FailedLookup>& testInfo) {
        // The name becomes part of the test's name, so it must be unique among the rows and hold
        // only letters and digits.
        return std::string(testInfo.param.name);
    });

}  // namespace
}  // namespace emberhold::test

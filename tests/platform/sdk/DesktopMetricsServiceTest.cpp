/*
 * Checks the two halves of the desktop metrics service: events written to events.jsonl, and remote
 * configuration read from remote_config.json. Initialize reads the file at once but announces it
 * through the main-thread queue, so the listener runs at the next Drain. After that, Tick looks
 * for changes to the file, and a good new version replaces the values and raises another update. A
 * bad version only causes a warning. The updates counter records how often the listener ran.
 */
#include "platform/sdk/DesktopMetricsService.h"

#include <chrono>
#include <filesystem>

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::AdAction;
using platform::AdType;
using platform::DesktopMetricsService;
using platform::MainThreadQueue;
using platform::MetricsService;
using platform::ProgressionStatus;

class DesktopMetricsServiceTest : public emberhold::test::SdkFixture {
protected:
    // Sets the listener after Initialize on purpose: the first update is still waiting in the
    // queue, so the Drain delivers it and updates becomes 1, provided the file is absent or valid.
    void Start() {
        metrics.Initialize();
        metrics.SetRemoteConfigListener([this] { ++updates; });
        MainThreadQueue::Drain();
    }

    // Rewrites the configuration with a later time stamp, so the change shows on any disk.
    void Rewrite(const std::string& text) {
        const auto path = dir.Path() / "remote_config.json";
        // The stamp must be read before WriteFile replaces it. Each rewrite therefore lies 10 s
        // after the one before, even when several follow each other within one tick of the disk's
        // clock. A file that did not exist counts from the default time value.
        const auto before = std::filesystem::exists(path) ? std::filesystem::last_write_time(path)
                                                          : std::filesystem::file_time_type{};
        WriteFile("remote_config.json", text);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(10));
    }

    void Run(double seconds) {
        Advance(seconds, [this] { metrics.Tick(); });
    }

    // Built on the fixture's own log, so Lines and EventNames can read back what the service
    // writes.
    DesktopMetricsService metrics{log, dir.Path() / "remote_config.json"};
    int updates = 0;
};

TEST_F(DesktopMetricsServiceTest, EventsAreWrittenWithTheirKind) {
    MetricsService& service = metrics;
    service.DesignEvent("level_7_start");
    service.DesignEvent("score", 2.5f, {{"param", "value"}});
    service.ProgressionEvent(ProgressionStatus::Start, "level_007");
    // Progression parts are joined with a colon, and the empty third part adds none: "world" and
    // "level_012" give "world:level_012".
    service.ProgressionEvent(ProgressionStatus::Fail, "world", "level_012", "");
    service.AdEvent(AdAction::Show, AdType::Interstitial, "mediation", "next_level_click");
    // Setting the dimension writes a line of its own and marks later events only. That makes seven
    // lines: two design, two progression, one ad, one dimension and one more design event that
    // carries "B".
    service.SetCustomDimension01("B");
    service.DesignEvent("after_dimension");
    const auto lines = Lines("metrics");
    ASSERT_EQ(lines.size(), 7u);
    // Comparing the whole object also proves that an event without value or parameters gets no
    // such fields.
    EXPECT_EQ(
        lines[0],
        (nlohmann::json{{"backend", "metrics"}, {"event", "level_7_start"}, {"kind", "design"}}));
    // 2.5 has an exact binary form, so the float survives the trip through JSON and can be
    // compared for equality.
    EXPECT_EQ(lines[1]["value"], 2.5);
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"param", "value"}}));
    EXPECT_EQ(lines[2]["event"], "level_007");
    EXPECT_EQ(lines[2]["kind"], "progression");
    EXPECT_EQ(lines[2]["status"], "Start");
    EXPECT_EQ(lines[3]["event"], "world:level_012");
    EXPECT_EQ(lines[3]["status"], "Fail");
    EXPECT_EQ(lines[4], (nlohmann::json{{"backend", "metrics"},
                                        {"event", "Show_Interstitial"},
                                        {"kind", "ad"},
                                        {"action", "Show"},
                                        {"ad_type", "Interstitial"},
                                        {"sdk", "mediation"},
                                        {"placement", "next_level_click"}}));
    EXPECT_EQ(lines[5]["event"], "custom_dimension_01");
    EXPECT_EQ(lines[5]["value"], "B");
    EXPECT_EQ(lines[6]["custom_dimension_01"], "B");
    EXPECT_FALSE(lines[0].contains("custom_dimension_01"));
}

TEST_F(DesktopMetricsServiceTest, NamelessEventsAreReportedAndDropped) {
    // An event with no name gives one warning and no line, hence two warnings for the two calls
    // and an empty log.
    metrics.DesignEvent("", std::nullopt, {});
    metrics.ProgressionEvent(ProgressionStatus::Complete, "", "", "");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(logs.warnings.size(), 2u);
}

// A missing file is a valid, empty configuration: the service becomes ready, raises one update and
// answers reads with the caller's default.
TEST_F(DesktopMetricsServiceTest, MissingFileIsAnEmptyConfigurationDeliveredOnce) {
    EXPECT_FALSE(metrics.IsRemoteConfigReady());
    Start();
    EXPECT_TRUE(metrics.IsRemoteConfigReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(metrics.RemoteConfigString("fs_time", "35"), "35");
    EXPECT_EQ(metrics.RemoteConfigInt("level_ab", 0), 0);
    metrics.Initialize();
    MainThreadQueue::Drain();
    EXPECT_EQ(updates, 1) << "a second Initialize does nothing";
}

// Values are kept as text and converted on reading, so the JSON number 20 can be read as "20", 20
// or 20.0f, and the string "2" as the integer 2.
TEST_F(DesktopMetricsServiceTest, FileIsReadAtStartAndTheUpdateFollowsOnTheQueue) {
    WriteFile("remote_config.json", R"({"fs_time": 20, "level_ab": "2", "use_timer": false})");
    metrics.Initialize();
    metrics.SetRemoteConfigListener([this] { ++updates; });
    EXPECT_TRUE(metrics.IsRemoteConfigReady());
    EXPECT_EQ(updates, 0) << "delivered through the main-thread queue";
    MainThreadQueue::Drain();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(metrics.RemoteConfigString("fs_time", "35"), "20");
    EXPECT_EQ(metrics.RemoteConfigInt("fs_time", 35), 20);
    EXPECT_EQ(metrics.RemoteConfigInt("level_ab", 0), 2);
    EXPECT_EQ(metrics.RemoteConfigString("use_timer", "true"), "false");
    EXPECT_FLOAT_EQ(metrics.RemoteConfigFloat("fs_time", 1.0f), 20.0f);
    EXPECT_EQ(metrics.RemoteConfigString("absent", "d"), "d");
}

TEST_F(DesktopMetricsServiceTest, ChangeWhileRunningIsSeenWithinASecond) {
    WriteFile("remote_config.json", R"({"fs_time": 20})");
    Start();
    // Twelve frames pass over an untouched file, and the count must stay at the one update from
    // Start.
    Run(3.0);
    EXPECT_EQ(updates, 1) << "an unchanged file is not delivered again";

    Rewrite(R"({"fs_time": 10})");
    Run(1.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(metrics.RemoteConfigInt("fs_time", 35), 10);
}

TEST_F(DesktopMetricsServiceTest, FileAppearingLaterIsDelivered) {
    // The first update is the empty configuration from Start; the file that appears afterwards
    // makes the second.
    Start();
    WriteFile("remote_config.json", R"({"level_ab": 1})");
    Run(1.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(metrics.RemoteConfigInt("level_ab", 0), 1);
}

TEST_F(DesktopMetricsServiceTest, MalformedFileIsReportedAndThePreviousValuesStay) {
    WriteFile("remote_config.json", R"({"fs_time": 20})");
    Start();
    // One text for each way to fail: broken syntax, a root that is not an object, and a value that
    // is not a scalar.
    const char* bad[] = {R"({"fs_time": )", R"([1, 2])", R"({"fs_time": {"v": 1}})"};
    for (const char* text : bad) {
        // Cleared on each pass, so that every bad text has to produce its own warning and cannot
        // pass on an earlier one.
        logs.warnings.clear();
        Rewrite(text);
        Run(1.0);
        EXPECT_EQ(updates, 1) << text;
        EXPECT_EQ(metrics.RemoteConfigInt("fs_time", 35), 20) << text;
        EXPECT_TRUE(Warned("remote_config.json")) << text;
    }
    Rewrite(R"({"fs_time": 15})");
    Run(1.0);
    EXPECT_EQ(updates, 2) << "a corrected file is taken";
    EXPECT_EQ(metrics.RemoteConfigInt("fs_time", 35), 15);
}

// Unlike a missing file, an unreadable one at start leaves the service not ready and raises no
// update, though reads still return their defaults.
TEST_F(DesktopMetricsServiceTest, MalformedFileAtStartLeavesTheConfigurationNotReady) {
    WriteFile("remote_config.json", "not json");
    Start();
    EXPECT_FALSE(metrics.IsRemoteConfigReady());
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Warned("not valid JSON"));
    EXPECT_EQ(metrics.RemoteConfigString("fs_time", "35"), "35");
}

TEST_F(DesktopMetricsServiceTest, UpdateQueuedBeforeDestructionIsDropped) {
    {
        // There is no file here, so Initialize queues the update for the empty configuration. The
        // service is destroyed before the Drain, and the queued call must then do nothing.
        DesktopMetricsService shortLived(log, dir.Path() / "remote_config.json");
        shortLived.SetRemoteConfigListener([this] { ++updates; });
        shortLived.Initialize();
    }
    MainThreadQueue::Drain();
    EXPECT_EQ(updates, 0);
}

}  // namespace

/*
 * Runs the desktop analytics services against an event log and checks which events end up in it.
 * The app service answers its dependency check through MainThreadQueue, so a test has to drain
 * that queue before the answer arrives, and events logged earlier are dropped. The engine service
 * writes without such a check. Results are read back as JSON lines filtered by backend name,
 * together with the captured warnings.
 */
#include "platform/sdk/DesktopAppAnalytics.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/sdk/DesktopEngineAnalytics.h"
#include "platform/sdk/SdkFixture.h"

namespace {

using platform::AppAnalyticsService;
using platform::DependencyStatus;
using platform::DesktopAppAnalytics;
using platform::DesktopEngineAnalytics;
using platform::EventLog;
using platform::MainThreadQueue;

class DesktopAppAnalyticsTest : public emberhold::test::SdkFixture {
protected:
    // Starts the check and drains the queue until it answers (bounded: about 5 s).
    std::optional<DependencyStatus> Check(AppAnalyticsService& service) {
        std::optional<DependencyStatus> status;
        service.CheckDependencies([&](DependencyStatus s) { status = s; });
        // Sleeps only while there is no answer. On timeout the result is empty, so the caller's
        // comparison fails instead of the test hanging.
        for (int i = 0; i < 5000 && !status; ++i) {
            MainThreadQueue::Drain();
            if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return status;
    }

    // Each test gets a new fixture, so the service starts out unchecked every time.
    DesktopAppAnalytics analytics{log};
};

TEST_F(DesktopAppAnalyticsTest, CheckAnswersAvailableOnTheMainThread) {
    const auto caller = std::this_thread::get_id();
    std::thread::id answeredOn;
    bool answered = false;
    analytics.CheckDependencies([&](DependencyStatus s) {
        answered = true;
        answeredOn = std::this_thread::get_id();
        EXPECT_EQ(s, DependencyStatus::Available);
    });
    // Spelled out instead of using Check because the callback also has to note its thread. Drain
    // runs on the calling thread, which is why both ids must match.
    for (int i = 0; i < 5000 && !answered; ++i) {
        MainThreadQueue::Drain();
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(answeredOn, caller);
    EXPECT_TRUE(analytics.IsAvailable());
}

TEST_F(DesktopAppAnalyticsTest, EventsBeforeTheCheckAreDroppedWithOneWarning) {
    analytics.LogEvent("level_1_start", {});
    analytics.LogEvent("level_1_win", {});
    EXPECT_TRUE(Lines().empty());
    // Two events were dropped, but only the first one warns.
    EXPECT_EQ(logs.warnings.size(), 1u);
    ASSERT_EQ(Check(analytics), DependencyStatus::Available);
    analytics.LogEvent("level_2_start", {{"mode", "fpv"}});
    const auto lines = Lines("app_analytics");
    // A single line shows that the early events were not held back and written after the check.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"backend", "app_analytics"},
                                        {"event", "level_2_start"},
                                        {"params", {{"mode", "fpv"}}}}));
}

TEST_F(DesktopAppAnalyticsTest, NamesThePhoneServiceWouldRefuseAreWarnedAboutButKept) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Letters, digits and underscores pass, but the name must start with a letter. The two long
    // names mark the limit: 40 characters pass, 41 do not.
    const Case cases[] = {{"level_7_start", true},
                          {"Show_Interstitial", true},
                          {"use_test_ads_", true},
                          {"non-organic", false},
                          {"7_level", false},
                          {"", false},
                          {"_private", false},
                          {"a234567890123456789012345678901234567890", true},
                          {"a2345678901234567890123456789012345678901", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopAppAnalytics::IsValidEventName(c.name), c.valid) << c.name;
    }
    ASSERT_EQ(Check(analytics), DependencyStatus::Available);
    analytics.LogEvent("non-organic", {});
    EXPECT_TRUE(Warned("non-organic"));
    // An invalid name costs a warning, not the event.
    EXPECT_EQ(EventNames("app_analytics"), std::vector<std::string>{"non-organic"});
}

TEST_F(DesktopAppAnalyticsTest, UnwritableEventLogMeansMissing) {
    // A directory occupies the path the log wants to write as a file, so it cannot be opened for
    // writing.
    std::filesystem::create_directory(dir.File("blocked"));
    EventLog blocked(dir.Path() / "blocked");
    DesktopAppAnalytics service(blocked);
    EXPECT_EQ(Check(service), DependencyStatus::Missing);
    EXPECT_FALSE(service.IsAvailable());
}

TEST_F(DesktopAppAnalyticsTest, AnswerQueuedAfterDestructionIsDropped) {
    bool answered = false;
    {
        // Goes out of scope before anything is drained, so the callback must not run later;
        // answered lives outside the block to be checked afterwards.
        DesktopAppAnalytics shortLived(log);
        shortLived.CheckDependencies([&](DependencyStatus) { answered = true; });
    }
    MainThreadQueue::Drain();
    EXPECT_FALSE(answered);
}

TEST_F(DesktopAppAnalyticsTest, EngineAnalyticsWritesCustomEvents) {
    DesktopEngineAnalytics engine(log);
    engine.CustomEvent("level_3_win", {});
    engine.CustomEvent("with_field", {{"param", "value"}});
    engine.CustomEvent("", {});
    const auto lines = Lines("engine_analytics");
    // Three calls give two lines: the empty name is not written and accounts for the one warning.
    ASSERT_EQ(lines.size(), 2u);
    // Without parameters the line has no "params" key at all, since the whole object is compared.
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"backend", "engine_analytics"}, {"event", "level_3_win"}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"param", "value"}}));
    EXPECT_EQ(logs.warnings.size(), 1u);
}

}  // namespace

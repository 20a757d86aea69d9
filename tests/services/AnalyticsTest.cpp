/*
 * Drives the Analytics singleton against the recording services of the fixture and checks what
 * each back end received. A test brings analytics up with Init and an answered dependency check,
 * then triggers events, delivers a remote configuration or steps frames until the attribution poll
 * runs. Event tests read the newest entry of the recorded lists, while configuration tests read
 * the value back from Ads, Gameplay or Analytics. Init has to come before Answer and Deliver,
 * because both pass their data to callbacks that analytics registers while starting.
 */
#include "services/Analytics.h"

#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "services/Ads.h"
#include "services/ServicesFixture.h"

namespace emberhold::test {
namespace {

using platform::AdAction;
using platform::AdType;
using platform::DependencyStatus;
using platform::ProgressionStatus;

class AnalyticsTest : public ServicesFixture {
protected:
    // Answer hands its status to the callback that Init left pending. With the two calls swapped
    // there would be nothing to answer, and app analytics would stay uninitialized.
    Analytics& StartAnalytics() {
        Analytics& analytics = *Analytics::Instance();
        analytics.Init();
        services.appAnalytics.Answer(DependencyStatus::Available);
        return analytics;
    }

    // Needs at least one recorded progression, since back() on an empty vector is undefined. The
    // reference goes stale when the next progression is recorded, so read it at once.
    const RecordingMetrics::Progression& LastProgression() const {
        return services.metrics.progressions.back();
    }
};

TEST_F(AnalyticsTest, EventsReachAppAnalyticsOnlyAfterTheDependencyCheck) {
    Analytics& analytics = *Analytics::Instance();
    analytics.Init();
    EXPECT_TRUE(analytics.MetricsInitialized);
    EXPECT_EQ(services.metrics.initializeCalls, 1);
    // Sent while the check is still open: metrics records it right away, app analytics never gets
    // it, and the later answer does not replay it. That is why the app list below holds "late"
    // alone.
    analytics.LogEvent("early");
    services.appAnalytics.Answer(DependencyStatus::Available);
    EXPECT_TRUE(analytics.AppAnalyticsInitialized);
    analytics.LogEvent("late");
    EXPECT_EQ(Events(), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(services.metrics.designEvents, (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(services.appAnalytics.events, (std::vector<std::string>{"late"}));
    // A second Init must not initialize the metrics service again, so the count stays at 1.
    analytics.Init();
    EXPECT_EQ(services.metrics.initializeCalls, 1);
}

TEST_F(AnalyticsTest, FailedDependencyCheckWarnsAndKeepsAppAnalyticsOut) {
    Analytics& analytics = *Analytics::Instance();
    analytics.Init();
    // A status other than Available leaves app analytics off for good in this run, but metrics
    // still records the event. The log has to name the status received.
    services.appAnalytics.Answer(DependencyStatus::UpdateRequired);
    analytics.LogEvent("level_1_start");
    EXPECT_FALSE(analytics.AppAnalyticsInitialized);
    EXPECT_TRUE(services.appAnalytics.events.empty());
    EXPECT_EQ(services.metrics.designEvents.size(), 1u);
    EXPECT_TRUE(Logged("UpdateRequired"));
}

// The overload with a key and a value sends a one-entry table to engine analytics and metrics. App
// analytics is left out even though its dependency check succeeded here.
TEST_F(AnalyticsTest, EventWithOneFieldSkipsAppAnalytics) {
    Analytics& analytics = StartAnalytics();
    analytics.LogEvent("shop_open", "from", "result");
    const platform::StringTable fields{{"from", "result"}};
    EXPECT_EQ(services.engineAnalytics.fields.back(), fields);
    EXPECT_EQ(services.metrics.designFields.back(), fields);
    EXPECT_TRUE(services.appAnalytics.events.empty());
}

TEST_F(AnalyticsTest, LevelEventsCarryTheLevelAndAPaddedProgressionName) {
    Analytics& analytics = StartAnalytics();
    Profile& profile = *Profile::Instance();
    const struct {
        int level;
        // The member pointer type takes no arguments, so it picks that overload of LevelStart. The
        // level then comes from the profile, which the loop sets before each call.
        void (Analytics::*send)();
        const char* event;
        ProgressionStatus status;
        const char* progression;
    } cases[] = {
        {7, &Analytics::LevelStart, "level_7_start", ProgressionStatus::Start, "level_007"},
        {12, &Analytics::LevelComplete, "level_12_win", ProgressionStatus::Complete, "level_012"},
        {12, &Analytics::LevelFail, "level_12_lose", ProgressionStatus::Fail, "level_012"},
        {99, &Analytics::LevelTimeout, "level_99_timeout", ProgressionStatus::Fail, "level_099"},
        {1234, &Analytics::LevelStart, "level_1234_start", ProgressionStatus::Start, "level_1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        profile.SetLevel(c.level);
        (analytics.*c.send)();
        EXPECT_EQ(Events().back(), c.event);
        EXPECT_EQ(services.appAnalytics.events.back(), c.event);
        EXPECT_EQ(services.metrics.designEvents.back(), c.event);
        EXPECT_EQ(LastProgression().status, c.status);
        EXPECT_EQ(LastProgression().name, c.progression);
    }
    // The explicit argument wins over the profile, which still holds 1234 from the last row.
    analytics.LevelStart(3);
    EXPECT_EQ(Events().back(), "level_3_start");
    EXPECT_EQ(LastProgression().name, "level_003");
    // The suffix is joined on exactly as passed in.
    EXPECT_EQ(Analytics::LevelEventName(5, "skiped"), "level_5_skiped");
}

TEST_F(AnalyticsTest, AdEventsAreNamedActionUnderscoreType) {
    Analytics& analytics = StartAnalytics();
    const struct {
        AdAction action;
        AdType type;
        const char* name;
    } cases[] = {
        {AdAction::Request, AdType::RewardedVideo, "Request_RewardedVideo"},
        {AdAction::FailedShow, AdType::RewardedVideo, "FailedShow_RewardedVideo"},
        {AdAction::Show, AdType::RewardedVideo, "Show_RewardedVideo"},
        {AdAction::RewardReceived, AdType::RewardedVideo, "RewardReceived_RewardedVideo"},
        {AdAction::Request, AdType::Interstitial, "Request_Interstitial"},
        {AdAction::FailedShow, AdType::Interstitial, "FailedShow_Interstitial"},
        {AdAction::Show, AdType::Interstitial, "Show_Interstitial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One call must show up in three places: as a joined name in both event lists, and as
        // separate action, type, network and placement values in the metrics ad record.
        analytics.AdEvent(c.action, c.type, Ads::AD_NETWORK_NAME, "skip_level");
        EXPECT_EQ(Events().back(), c.name);
        EXPECT_EQ(services.appAnalytics.events.back(), c.name);
        const auto& ad = services.metrics.ads.back();
        EXPECT_EQ(ad.action, c.action);
        EXPECT_EQ(ad.type, c.type);
        EXPECT_EQ(ad.sdk, Ads::AD_NETWORK_NAME);
        EXPECT_EQ(ad.placement, "skip_level");
    }
}

TEST_F(AnalyticsTest, RemoteGapIsAppliedWhenItIsAWholeNumber) {
    StartAnalytics();
    Ads& ads = *Ads::Instance();
    // Each Deliver replaces the whole configuration. Text that is no number leaves the gap at the
    // 20 already applied, while a table without the key brings it to 35.
    services.metrics.Deliver({{"fs_time", "20"}});
    EXPECT_EQ(ads.InterstitialIntervalTime(), 20);
    services.metrics.Deliver({{"fs_time", "soon"}});
    EXPECT_EQ(ads.InterstitialIntervalTime(), 20);
    EXPECT_TRUE(Logged("fs_time: not a whole number"));
    services.metrics.Deliver({});
    EXPECT_EQ(ads.InterstitialIntervalTime(), 35);
}

TEST_F(AnalyticsTest, RemoteGapOfZeroLetsEveryInterstitialThrough) {
    StartAds();
    StartAnalytics();
    services.metrics.Deliver({{"fs_time", "0"}});
    // No frame is stepped before the call, so the ad can only appear if a gap of 0 counts as
    // already elapsed.
    Ads::Instance()->ShowInterstitial("next_level_click");
    EXPECT_TRUE(services.ads.Screen());
}

TEST_F(AnalyticsTest, RemoteLevelVariantSetsTheDimension) {
    StartAnalytics();
    const struct {
        const char* value;
        int variant;
        const char* dimension;
    } cases[] = {{"2", 2, "B"}, {"0", 0, "A"}, {"-1", -1, "A"}, {"b", 0, "A"}, {" 7 ", 7, "B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // 99 is expected by no row, so a delivery that failed to write the variant cannot pass on
        // a leftover value.
        Gameplay::SetLevelVariant(99);
        services.metrics.Deliver({{"level_ab", c.value}});
        EXPECT_EQ(Gameplay::LevelVariant(), c.variant);
        EXPECT_EQ(services.metrics.dimensions.back(), c.dimension);
    }
    EXPECT_TRUE(Logged("qorvin level_ab: 7"));
}

TEST_F(AnalyticsTest, RemoteTimerSwitchIsParsed) {
    Analytics& analytics = StartAnalytics();
    services.metrics.Deliver({{"use_timer", "False"}});
    EXPECT_FALSE(analytics.UseTimer());
    // The switch is false at this point, so reading true shows that unreadable text resets it,
    // unlike fs_time, which keeps its earlier value.
    services.metrics.Deliver({{"use_timer", "maybe"}});
    EXPECT_TRUE(analytics.UseTimer());
    EXPECT_TRUE(Logged("use_timer: not true or false"));
    // Two keys in one table: the switch must not keep the gap from being read.
    services.metrics.Deliver({{"use_timer", "false"}, {"fs_time", "12"}});
    EXPECT_EQ(Ads::Instance()->InterstitialIntervalTime(), 12);
}

TEST_F(AnalyticsTest, AttributionStatusIsSentOnceInLowerCase) {
    StartAnalytics();
    // Frames are 1/60 s and the poll looks once a second, so 150 frames cover the checks at 1 s
    // and 2 s. The next 30 frames reach 3 s, where the status is found.
    Step(150);  // 2.5 s: two checks find nothing
    services.attribution.data = platform::StringTable{{"af_status", "Non-Organic"}};
    EXPECT_FALSE(Sent("non-organic"));
    Step(30);  // the third check
    EXPECT_TRUE(Sent("non-organic"));
    EXPECT_TRUE(Logged("qorvin: af_status: Non-Organic"));
    // Three more seconds with the data still present must not send the event again.
    Step(180);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "non-organic"), 1);
}

TEST_F(AnalyticsTest, AttributionPollFollowsGameTime) {
    StartAnalytics();
    services.attribution.data = platform::StringTable{{"af_status", "Organic"}};
    platform::Time::SetTimeScale(0.5f);
    // 90 frames are 1.5 s, halved by the time scale. The 30 frames that follow bring game time to
    // 1 s, the first check.
    Step(90);  // 0.75 s of game time
    EXPECT_FALSE(Sent("organic"));
    Step(30);
    EXPECT_TRUE(Sent("organic"));
    // The scale is static state that would outlive this test. A failed EXPECT does not leave the
    // function, so this line is still reached.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(AnalyticsTest, ConversionDataPresentAtTheStartSendsNothing) {
    // Set before Init on purpose: data that is already there at the start counts as known and
    // starts no event.
    services.attribution.data = platform::StringTable{{"af_status", "Organic"}};
    StartAnalytics();
    Step(180);
    EXPECT_FALSE(Sent("organic"));
}

TEST_F(AnalyticsTest, ConversionDataWithoutStatusEndsThePoll) {
    Analytics& analytics = StartAnalytics();
    Step(30);
    // The check at 1 s finds a table without af_status and stops polling, so the complete table
    // set afterwards goes unnoticed.
    services.attribution.data = platform::StringTable{{"media_source", "x"}};
    Step(60);
    services.attribution.data = platform::StringTable{{"af_status", "Organic"}};
    Step(120);
    EXPECT_FALSE(Sent("organic"));
    analytics.RequestConversion();  // the data is there now: nothing more
    Step(120);
    EXPECT_FALSE(Sent("organic"));
}

}  // namespace
}  // namespace emberhold::test

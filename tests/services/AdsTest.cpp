/*
 * Drives the Ads service against a simulated ad network, a recording metrics service and
 * switchable network and phone state. Requests are recorded within the call, while the network's
 * answers, such as an opened, failed or closed ad, arrive in a later frame, so the tests check
 * once before and once after stepping. Interstitials are held back by a time gap that both ad
 * formats restart; tests not about the gap set it to zero. The order of the recorded actions shows
 * which path a call took, and rewarded ads also report through a callback.
 */
#include "services/Ads.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/LoadingPanel.h"
#include "core/SceneMaster.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "services/ServicesFixture.h"

namespace emberhold::test {
namespace {

using platform::AdAction;
using platform::AdFormat;
using platform::AdType;

class AdsTest : public ServicesFixture {
protected:
    /// Actions of the ad events of `type` sent to the metrics service, oldest first.
    std::vector<AdAction> Actions(AdType type) const {
        std::vector<AdAction> actions;
        for (const auto& ad : services.metrics.ads)
            if (ad.type == type) actions.push_back(ad.action);
        return actions;
    }

    /// The last ad event sent to the metrics service.
    const RecordingMetrics::Ad& LastAd() const { return services.metrics.ads.back(); }

    /// Closes the simulated ad on screen once it can be closed.
    void CloseAdOnScreen() {
        // The ad refuses to close before its delay has passed, and the assert would then fail.
        StepRealSeconds(platform::SimulatedAdNetworkSettings{}.closeDelaySeconds);
        ASSERT_TRUE(services.ads.Close());
        // Delivers the close event to Ads, which is where rewards are answered.
        Step();
    }

    bool LoadingShown() {
        const LoadingPanel* panel = SceneMaster::Instance()->loadingPanel.Get();
        // The panel may not exist yet, which counts as not shown.
        return panel && panel->Owner().ActiveSelf();
    }
};

TEST_F(AdsTest, StartUpLoadsBothConfiguredAdsAndStartsTheGap) {
    // Time passes before the start so that a gap counted from the start, about 2.0, differs from
    // one left at zero.
    StepRealSeconds(2.0);
    Ads& ads = StartAds();
    ASSERT_TRUE(ads.interstitial && ads.rewardedAd);
    EXPECT_TRUE(ads.interstitial->IsLoaded());
    EXPECT_TRUE(ads.RewardAvailble());
    EXPECT_EQ(ads.rewardedAd->AdUnitId(), "emberhold/rewarded/android");
    EXPECT_EQ(ads.interstitial->AdUnitId(), "emberhold/interstitial/android");
    EXPECT_NEAR(ads.InterstitialTime(), 2.0f, 1e-3f);
    EXPECT_TRUE(Logged("Adapter: simulated is initialized."));
    EXPECT_TRUE(Logged("qorvin: countryCode: "));
    EXPECT_FALSE(Sent("use_test_ads_"));
}

TEST_F(AdsTest, SecondInitDoesNothing) {
    Ads& ads = StartAds();
    // Kept to notice a second Init() replacing the ad that is already loaded.
    const auto* interstitial = ads.interstitial.get();
    ads.Init();
    Step(2);
    EXPECT_EQ(ads.interstitial.get(), interstitial);
}

TEST_F(AdsTest, InterstitialWithinTheGapDoesNothingAndSendsNothing) {
    Ads& ads = StartAds();
    StepRealSeconds(30.0);
    ads.ShowInterstitial("next_level_click");
    Step();
    EXPECT_TRUE(services.metrics.ads.empty());
    EXPECT_FALSE(services.ads.Screen());
    EXPECT_FALSE(LoadingShown());
}

TEST_F(AdsTest, InterstitialAfterTheGapShowsAndRestartsTheGap) {
    Ads& ads = StartAds();
    // Half a second past the gap, so rounding in the stepped time cannot leave the call just
    // inside it.
    StepRealSeconds(Ads::DEFAULT_INTERSTITIAL_INTERVAL + 0.5);
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(services.ads.Screen());
    // The request carries the placement given by the caller; the later Show event carries the
    // fixed word "interstitial".
    EXPECT_EQ(LastAd().action, AdAction::Request);
    EXPECT_EQ(LastAd().placement, "next_level_click");
    EXPECT_EQ(LastAd().sdk, Ads::AD_NETWORK_NAME);
    Step();  // the opening event
    EXPECT_EQ(LastAd().action, AdAction::Show);
    EXPECT_EQ(LastAd().placement, "interstitial");
    EXPECT_TRUE(Sent("Show_Interstitial"));
    // The gap counts from the moment the ad opens, not from when it closes.
    const float opened = ads.InterstitialTime();
    EXPECT_NEAR(opened, platform::Time::RealTimeSinceStartup(), 1e-3);
    CloseAdOnScreen();
    ads.ShowInterstitial("replay_level_click");
    EXPECT_EQ(LastAd().action, AdAction::Show);  // within the new gap: nothing sent
}

TEST_F(AdsTest, ShownInterstitialIsRequestedAgainByTheNextEligibleCall) {
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    ads.ShowInterstitial("next_level_click");
    Step();
    CloseAdOnScreen();
    const auto* shown = ads.interstitial.get();
    ads.ShowInterstitial("next_level_click");
    // An ad can be shown once. The second call replaces the used one and records Request and
    // FailedShow, because the new ad is still loading at that point.
    EXPECT_NE(ads.interstitial.get(), shown);
    EXPECT_EQ(
        Actions(AdType::Interstitial),
        (std::vector{AdAction::Request, AdAction::Show, AdAction::Request, AdAction::FailedShow}));
    EXPECT_TRUE(Sent("attemp_request_interstitial"));
    // Time for the replacement to load, after which the same call does show an ad.
    StepRealSeconds(0.6);
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(services.ads.Screen());
}

TEST_F(AdsTest, FailedLoadIsRequestedAgainByTheNextCall) {
    // Set before the start, since the first load happens there.
    services.ads.SetLoadFailure(AdFormat::Interstitial, true);
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    EXPECT_FALSE(ads.interstitial->IsLoaded());
    // Lifted before the call, so the ad can load only through the new request that the call makes.
    services.ads.SetLoadFailure(AdFormat::Interstitial, false);
    ads.ShowInterstitial("next_level_click");
    EXPECT_EQ(Actions(AdType::Interstitial),
              (std::vector{AdAction::Request, AdAction::FailedShow}));
    EXPECT_FALSE(LoadingShown());
    StepRealSeconds(0.6);
    EXPECT_TRUE(ads.interstitial->IsLoaded());
}

TEST_F(AdsTest, UnloadedInterstitialWithoutNetworkRequestsNothing) {
    services.ads.SetLoadFailure(AdFormat::Interstitial, true);
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    // Cut after the start, so the missing network affects the repeated request alone.
    services.network.reachable = false;
    const auto* before = ads.interstitial.get();
    ads.ShowInterstitial("next_level_click");
    EXPECT_EQ(ads.interstitial.get(), before);
    // A Request without FailedShow: offline, the call ends before it tries to load again.
    EXPECT_EQ(Actions(AdType::Interstitial), (std::vector{AdAction::Request}));
    EXPECT_FALSE(Sent("attemp_request_interstitial"));
}

TEST_F(AdsTest, FailedShowHidesTheLoadingPanel) {
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    services.ads.SetShowFailure(AdFormat::Interstitial, true);
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(LoadingShown());
    Step(20);  // the failure, then the panel's 0.2 s fade
    EXPECT_FALSE(LoadingShown());
    // The failure arrives as an event after the show was started, and it adds no action of its
    // own.
    EXPECT_EQ(Actions(AdType::Interstitial), (std::vector{AdAction::Request}));
}

TEST_F(AdsTest, OffThePhoneALoadedInterstitialIsNotShown) {
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    // Switched after loading, so the ad is ready and being off the phone is what stops it.
    services.android.mobile = false;
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(services.ads.Screen());
    // The ad is not used up by the call.
    EXPECT_TRUE(ads.interstitial->IsLoaded());
}

TEST_F(AdsTest, VipNeverGetsAnInterstitialButCanWatchRewardedAds) {
    Profile::Instance()->SetVIP(true);
    Ads& ads = StartAds();
    ads.SetInterstitialIntervalTime(0);
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(Actions(AdType::Interstitial).empty());
    EXPECT_FALSE(services.ads.Screen());
    EXPECT_TRUE(Logged("emberhold VIP"));
    // An optional tells "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
    ads.ShowRewardedAd([&](bool ok) { answer = ok; }, "more_stars");
    Step();
    CloseAdOnScreen();
    EXPECT_EQ(answer, true);
}

TEST_F(AdsTest, RewardedAdAnswersTrueWhenItClosesAndRestartsTheGap) {
    Ads& ads = StartAds();
    StepRealSeconds(40.0);
    std::optional<bool> answer;
    ads.ShowRewardedAd([&](bool ok) { answer = ok; }, "skip_level");
    // Nothing is answered while the ad is on screen; the answer comes with the close.
    EXPECT_FALSE(answer);
    EXPECT_NEAR(ads.InterstitialTime(), platform::Time::RealTimeSinceStartup(), 1e-3);
    EXPECT_EQ(Actions(AdType::RewardedVideo), (std::vector{AdAction::Request, AdAction::Show}));
    EXPECT_EQ(LastAd().placement, "skip_level");
    CloseAdOnScreen();
    EXPECT_EQ(answer, true);
    // The callback is dropped once used, so a later event cannot answer it again.
    EXPECT_FALSE(ads.RewardCallback);
    EXPECT_EQ(LastAd().action, AdAction::RewardReceived);
    EXPECT_EQ(LastAd().placement, "none");
    ads.ShowInterstitial("next_level_click");  // the gap restarted at the rewarded ad
    EXPECT_TRUE(Actions(AdType::Interstitial).empty());
}

// Callers such as the skip wait behind the loading shield for the answer.
TEST_F(AdsTest, RewardedAdThatFailsToShowAnswersFalseOnceWithTheNotice) {
    Ads& ads = StartAds();
    services.ads.SetShowFailure(AdFormat::Rewarded, true);
    // A list records how often the callback ran, which a single flag would hide.
    std::vector<bool> answers;
    SceneMaster::Instance()->ShowLoading(1.0f, true);
    ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, "skip_level");
    // The failure is reported in the next frame, not within the call.
    EXPECT_TRUE(answers.empty());
    Step();  // the failure event
    EXPECT_EQ(answers, (std::vector{false}));
    EXPECT_FALSE(ads.RewardCallback);
    EXPECT_EQ(services.android.toasts, (std::vector<std::string>{Ads::NO_AD_NOTICE}));
    EXPECT_FALSE(services.ads.Screen());
    Step(20);  // the panel's 0.2 s fade
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(answers, (std::vector{false}));
}

TEST_F(AdsTest, SecondRewardedAdInARowAnswersFalseWithTheNotice) {
    Ads& ads = StartAds();
    std::vector<bool> answers;
    ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, "more_stars");
    const auto* shown = ads.rewardedAd.get();
    ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, "skip_level");
    // The second caller is refused at once while the first ad is still showing and its caller
    // still waiting.
    EXPECT_EQ(answers, (std::vector{false}));
    EXPECT_NE(ads.rewardedAd.get(), shown);
    EXPECT_EQ(services.android.toasts, (std::vector<std::string>{Ads::NO_AD_NOTICE}));
    EXPECT_TRUE(Sent("attemp_request_reward"));
    EXPECT_EQ(
        Actions(AdType::RewardedVideo),
        (std::vector{AdAction::Request, AdAction::Show, AdAction::Request, AdAction::FailedShow}));
    CloseAdOnScreen();
    // The first caller gets its own true on closing: the refused call did not take over the
    // waiting callback. The order shows the refusal came first.
    EXPECT_EQ(answers, (std::vector{false, true}));
}

TEST_F(AdsTest, RewardedAdWithoutCallbackWorksTheSame) {
    Ads& ads = StartAds();
    // Both calls go without a callback and with an empty placement; the action list has to match
    // the case with callbacks, including the reward at the end.
    ads.ShowRewardedAd(nullptr, "");
    ads.ShowRewardedAd(nullptr, "");
    Step();
    CloseAdOnScreen();
    EXPECT_EQ(Actions(AdType::RewardedVideo),
              (std::vector{AdAction::Request, AdAction::Show, AdAction::Request,
                           AdAction::FailedShow, AdAction::RewardReceived}));
}

TEST_F(AdsTest, OffThePhoneRewardedAnswersTrueAtOnceWithoutAnAd) {
    services.android.mobile = false;
    Ads& ads = StartAds();
    std::optional<bool> answer;
    ads.ShowRewardedAd([&](bool ok) { answer = ok; }, "skip_level");
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(services.ads.Screen());
    // The request is recorded and no Show follows, since no ad was involved in the answer.
    EXPECT_EQ(Actions(AdType::RewardedVideo), (std::vector{AdAction::Request}));
}

TEST_F(AdsTest, BeforeTheNetworkStartedRewardedAnswersFalseAndInterstitialDoesNothing) {
    Ads& ads = *Ads::Instance();
    // Init() is called directly and no frame is stepped, which keeps the test in the moment before
    // the network has answered.
    ads.Init();  // the network's answer waits for the next frame
    ASSERT_FALSE(ads.initialized);
    std::optional<bool> answer;
    ads.ShowRewardedAd([&](bool ok) { answer = ok; }, "skip_level");
    EXPECT_EQ(answer, false);
    EXPECT_EQ(services.android.toasts, (std::vector<std::string>{Ads::NO_AD_NOTICE}));
    EXPECT_EQ(Actions(AdType::RewardedVideo),
              (std::vector{AdAction::Request, AdAction::FailedShow}));
    // Before the start there is no attempt to load a new ad, unlike a refusal after it.
    EXPECT_FALSE(Sent("attemp_request_reward"));
    ads.SetInterstitialIntervalTime(0);
    ads.ShowInterstitial("next_level_click");
    EXPECT_TRUE(Actions(AdType::Interstitial).empty());
    Step();
    EXPECT_TRUE(ads.initialized);
}

TEST_F(AdsTest, DebugSettingsMarkTestDevices) {
    Ads& ads = *Ads::Instance();
    ads.adsSetting = AdsSetting{};
    ads.adsSetting->debug = true;
    ads.adsSetting->testDeviceIds = {"device-1"};
    // The handler is called by hand with made-up adapter states. NotReady is logged, the cast
    // value 7 logs nothing, and neither keeps the service from becoming initialized.
    ads.OnInitializationComplete({{"slow", {platform::AdapterState::NotReady, ""}},
                                  {"odd", {static_cast<platform::AdapterState>(7), ""}}});
    EXPECT_EQ(services.ads.TestDeviceIds(), (std::vector<std::string>{"device-1"}));
    EXPECT_TRUE(Logged("Adapter: slow not ready."));
    EXPECT_FALSE(Logged("Adapter: odd"));
    EXPECT_TRUE(ads.initialized);
}

}  // namespace
}  // namespace emberhold::test

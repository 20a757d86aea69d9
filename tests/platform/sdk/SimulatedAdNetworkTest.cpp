/*
 * Checks the simulated ad network from loading an ad through showing and closing it to the events
 * it raises. Results do not reach the handlers inside the call that causes them: they wait in
 * `MainThreadQueue`, so a test acts, drains the queue and then compares what its `Recorder` saw.
 * Loading and the closing countdown follow the virtual clock, which `Run` moves in quarter-second
 * frames while ticking the network. The network holds one screen for all ads, and its steps also
 * go to the fixture's event log.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::AdapterState;
using platform::AdapterStatusMap;
using platform::AdError;
using platform::AdEvents;
using platform::AdFormat;
using platform::AdNetwork;
using platform::AdReward;
using platform::FullScreenAd;
using platform::MainThreadQueue;
using platform::SimulatedAdNetwork;

// Records every event of one ad, in order, as short words.
struct Recorder {
    // Errors and rewards are kept apart from the words, so `errors[0]` belongs to the first
    // failure and not to the first event.
    std::vector<std::string> seen;
    std::vector<AdError> errors;
    std::vector<AdReward> rewards;

    // The handlers capture `this`, so the recorder must stay in place for as long as an ad may
    // call them. The tests declare it before the ad, which is then destroyed first.
    AdEvents Events() {
        // Filled by position: opening, closed, failedToLoad, failedToShow, earnedReward. The two
        // failure handlers have the same type, so swapping them would still compile.
        return {[this] { seen.push_back("opening"); }, [this] { seen.push_back("closed"); },
                [this](const AdError& e) {
                    seen.push_back("failedToLoad");
                    errors.push_back(e);
                },
                [this](const AdError& e) {
                    seen.push_back("failedToShow");
                    errors.push_back(e);
                },
                [this](const AdReward& r) {
                    seen.push_back("earnedReward");
                    rewards.push_back(r);
                }};
    }
};

class SimulatedAdNetworkTest : public emberhold::test::SdkFixture {
protected:
    std::unique_ptr<FullScreenAd> Make(AdFormat format, Recorder& recorder) {
        auto ad = network.CreateAd(format);
        ad->SetEvents(recorder.Events());
        return ad;
    }

    // Loads `ad` and runs frames until its latency has passed.
    void LoadNow(FullScreenAd& ad) {
        // The unit id carries the format, for example "unit-rewarded", which the event log test
        // looks for.
        ad.Load("unit-" + std::string(platform::AdFormatName(ad.Format())));
        // Two frames of 0.25 s, just enough for the default latency. A failed load has also been
        // delivered by then, because `Advance` drains the queue once more after its last tick.
        Run(0.5);
    }

    void Run(double seconds) {
        Advance(seconds, [this] { network.Tick(); });
    }

    // Built after the fixture base, so the clock is already reset and `log` exists, and destroyed
    // before that log.
    SimulatedAdNetwork network{log};
};

const AdFormat FORMATS[] = {AdFormat::Interstitial, AdFormat::Rewarded};

TEST_F(SimulatedAdNetworkTest, InitializeReportsOneReadyAdapterOnTheQueue) {
    std::optional<AdapterStatusMap> adapters;
    // Called through the general interface, as a game that does not know the implementation would
    // do.
    AdNetwork& ads = network;
    ads.Initialize([&](const AdapterStatusMap& map) { adapters = map; });
    // The callback must not run inside `Initialize`; it arrives with the next drain.
    EXPECT_FALSE(adapters);
    MainThreadQueue::Drain();
    ASSERT_TRUE(adapters);
    ASSERT_EQ(adapters->size(), 1u);
    EXPECT_EQ(adapters->at(SimulatedAdNetwork::ADAPTER_NAME).state, AdapterState::Ready);
    EXPECT_EQ(EventNames("ads"), std::vector<std::string>{"initialize"});
}

TEST_F(SimulatedAdNetworkTest, LoadCompletesAfterTheLatencyOfRealTime) {
    for (AdFormat format : FORMATS) {
        Recorder recorder;
        auto ad = Make(format, recorder);
        ad->Load("unit");
        EXPECT_EQ(ad->AdUnitId(), "unit");
        // One frame is still too early, and the second one reaches the latency.
        Run(0.25);
        EXPECT_FALSE(ad->IsLoaded());
        Run(0.25);
        EXPECT_TRUE(ad->IsLoaded());
        EXPECT_TRUE(recorder.seen.empty()) << "a good load raises no event";
    }
}

TEST_F(SimulatedAdNetworkTest, LatencyComesFromTheSettings) {
    // The first setting is the load latency in seconds. This network is not the fixture's, so it
    // has to be ticked by its own lambdas and not through `Run`.
    SimulatedAdNetwork slow(log, {2.0, 3.0});
    auto ad = slow.CreateAd(AdFormat::Interstitial);
    ad->Load("unit");
    // Seven frames make 1.75 s, and the eighth below reaches exactly 2.0.
    Advance(1.75, [&] { slow.Tick(); });
    EXPECT_FALSE(ad->IsLoaded());
    Advance(0.25, [&] { slow.Tick(); });
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, LoadFailuresArePerFormat) {
    network.SetLoadFailure(AdFormat::Rewarded, true);
    Recorder interstitialEvents, rewardedEvents;
    auto interstitial = Make(AdFormat::Interstitial, interstitialEvents);
    auto rewarded = Make(AdFormat::Rewarded, rewardedEvents);
    LoadNow(*interstitial);
    LoadNow(*rewarded);
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_FALSE(rewarded->IsLoaded());
    EXPECT_EQ(rewardedEvents.seen, std::vector<std::string>{"failedToLoad"});
    EXPECT_EQ(rewardedEvents.errors[0].code, AdError::NO_FILL);
    EXPECT_TRUE(interstitialEvents.seen.empty());

    network.SetLoadFailure(AdFormat::Rewarded, false);
    // The same ad object can load again after a failure; no new one has to be created.
    LoadNow(*rewarded);
    EXPECT_TRUE(rewarded->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, EmptyAdUnitIsAnInvalidRequest) {
    Recorder recorder;
    auto ad = Make(AdFormat::Interstitial, recorder);
    ad->Load("");
    // No tick or waiting is needed: an empty id is refused at once, and only the delivery goes
    // through the queue.
    MainThreadQueue::Drain();
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"failedToLoad"});
    EXPECT_EQ(recorder.errors[0].code, AdError::INVALID_REQUEST);
}

TEST_F(SimulatedAdNetworkTest, ShowingAnAdThatIsNotLoadedFails) {
    for (AdFormat format : FORMATS) {
        Recorder recorder;
        auto ad = Make(format, recorder);
        // Never loaded at this point. Both this call and the one during loading report NOT_READY,
        // and neither puts anything on screen.
        ad->Show();
        ad->Load("unit");
        ad->Show();  // still loading
        MainThreadQueue::Drain();
        EXPECT_EQ(recorder.seen, (std::vector<std::string>{"failedToShow", "failedToShow"}));
        EXPECT_EQ(recorder.errors[0].code, AdError::NOT_READY);
        EXPECT_FALSE(network.Screen());
    }
}

TEST_F(SimulatedAdNetworkTest, ShownAdStaysUntilTheCountdownAllowsClosing) {
    for (AdFormat format : FORMATS) {
        Recorder recorder;
        auto ad = Make(format, recorder);
        LoadNow(*ad);
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "show clears the loaded flag";
        MainThreadQueue::Drain();
        EXPECT_EQ(recorder.seen, std::vector<std::string>{"opening"});

        auto screen = network.Screen();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->format, format);
        EXPECT_EQ(screen->adUnitId, ad->AdUnitId());
        // Draining does not move the clock, so the whole countdown is left.
        EXPECT_DOUBLE_EQ(screen->secondsLeft, 3.0);
        EXPECT_FALSE(screen->canClose);
        // Eleven frames of 0.25 s. Quarters are exact in binary, so the 0.25 left over can be
        // compared without a tolerance.
        Run(2.75);
        EXPECT_DOUBLE_EQ(network.Screen()->secondsLeft, 0.25);
        EXPECT_FALSE(network.Close()) << "too early";
        Run(0.25);
        EXPECT_TRUE(network.Screen()->canClose);
        EXPECT_TRUE(network.Close());
        EXPECT_FALSE(network.Screen());
        // The refused early `Close` left the ad up, while the successful one cleared the screen,
        // so a further call finds nothing.
        EXPECT_FALSE(network.Close()) << "nothing left to close";
        MainThreadQueue::Drain();
        // The reward comes before "closed", so a game can already count on it when the ad goes
        // away. An interstitial pays none.
        const std::vector<std::string> expected =
            format == AdFormat::Rewarded
                ? std::vector<std::string>{"opening", "earnedReward", "closed"}
                : std::vector<std::string>{"opening", "closed"};
        EXPECT_EQ(recorder.seen, expected);
    }
}

TEST_F(SimulatedAdNetworkTest, RewardedAdPaysTheConfiguredReward) {
    Recorder recorder;
    auto ad = Make(AdFormat::Rewarded, recorder);
    LoadNow(*ad);
    ad->Show();
    // Waits out the full countdown, since `Close` would refuse before that.
    Run(3.0);
    ASSERT_TRUE(network.Close());
    MainThreadQueue::Drain();
    ASSERT_EQ(recorder.rewards.size(), 1u);
    EXPECT_EQ(recorder.rewards[0].type, SimulatedAdNetwork::REWARD_TYPE);
    EXPECT_DOUBLE_EQ(recorder.rewards[0].amount, SimulatedAdNetwork::REWARD_AMOUNT);
}

TEST_F(SimulatedAdNetworkTest, ShowFailuresArePerFormatAndStillUseUpTheAd) {
    network.SetShowFailure(AdFormat::Interstitial, true);
    Recorder interstitialEvents, rewardedEvents;
    auto interstitial = Make(AdFormat::Interstitial, interstitialEvents);
    auto rewarded = Make(AdFormat::Rewarded, rewardedEvents);
    LoadNow(*interstitial);
    LoadNow(*rewarded);
    interstitial->Show();
    MainThreadQueue::Drain();
    EXPECT_EQ(interstitialEvents.seen, std::vector<std::string>{"failedToShow"});
    EXPECT_EQ(interstitialEvents.errors[0].code, AdError::INTERNAL_ERROR);
    // The failed show has spent the ad, which would have to be loaded again.
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(network.Screen());
    // The failure is set for the other format only, and the failed show has not kept the screen
    // occupied.
    rewarded->Show();
    MainThreadQueue::Drain();
    EXPECT_EQ(rewardedEvents.seen, std::vector<std::string>{"opening"});
}

// Counted over both formats: loads 1-5 alternate formats, only the 2nd and 4th fail.
TEST_F(SimulatedAdNetworkTest, RepeatingFailuresHitEveryNthLoadAndShow) {
    // The first number is the interval for loads, the second the one for shows.
    network.SetRepeatingFailures(2, 3);
    std::vector<bool> loaded;
    for (int i = 0; i < 5; ++i) {
        Recorder events;
        auto ad = Make(FORMATS[i % 2], events);
        LoadNow(*ad);
        loaded.push_back(ad->IsLoaded());
    }
    EXPECT_EQ(loaded, (std::vector{true, false, true, false, true}));

    // Zero turns the load failures off, so all four ads load and only the third show fails.
    network.SetRepeatingFailures(0, 3);
    std::vector<std::string> shows;
    for (int i = 0; i < 4; ++i) {
        Recorder events;
        auto ad = Make(FORMATS[i % 2], events);
        LoadNow(*ad);
        ad->Show();
        MainThreadQueue::Drain();
        // The first event tells the outcome: "opening" or "failedToShow".
        shows.push_back(events.seen.at(0));
        // Frees the screen for the next round, which would otherwise fail because an ad is still
        // showing. After the failed show there is nothing to close, so the result of `Close` is
        // ignored.
        Run(platform::SimulatedAdNetworkSettings{}.closeDelaySeconds);
        network.Close();
        MainThreadQueue::Drain();
    }
    EXPECT_EQ(shows, (std::vector<std::string>{"opening", "opening", "failedToShow", "opening"}));
}

TEST_F(SimulatedAdNetworkTest, OnlyOneAdIsOnScreenAtATime) {
    Recorder first, second;
    auto a = Make(AdFormat::Interstitial, first);
    auto b = Make(AdFormat::Rewarded, second);
    LoadNow(*a);
    LoadNow(*b);
    a->Show();
    // `b` is loaded and could be shown, so the occupied screen is the only cause of its failure.
    // `a` stays up undisturbed.
    b->Show();
    MainThreadQueue::Drain();
    EXPECT_EQ(second.seen, std::vector<std::string>{"failedToShow"});
    EXPECT_EQ(second.errors[0].code, AdError::ALREADY_SHOWING);
    EXPECT_EQ(network.Screen()->format, AdFormat::Interstitial);
}

TEST_F(SimulatedAdNetworkTest, DestroyedAdHearsNothingAndLeavesTheScreen) {
    Recorder recorder;
    auto ad = Make(AdFormat::Rewarded, recorder);
    LoadNow(*ad);
    ad->Show();
    ad.reset();  // the opening event is still queued
    // The queued event outlives its ad and must find out that the ad is gone before calling a
    // handler.
    MainThreadQueue::Drain();
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_FALSE(network.Screen());
    EXPECT_FALSE(network.Close());
}

TEST_F(SimulatedAdNetworkTest, HandlerMayReplaceItsOwnAd) {
    std::unique_ptr<FullScreenAd> ad = network.CreateAd(AdFormat::Interstitial);
    int failures = 0;
    // The assignment destroys the ad whose handler is still running. The network therefore must
    // not touch that ad after the call, and the running function has to outlive it.
    ad->SetEvents({.failedToShow = [&](const AdError&) {
        ++failures;
        ad = network.CreateAd(AdFormat::Interstitial);  // as a game requesting a new one does
    }});
    // Never loaded, so the show is bound to fail and trigger the handler.
    ad->Show();
    MainThreadQueue::Drain();
    // The replacement has no handlers and is not shown, so nothing fails a second time.
    EXPECT_EQ(failures, 1);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, AdOutlivingTheNetworkFailsCleanly) {
    Recorder recorder;
    std::unique_ptr<FullScreenAd> ad;
    {
        // Lives only in this block, so the ad is left without its network.
        SimulatedAdNetwork gone(log);
        ad = gone.CreateAd(AdFormat::Rewarded);
        ad->SetEvents(recorder.Events());
    }
    // Both calls must notice that the network is gone and still answer with their failure events,
    // so a waiting game is not left hanging.
    ad->Load("unit");
    ad->Show();
    MainThreadQueue::Drain();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"failedToLoad", "failedToShow"}));
}

TEST_F(SimulatedAdNetworkTest, EveryStepIsWrittenToTheEventLog) {
    network.SetTestDeviceIds({"device-1"});
    network.OpenMediationTestScreen();
    Recorder recorder;
    auto ad = Make(AdFormat::Rewarded, recorder);
    LoadNow(*ad);
    ad->Show();
    Run(3.0);
    network.Close();
    // The ad was used up by the first show, so this one ends in "failed_to_show". The queue is not
    // drained afterwards, which means the log line is written at the call and not when the event
    // is delivered.
    ad->Show();
    EXPECT_EQ(network.TestDeviceIds(), std::vector<std::string>{"device-1"});
    EXPECT_EQ(
        EventNames("ads"),
        (std::vector<std::string>{"test_devices", "test_screen", "load", "loaded", "show",
                                  "opening", "earned_reward", "closed", "show", "failed_to_show"}));
    // The indices follow the list above: 2 is "load", 6 is "earned_reward" and 9 is
    // "failed_to_show".
    const auto lines = Lines("ads");
    EXPECT_EQ(lines[0]["ids"], nlohmann::json::array({"device-1"}));
    EXPECT_EQ(lines[2]["format"], "rewarded");
    EXPECT_EQ(lines[2]["ad_unit"], "unit-rewarded");
    EXPECT_EQ(lines[6]["reward_type"], SimulatedAdNetwork::REWARD_TYPE);
    EXPECT_EQ(lines[9]["code"], AdError::NOT_READY);
}

}  // namespace

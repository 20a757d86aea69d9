/*
 * Checks that DesktopServices wires its back ends together over one data folder. The options
 * decide which ad network is built and whether the platform reports itself as mobile. A single
 * Tick per frame has to drive the simulated ads, attribution and the ageing of notices, and the
 * back ends write to the same events.jsonl. The installed set is global state, which the
 * destructor has to clear.
 */
#include "platform/sdk/DesktopServices.h"

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::AdFormat;
using platform::DesktopServices;
using platform::DesktopServicesOptions;
using platform::MainThreadQueue;
using platform::Services;

class DesktopServicesTest : public emberhold::test::SdkFixture {};

TEST_F(DesktopServicesTest, OptionsChooseTheAdNetworkAndThePhoneSwitch) {
    struct Case {
        DesktopServicesOptions options;
        bool simulated;
        bool mobile;
    };
    // All four combinations of the two switches, ads first and mobile second, so neither can
    // influence the other unnoticed.
    const Case cases[] = {{{false, false}, false, false},
                          {{true, false}, true, false},
                          {{false, true}, false, true},
                          {{true, true}, true, true}};
    for (const Case& c : cases) {
        DesktopServices services(dir.Path(), c.options);
        EXPECT_EQ(services.SimulatedAds() != nullptr, c.simulated);
        if (c.simulated) {
            // The accessors must hand out the same object, not a second instance, or settings made
            // through SimulatedAds would not affect the ads in use.
            EXPECT_EQ(&services.Ads(), services.SimulatedAds());
        }
        EXPECT_EQ(services.Android().MobilePlatform(), c.mobile);
        EXPECT_EQ(&services.Android(), &services.DesktopAndroid());
    }
}

TEST_F(DesktopServicesTest, EveryBackEndUsesTheDataFolder) {
    WriteFile("remote_config.json", R"({"fs_time": 20})");
    WriteFile("attribution.json", R"({"af_status": "Organic"})");
    // Opens its own log on the events.jsonl that the fixture reads, which is why EventNames sees
    // what these services write.
    DesktopServices services(dir.Path(), {.simulateAds = true, .mobileSim = true});
    Services& s = services;
    s.Metrics().Initialize();
    EXPECT_EQ(s.Metrics().RemoteConfigInt("fs_time", 35), 20);
    s.Metrics().DesignEvent("level_1_start");
    s.EngineAnalytics().CustomEvent("level_1_start");
    auto ad = s.Ads().CreateAd(AdFormat::Rewarded);
    ad->Load("unit");
    s.Android().Toast("No AD available");
    // Two seconds are enough for the ad to load, the conversion data to arrive and the toast to
    // expire, each of which depends on Tick.
    Advance(2.0, [&] { s.Tick(); });
    EXPECT_TRUE(ad->IsLoaded()) << "Tick drives the simulated network";
    EXPECT_TRUE(s.Attribution().ConversionData()) << "Tick drives attribution";
    EXPECT_TRUE(services.DesktopAndroid().ActiveNotices().empty()) << "Tick ages the notices";
    EXPECT_EQ(services.Events().Path(), dir.Path() / "events.jsonl");
    EXPECT_EQ(EventNames("metrics"), std::vector<std::string>{"level_1_start"});
    EXPECT_EQ(EventNames("engine_analytics"), std::vector<std::string>{"level_1_start"});
    EXPECT_EQ(EventNames("ads"), (std::vector<std::string>{"load", "loaded"}));
    EXPECT_EQ(EventNames("attribution"), std::vector<std::string>{"conversion_data"});
}

TEST_F(DesktopServicesTest, InstalledSetIsFoundAndUninstallsItselfWhenDestroyed) {
    // Relies on no earlier test leaving a set installed, since Current is shared by the whole
    // process.
    EXPECT_EQ(Services::Current(), nullptr);
    {
        DesktopServices services(dir.Path(), {});
        Services::SetCurrent(&services);
        EXPECT_EQ(Services::Current(), &services);
    }
    EXPECT_EQ(Services::Current(), nullptr);
}

TEST_F(DesktopServicesTest, WithoutSimulationAdsNeverBecomeReady) {
    DesktopServices services(dir.Path(), {});
    auto ad = services.Ads().CreateAd(AdFormat::Interstitial);
    int failures = 0;
    ad->SetEvents({.failedToLoad = [&](const platform::AdError&) { ++failures; }});
    ad->Load("unit");
    // One Load gives exactly one failure, however many frames follow: nothing retries by itself.
    Advance(5.0, [&] { services.Tick(); });
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(failures, 1);
}

}  // namespace

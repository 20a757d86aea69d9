/*
 * Checks the ad network used when ads are not simulated: it starts with no adapters, and its ads
 * refuse every load and show. Refusals reach the handlers through the main-thread queue, so a
 * Drain is enough and no frames need to run.
 */
#include "platform/sdk/NoAdNetwork.h"

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::AdapterStatusMap;
using platform::AdError;
using platform::AdFormat;
using platform::MainThreadQueue;
using platform::NoAdNetwork;

class NoAdNetworkTest : public emberhold::test::SdkFixture {
protected:
    NoAdNetwork network{log};
};

TEST_F(NoAdNetworkTest, StartsWithoutAdapters) {
    // The optional tells a callback that never ran from one that delivered an empty map.
    std::optional<AdapterStatusMap> adapters;
    network.Initialize([&](const AdapterStatusMap& map) { adapters = map; });
    MainThreadQueue::Drain();
    ASSERT_TRUE(adapters);
    EXPECT_TRUE(adapters->empty());
}

TEST_F(NoAdNetworkTest, AdsNeverLoadAndShowsFail) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        auto ad = network.CreateAd(format);
        std::vector<int> loadErrors, showErrors;
        ad->SetEvents({.failedToLoad = [&](const AdError& e) { loadErrors.push_back(e.code); },
                       .failedToShow = [&](const AdError& e) { showErrors.push_back(e.code); }});
        ad->Load("unit");
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded());
        EXPECT_EQ(ad->AdUnitId(), "unit");
        EXPECT_EQ(ad->Format(), format);
        // Must run inside the loop body, because the handlers refer to the two vectors declared
        // there.
        MainThreadQueue::Drain();
        EXPECT_EQ(loadErrors, std::vector<int>{AdError::NO_FILL});
        EXPECT_EQ(showErrors, std::vector<int>{AdError::NOT_READY});
    }
    // Each failure is logged during the call itself, ahead of the Drain, so "failed_to_load"
    // stands before "show". Two formats give eight lines.
    EXPECT_EQ(EventNames("ads"),
              (std::vector<std::string>{"load", "failed_to_load", "show", "failed_to_show", "load",
                                        "failed_to_load", "show", "failed_to_show"}));
}

TEST_F(NoAdNetworkTest, AdOutlivingTheNetworkStillAnswers) {
    std::unique_ptr<platform::FullScreenAd> ad;
    {
        NoAdNetwork gone(log);
        ad = gone.CreateAd(AdFormat::Rewarded);
    }
    int failures = 0;
    ad->SetEvents({.failedToLoad = [&](const AdError&) { ++failures; }});
    ad->Load("unit");
    MainThreadQueue::Drain();
    EXPECT_EQ(failures, 1);
    // The log is still open, yet the ad writes nothing once its network is gone.
    EXPECT_TRUE(Lines().empty());
}

}  // namespace

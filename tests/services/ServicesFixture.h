#pragma once
// A headless engine with the scripted services installed and every message logged kept, for
// the tests of Ads, Analytics and the Android bridge. Ad timing runs on the engine's virtual
// clock: every frame is exactly 1/60 s of real time.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "infra/Utils.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "services/Ads.h"
#include "services/ServicesDouble.h"
#include "support/SceneFixture.h"

namespace emberhold::test {

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        platform::MainThreadQueue::Drain();
        scene.Engine().AddObserver(services);
        logId = platform::Log::AddListener(
            [this](platform::LogLevel, const std::string& text) { messages.push_back(text); });
    }
    ~ServicesFixture() override { platform::Log::RemoveListener(logId); }

    /// Runs `frames` frames of 1/60 s.
    void Step(int frames = 1) { scene.Step(frames); }
    /// Runs frames for `seconds` of (virtual) real time.
    void StepRealSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Runs frames until `done` holds, giving worker threads (HTTP) real time between frames;
    /// false when it still does not hold after about 10 s.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    /// Starts ads (the shipped asset: no lookup) and runs until both ads have loaded.
    Ads& StartAds() {
        Ads& ads = *Ads::Instance();
        ads.Init();
        Step();  // the network's start-up answer: both ads requested
        StepRealSeconds(platform::SimulatedAdNetworkSettings{}.loadLatencySeconds + 0.1);
        EXPECT_TRUE(ads.initialized);
        return ads;
    }

    /// True when some message logged contains `part`.
    bool Logged(std::string_view part) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }

    /// Names sent to the engine's analytics, oldest first.
    const std::vector<std::string>& Events() const { return services.engineAnalytics.events; }
    /// True when `name` was sent to the engine's analytics.
    bool Sent(std::string_view name) const {
        return std::find(Events().begin(), Events().end(), name) != Events().end();
    }

    ServicesDouble services;
    SceneFixture scene;
    std::vector<std::string> messages;

private:
    int logId = 0;
};

}  // namespace emberhold::test

#include "platform/android/DesktopAndroidBridge.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace {

using platform::ActivityHandle;
using platform::AndroidBridge;
using platform::DesktopAndroidBridge;
using platform::Time;

class DesktopAndroidBridgeTest : public ::testing::Test {
protected:
    // Time is global state, so each test starts it afresh.
    void SetUp() override { Time::Reset(); }

    // BeginFrame comes first because Tick uses the length of the current frame. The default step
    // of 0.25 is exact in binary, which lets the tests compare the remaining seconds without a
    // tolerance.
    void Frames(int count, float step = 0.25f) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(step);
            bridge.Tick();
        }
    }

    DesktopAndroidBridge bridge{false};
};

TEST_F(DesktopAndroidBridgeTest, NoPhoneUnlessSimulatingOne) {
    const AndroidBridge& desktop = bridge;
    EXPECT_FALSE(desktop.MobilePlatform());
    EXPECT_EQ(desktop.CurrentActivity(), ActivityHandle::None);
    const DesktopAndroidBridge simulated(true);
    EXPECT_TRUE(simulated.MobilePlatform());
    // Simulating a phone changes the platform answer but still provides no activity.
    EXPECT_EQ(simulated.CurrentActivity(), ActivityHandle::None);
}

TEST_F(DesktopAndroidBridgeTest, InitPluginHasNoEffect) {
    bridge.InitPlugin("org.example.Utils");
    bridge.InitPlugin("org.example.Utils");
    EXPECT_TRUE(bridge.ActiveNotices().empty());
}

TEST_F(DesktopAndroidBridgeTest, ToastIsLoggedAndShownForTwoSecondsFadingAtTheEnd) {
    std::vector<std::string> logged;
    const int id = platform::Log::AddListener(
        [&](platform::LogLevel, const std::string& message) { logged.push_back(message); });
    bridge.Toast("No AD available");
    // The listener captures a local by reference, so it has to be removed before the test ends.
    platform::Log::RemoveListener(id);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("No AD available"), std::string::npos);

    ASSERT_EQ(bridge.ActiveNotices().size(), 1u);
    EXPECT_EQ(bridge.ActiveNotices()[0].message, "No AD available");
    EXPECT_DOUBLE_EQ(bridge.ActiveNotices()[0].secondsLeft, 2.0);
    EXPECT_FLOAT_EQ(bridge.ActiveNotices()[0].alpha, 1.0f);
    Frames(6);  // 1.5 s
    ASSERT_EQ(bridge.ActiveNotices().size(), 1u);
    EXPECT_DOUBLE_EQ(bridge.ActiveNotices()[0].secondsLeft, 0.5);
    // The fade covers the last half second: alpha is still 1 with 0.5 s left and 0.25 / 0.5 = 0.5
    // one frame later.
    EXPECT_FLOAT_EQ(bridge.ActiveNotices()[0].alpha, 1.0f);
    Frames(1);  // 1.75 s
    EXPECT_FLOAT_EQ(bridge.ActiveNotices()[0].alpha, 0.5f);
    Frames(1);  // 2 s
    EXPECT_TRUE(bridge.ActiveNotices().empty());
}

TEST_F(DesktopAndroidBridgeTest, NoticesKeepTheirOwnTimers) {
    bridge.Toast("first");
    Frames(4);  // 1 s
    bridge.Toast("second");
    Frames(1);
    ASSERT_EQ(bridge.ActiveNotices().size(), 2u);
    EXPECT_EQ(bridge.ActiveNotices()[0].message, "first");
    // The first has lived five frames, 2 - 1.25 = 0.75 s left; the second just one, 2 - 0.25 =
    // 1.75 s.
    EXPECT_DOUBLE_EQ(bridge.ActiveNotices()[0].secondsLeft, 0.75);
    EXPECT_DOUBLE_EQ(bridge.ActiveNotices()[1].secondsLeft, 1.75);
    // Uses up the last 0.75 s of the first notice, while the second still has 1 s to go.
    Frames(3);
    ASSERT_EQ(bridge.ActiveNotices().size(), 1u);
    EXPECT_EQ(bridge.ActiveNotices()[0].message, "second");
}

TEST_F(DesktopAndroidBridgeTest, ToastIsTraced) {
    emberhold::test::TempDir dir;
    ASSERT_TRUE(platform::Trace::Open(dir.File("trace.jsonl")));
    bridge.Toast("Thank for rating!");
    // Closing finishes the file before it is read back; the toast is expected on its first line.
    platform::Trace::Close();
    std::ifstream in(dir.File("trace.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["type"], "toast");
    EXPECT_EQ(parsed["message"], "Thank for rating!");
}

}  // namespace

/*
 * Drives desktop attribution frame by frame on the virtual clock and checks when conversion data
 * arrives and that it arrives once. A test writes attribution.json into the temporary folder and
 * Run ticks the object. The outcome then shows in ConversionData, in the listener's arrivals, in
 * events.jsonl or in the captured warnings. Tick stores the data itself, while the listener hears
 * of it later from the main-thread queue.
 */
#include "platform/sdk/DesktopAttribution.h"

#include <chrono>
#include <filesystem>

#include "platform/sdk/SdkFixture.h"

namespace {

using platform::DesktopAttribution;
using platform::MainThreadQueue;
using platform::StringTable;

class DesktopAttributionTest : public emberhold::test::SdkFixture {
protected:
    void Run(double seconds) {
        Advance(seconds, [this] { attribution.Tick(); });
    }

    // The delay is 2.0 s, so with frames of 0.25 s the seventh tick (1.75 s) still finds nothing
    // and the eighth delivers.
    DesktopAttribution attribution{log, dir.Path() / "attribution.json", 2.0};
    std::vector<StringTable> arrivals;
};

TEST_F(DesktopAttributionTest, DataArrivesAfterTheDelayAndOnlyOnce) {
    WriteFile("attribution.json", R"({"af_status": "Non-organic", "is_first_launch": true})");
    attribution.SetConversionDataListener([this](const StringTable& t) { arrivals.push_back(t); });
    Run(1.75);
    EXPECT_FALSE(attribution.ConversionData());
    Run(0.25);
    ASSERT_TRUE(attribution.ConversionData());
    EXPECT_EQ(attribution.ConversionData()->at("af_status"), "Non-organic");
    EXPECT_EQ(attribution.ConversionData()->at("is_first_launch"), "true");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0], *attribution.ConversionData());

    // Once data has been taken, a rewritten file must change neither the stored table nor the
    // listener count.
    WriteFile("attribution.json", R"({"af_status": "Organic"})");
    Run(3.0);
    EXPECT_EQ(arrivals.size(), 1u) << "conversion data stays for the run";
    EXPECT_EQ(attribution.ConversionData()->at("af_status"), "Non-organic");

    const auto lines = Lines("attribution");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "conversion_data");
    EXPECT_EQ(lines[0]["data"]["af_status"], "Non-organic");
}

TEST_F(DesktopAttributionTest, WithoutAFileNothingArrivesUntilOneAppears) {
    // The delay runs out long before the file exists; a late file is then picked up within a
    // second.
    Run(5.0);
    EXPECT_FALSE(attribution.ConversionData());
    WriteFile("attribution.json", R"({"af_status": "Organic"})");
    Run(1.0);
    ASSERT_TRUE(attribution.ConversionData());
    EXPECT_EQ(attribution.ConversionData()->at("af_status"), "Organic");
}

TEST_F(DesktopAttributionTest, MalformedFileIsReportedAndACorrectedOneIsTaken) {
    WriteFile("attribution.json", R"({"af_status": ["x"]})");
    Run(2.0);
    EXPECT_FALSE(attribution.ConversionData());
    EXPECT_TRUE(Warned("attribution.json"));
    EXPECT_TRUE(Warned("key 'af_status'"));
    const auto path = dir.Path() / "attribution.json";
    // The old stamp is read before the rewrite and moved on by 10 s, so the correction counts as a
    // change even on a disk with coarse time stamps.
    const auto stamp = std::filesystem::last_write_time(path);
    WriteFile("attribution.json", R"({"af_status": "Organic"})");
    std::filesystem::last_write_time(path, stamp + std::chrono::seconds(10));
    Run(1.0);
    ASSERT_TRUE(attribution.ConversionData());
}

TEST_F(DesktopAttributionTest, ArrivalQueuedAfterDestructionIsDropped) {
    WriteFile("attribution.json", R"({"af_status": "Organic"})");
    {
        // With a delay of 0.0 the first Tick takes the file without the clock moving. The object
        // then dies with its listener call still queued, and the Drain below must not deliver it.
        DesktopAttribution shortLived(log, dir.Path() / "attribution.json", 0.0);
        shortLived.SetConversionDataListener(
            [this](const StringTable& t) { arrivals.push_back(t); });
        shortLived.Tick();
        EXPECT_TRUE(shortLived.ConversionData());
    }
    MainThreadQueue::Drain();
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace

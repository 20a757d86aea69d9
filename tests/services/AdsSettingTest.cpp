/*
 * Checks how the ad settings are built: from code defaults, from JSON text and from the shipped
 * asset. FromJson yields nothing when the text is not a JSON object, but a single bad member only
 * falls back to its default and is logged. Errors and warnings are read through LogCapture, so a
 * capture has to exist before the parse it observes.
 */
#include "services/AdsSetting.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace emberhold::test {
namespace {

TEST(AdsSettingTest, MadeInCodeItIsTheTestConfiguration) {
    // Code defaults are the test ad units, so settings that were never read from an asset still
    // name usable test ids.
    const AdsSetting s;
    EXPECT_EQ(s.rewardUnitIdAndroid, AdsSetting::TEST_REWARD_UNIT_ANDROID);
    EXPECT_EQ(s.interstitialUnitIdAndroid, AdsSetting::TEST_INTERSTITIAL_UNIT_ANDROID);
    EXPECT_EQ(s.rewardUnitIdIphone, AdsSetting::TEST_REWARD_UNIT_IPHONE);
    EXPECT_EQ(s.interstitialUnitIdIphone, AdsSetting::TEST_INTERSTITIAL_UNIT_IPHONE);
    EXPECT_FALSE(s.debug);
    EXPECT_TRUE(s.testDeviceIds.empty());
    EXPECT_TRUE(s.geolocationUrl.empty());
}

TEST(AdsSettingTest, ReadsEveryMember) {
    LogCapture logs;
    const auto s = AdsSetting::FromJson("Adsseting", R"({
        "rewardUnitIdAndroid": "r-a", "interstitialUnitIdAndroid": "i-a",
        "rewardUnitIdIphone": "r-i", "interstitialUnitIdIphone": "i-i",
        "debug": true, "testDeviceIds": ["d1", "d2"], "geolocationUrl": "http://127.0.0.1:1/"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rewardUnitIdAndroid, "r-a");
    EXPECT_EQ(s->interstitialUnitIdAndroid, "i-a");
    EXPECT_EQ(s->rewardUnitIdIphone, "r-i");
    EXPECT_EQ(s->interstitialUnitIdIphone, "i-i");
    EXPECT_TRUE(s->debug);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // more macro arguments.
    EXPECT_EQ(s->testDeviceIds, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(s->geolocationUrl, "http://127.0.0.1:1/");
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_TRUE(logs.warnings.empty());
}

// Members fail one by one: the number 5, the text "yes" and the null each leave their own default,
// while the valid interstitial id beside them is still taken. One wrong element is enough to drop
// the whole device list, so "d1" does not survive next to 2.
TEST(AdsSettingTest, WrongTypesKeepTheirDefaultsAndAreReported) {
    LogCapture logs;
    const auto s = AdsSetting::FromJson(
        "Adsseting", R"({"rewardUnitIdAndroid": 5, "interstitialUnitIdAndroid": "i-a",
                        "debug": "yes", "testDeviceIds": ["d1", 2], "geolocationUrl": null,
                        "appKey": "k"})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rewardUnitIdAndroid, AdsSetting::TEST_REWARD_UNIT_ANDROID);
    EXPECT_EQ(s->interstitialUnitIdAndroid, "i-a");
    EXPECT_FALSE(s->debug);
    EXPECT_TRUE(s->testDeviceIds.empty());
    EXPECT_TRUE(s->geolocationUrl.empty());
    EXPECT_TRUE(logs.HasError({"Adsseting", "rewardUnitIdAndroid"}));
    EXPECT_TRUE(logs.HasError({"Adsseting", "debug"}));
    EXPECT_TRUE(logs.HasError({"Adsseting", "testDeviceIds"}));
    EXPECT_TRUE(logs.HasError({"Adsseting", "geolocationUrl"}));
    // An unknown key such as appKey is worth one warning, not an error, and does not stop the
    // load.
    ASSERT_EQ(logs.warnings.size(), 1u);
    EXPECT_NE(logs.warnings[0].find("appKey"), std::string::npos);
}

TEST(AdsSettingTest, AddressThatIsNotHttpIsDropped) {
    LogCapture logs;
    const auto s = AdsSetting::FromJson("Adsseting", R"({"geolocationUrl": "file:///etc/passwd"})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->geolocationUrl.empty());
    EXPECT_TRUE(logs.HasError({"Adsseting", "geolocationUrl", "not an http"}));
    // The error names the member and the reason but must not repeat the rejected address.
    EXPECT_FALSE(logs.HasError({"passwd"}));
}

TEST(AdsSettingTest, TextThatIsNoObjectIsRejected) {
    LogCapture logs;
    // Covers empty text, an array, an object cut off halfway and a bare string: two of them are
    // valid JSON and are still refused because the top level is not an object.
    for (const char* text : {"", "[1]", "{\"debug\": tru", "\"Adsseting\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AdsSetting::FromJson("Adsseting", text));
    }
    EXPECT_TRUE(logs.HasError({"Adsseting", "not a JSON object"}));
}

TEST(AdsSettingTest, ShippedAssetLoadsCleanly) {
    SceneFixture scene;
    // Created after the scene fixture, so messages from setting up the engine are not counted
    // against the asset.
    LogCapture logs;
    const auto s = AdsSetting::Load();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->rewardUnitIdAndroid.empty());
    EXPECT_FALSE(s->interstitialUnitIdAndroid.empty());
    EXPECT_FALSE(s->debug);
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_TRUE(logs.warnings.empty());
}

}  // namespace
}  // namespace emberhold::test

#pragma once
// The ad configuration, the "Adsseting" data asset: ad unit ids per platform, the debug switch
// with its test devices, and the address of the country lookup. One made in code carries the
// ad network's test units and no lookup address: that is the test configuration.
#include <optional>
#include <string>
#include <vector>

struct AdsSetting {
    /// Resource path of the asset.
    static constexpr const char* RESOURCE_PATH = "Adsseting";
    /// The network's test unit for rewarded ads on Android.
    static constexpr const char* TEST_REWARD_UNIT_ANDROID = "test/rewarded/android";
    /// The network's test unit for interstitials on Android.
    static constexpr const char* TEST_INTERSTITIAL_UNIT_ANDROID = "test/interstitial/android";
    /// The network's test unit for rewarded ads on iPhone.
    static constexpr const char* TEST_REWARD_UNIT_IPHONE = "test/rewarded/iphone";
    /// The network's test unit for interstitials on iPhone.
    static constexpr const char* TEST_INTERSTITIAL_UNIT_IPHONE = "test/interstitial/iphone";

    /// Rewarded ad unit read by the game (it is built for Android).
    std::string rewardUnitIdAndroid = TEST_REWARD_UNIT_ANDROID;
    /// Interstitial ad unit read by the game.
    std::string interstitialUnitIdAndroid = TEST_INTERSTITIAL_UNIT_ANDROID;
    /// Rewarded ad unit for iPhone builds; carried, not read.
    std::string rewardUnitIdIphone = TEST_REWARD_UNIT_IPHONE;
    /// Interstitial ad unit for iPhone builds; carried, not read.
    std::string interstitialUnitIdIphone = TEST_INTERSTITIAL_UNIT_IPHONE;
    /// Marks testDeviceIds as test devices and opens the mediation test screen at start-up.
    bool debug = false;
    /// Device ids that get test ads when debug is on.
    std::vector<std::string> testDeviceIds;
    /// HTTP(S) address of the IP-geolocation JSON service; empty skips the lookup.
    std::string geolocationUrl;

    /// Reads the asset text; none when it is not a JSON object. A member of the wrong type is
    /// reported (file, key) and keeps its default; unknown members are reported and ignored.
    static std::optional<AdsSetting> FromJson(const std::string& file, const std::string& text);
    /// Loads the asset at RESOURCE_PATH; none (with the error logged) when missing or unusable.
    static std::optional<AdsSetting> Load();
};

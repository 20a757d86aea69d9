/*
 * Turns the text of the ad configuration asset into an AdsSetting. Load fetches the text and hands
 * it to FromJson, which starts from the defaults set in code and reads the members over them. Text
 * the reader rejects gives none, while an unusable lookup address costs only that address and the
 * other members stay.
 */
#include "services/AdsSetting.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/DataAssetReader.h"
#include "platform/scene/Resources.h"

namespace {

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// The reader gets this set to tell known members from unknown ones, so a key added to the reads in
// FromJson belongs here too.
const std::set<std::string> KNOWN_KEYS = {"rewardUnitIdAndroid",
                                          "interstitialUnitIdAndroid",
                                          "rewardUnitIdIphone",
                                          "interstitialUnitIdIphone",
                                          "debug",
                                          "testDeviceIds",
                                          "geolocationUrl"};

}  // namespace

std::optional<AdsSetting> AdsSetting::FromJson(const std::string& file, const std::string& text) {
    const platform::DataAssetReader reader(file, text, KNOWN_KEYS);
    if (!reader.Ok()) return std::nullopt;
    AdsSetting s;
    reader.Read("rewardUnitIdAndroid", s.rewardUnitIdAndroid);
    reader.Read("interstitialUnitIdAndroid", s.interstitialUnitIdAndroid);
    reader.Read("rewardUnitIdIphone", s.rewardUnitIdIphone);
    reader.Read("interstitialUnitIdIphone", s.interstitialUnitIdIphone);
    reader.Read("debug", s.debug);
    reader.Read("testDeviceIds", s.testDeviceIds);
    reader.Read("geolocationUrl", s.geolocationUrl);
    // An empty address passes without an error because it is the normal way to switch the lookup
    // off.
    if (!s.geolocationUrl.empty() && !IsHttpUrl(s.geolocationUrl)) {
        // Not echoed: an address may carry an access key.
        platform::Log::Error("{}: geolocationUrl: not an http:// or https:// address; no lookup",
                             file);
        s.geolocationUrl.clear();
    }
    return s;
}

std::optional<AdsSetting> AdsSetting::Load() {
    const auto text = platform::Resources::LoadText(RESOURCE_PATH);
    if (!text) return std::nullopt;
    return FromJson(RESOURCE_PATH, *text);
}

#include "services/AdsSetting.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"

namespace {

using nlohmann::json;

void ReadString(const json& j, const char* key, std::string& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (j[key].is_string())
        out = j[key].get<std::string>();
    else
        platform::Log::Error("{}: {}: expected text; kept the default", file, key);
}

void ReadBool(const json& j, const char* key, bool& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean())
        out = j[key].get<bool>();
    else
        platform::Log::Error("{}: {}: expected true or false; kept the default", file, key);
}

void ReadStrings(const json& j, const char* key, std::vector<std::string>& out,
                 const std::string& file) {
    if (!j.contains(key)) return;
    const json& list = j[key];
    const auto isText = [](const json& item) { return item.is_string(); };
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), isText)) {
        platform::Log::Error("{}: {}: expected a list of texts; kept the default", file, key);
        return;
    }
    out = list.get<std::vector<std::string>>();
}

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

const std::set<std::string, std::less<>> KNOWN_KEYS = {"rewardUnitIdAndroid",
                                                       "interstitialUnitIdAndroid",
                                                       "rewardUnitIdIphone",
                                                       "interstitialUnitIdIphone",
                                                       "debug",
                                                       "testDeviceIds",
                                                       "geolocationUrl"};

}  // namespace

std::optional<AdsSetting> AdsSetting::FromJson(const std::string& file, const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::Error("{}: not a JSON object", file);
        return std::nullopt;
    }
    for (const auto& [key, value] : j.items()) {
        if (!KNOWN_KEYS.contains(key))
            platform::Log::Warn("{}: unknown key {}; ignored", file, key);
    }
    AdsSetting s;
    ReadString(j, "rewardUnitIdAndroid", s.rewardUnitIdAndroid, file);
    ReadString(j, "interstitialUnitIdAndroid", s.interstitialUnitIdAndroid, file);
    ReadString(j, "rewardUnitIdIphone", s.rewardUnitIdIphone, file);
    ReadString(j, "interstitialUnitIdIphone", s.interstitialUnitIdIphone, file);
    ReadBool(j, "debug", s.debug, file);
    ReadStrings(j, "testDeviceIds", s.testDeviceIds, file);
    ReadString(j, "geolocationUrl", s.geolocationUrl, file);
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

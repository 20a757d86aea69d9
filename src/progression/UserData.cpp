/*
 * Converts the player's record to and from JSON text. FromJson starts from the defaults and lets
 * one small reader per kind of value overwrite a field only if the key is present and its value
 * fits, with mismatches noted in problems. Keys in ToJson and FromJson must stay the same, as a
 * renamed key reads as missing and silently gives the default.
 */
#include "progression/UserData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Returns false only for an unusable value. A missing key counts as success and leaves out
// unchanged, so the caller's starting value stands.
bool ReadInt(const Json& j, const char* key, int32_t& out, std::vector<std::string>& problems) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // The type test comes first because get would throw on a string. A value such as 3000000000
    // fails the range test instead of being cut down by the cast, and 2.0 is refused as a
    // floating-point number.
    if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int32_t>::min() ||
        v.get<long long>() > std::numeric_limits<int32_t>::max()) {
        problems.push_back(std::string(key) + ": expected a 32-bit integer");
        return false;
    }
    out = static_cast<int32_t>(v.get<long long>());
    return true;
}

void ReadBool(const Json& j, const char* key, bool& out, std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
        problems.push_back(std::string(key) + ": expected true or false");
        return;
    }
    out = j[key].get<bool>();
}

void ReadSkins(const Json& j, std::vector<PlayerSkin>& out, std::vector<std::string>& problems) {
    if (!j.contains("ownedSkins")) return;
    const Json& v = j["ownedSkins"];
    if (!v.is_array()) {
        problems.push_back("ownedSkins: expected an array of integers");
        return;
    }
    // Cleared only once the value is known to be an array, so a stored list replaces the default
    // one, even when empty, while a wrong type leaves the default in place.
    out.clear();
    for (const Json& s : v) {
        if (s.is_number_integer() && s.get<long long>() >= std::numeric_limits<int32_t>::min() &&
            s.get<long long>() <= std::numeric_limits<int32_t>::max())
            out.push_back(static_cast<PlayerSkin>(s.get<int32_t>()));
        else
            problems.push_back("ownedSkins: an entry that is not a 32-bit integer was dropped");
    }
}

}  // namespace

std::string UserData::ToJson() const {
    nlohmann::ordered_json j;
    j["vip"] = vip;
    j["firstOpen"] = firstOpen;
    j["rateShowed"] = rateShowed;
    j["coins"] = coins;
    j["level"] = level;
    // Skins are stored by number, so renumbering PlayerSkin would change the meaning of existing
    // records.
    j["currentSkin"] = static_cast<int32_t>(currentSkin);
    // Created as an array up front; with no skins owned the key would otherwise be missing, and
    // reading would fall back to the default list.
    j["ownedSkins"] = nlohmann::ordered_json::array();
    for (PlayerSkin s : ownedSkins) j["ownedSkins"].push_back(static_cast<int32_t>(s));
    j["skinProgress"] = skinProgress;
    j["unlockSkinIndex"] = unlockSkinIndex;
    j["keyAmount"] = keyAmount;
    return j.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text,
                                           std::vector<std::string>& problems) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    UserData d;
    ReadBool(j, "vip", d.vip, problems);
    ReadBool(j, "firstOpen", d.firstOpen, problems);
    ReadBool(j, "rateShowed", d.rateShowed, problems);
    ReadInt(j, "coins", d.coins, problems);
    ReadInt(j, "level", d.level, problems);
    // Seeded with the default, so a missing key, for which ReadInt returns true, assigns the same
    // skin back. The number is not checked against PlayerSkin: 42 is kept, and SkinName calls it
    // "Default".
    int32_t skin = static_cast<int32_t>(d.currentSkin);
    if (ReadInt(j, "currentSkin", skin, problems)) d.currentSkin = static_cast<PlayerSkin>(skin);
    ReadSkins(j, d.ownedSkins, problems);
    if (j.contains("skinProgress")) {
        // Integers pass as well, so a stored 1 is read as 1.0.
        if (j["skinProgress"].is_number())
            d.skinProgress = j["skinProgress"].get<float>();
        else
            problems.push_back("skinProgress: expected a number");
    }
    ReadInt(j, "unlockSkinIndex", d.unlockSkinIndex, problems);
    ReadInt(j, "keyAmount", d.keyAmount, problems);
    return d;
}

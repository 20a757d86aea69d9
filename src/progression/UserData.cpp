/*
 * Converts the profile record to JSON text and back, field by field. FromJson starts from a
 * default UserData and hands each key to a reader, which overwrites its field only with a value it
 * accepts and otherwise adds a line to the shared problems list, so one damaged key does not cost
 * the rest of the profile. ToJson writes the same keys, with skins stored as their enum numbers.
 */
#include "progression/UserData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A 32-bit integer held to low..high; a number out of the range is saturated and reported.
void ReadInt(const Json& j, const char* key, int32_t low, int32_t high, int32_t& out,
             std::vector<std::string>& problems) {
    // A missing key is left alone without a report. The test must come first because operator[] on
    // a const JSON object requires the key to exist.
    if (!j.contains(key)) return;
    const Json& v = j[key];
    // Two limits apply in turn. For coins, a stored 3000000000 does not fit 32 bits and leaves the
    // default, while 2000000000 fits and is then saturated to 1000000000.
    if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int32_t>::min() ||
        v.get<long long>() > std::numeric_limits<int32_t>::max()) {
        problems.push_back(fmt::format("{}: expected a 32-bit integer; kept the default", key));
        return;
    }
    const int64_t value = v.get<long long>();
    out = UserData::Clamp(value, low, high);
    if (out != value)
        problems.push_back(
            fmt::format("{}: {} is outside {}..{}; kept as {}", key, value, low, high, out));
}

// Bounds a stored number by the size of PLAYER_SKINS before it is cast to the enum; a negative
// number or the size itself is refused.
bool KnownSkin(long long value) {
    return value >= 0 && value < static_cast<long long>(PLAYER_SKINS.size());
}

void ReadBool(const Json& j, const char* key, bool& out, std::vector<std::string>& problems) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
        problems.push_back(fmt::format("{}: expected true or false; kept the default", key));
        return;
    }
    out = j[key].get<bool>();
}

void ReadSkins(const Json& j, std::vector<PlayerSkin>& out, std::vector<std::string>& problems) {
    if (!j.contains("ownedSkins")) return;
    const Json& v = j["ownedSkins"];
    if (!v.is_array()) {
        problems.push_back("ownedSkins: expected an array of integers; kept the default");
        return;
    }
    // Cleared only once the value is known to be an array: a wrong type keeps the default, but an
    // array of nothing but bad entries gives an empty list. Order and duplicates are kept.
    out.clear();
    for (const Json& s : v) {
        if (s.is_number_integer() && KnownSkin(s.get<long long>()))
            out.push_back(static_cast<PlayerSkin>(s.get<int32_t>()));
        else
            problems.push_back(fmt::format("ownedSkins: {} is not a skin of the catalogue; dropped",
                                           s.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
}

void ReadSkin(const Json& j, PlayerSkin& out, std::vector<std::string>& problems) {
    if (!j.contains("currentSkin")) return;
    const Json& v = j["currentSkin"];
    if (v.is_number_integer() && KnownSkin(v.get<long long>())) {
        out = static_cast<PlayerSkin>(v.get<int32_t>());
        return;
    }
    problems.push_back(
        fmt::format("currentSkin: {} is not a skin of the catalogue; kept the default",
                    v.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void ReadProgress(const Json& j, float& out, std::vector<std::string>& problems) {
    if (!j.contains("skinProgress")) return;
    const Json& v = j["skinProgress"];
    const double value = v.is_number() ? v.get<double>() : 0.0;
    // The FLT_MAX test guards the cast to float below: 1e39 is a finite double but lies outside
    // the range of float.
    if (!v.is_number() || !std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        problems.push_back("skinProgress: expected a finite number; kept the default");
        return;
    }
    out = static_cast<float>(value);
}

}  // namespace

// Takes 64 bits so that a caller can pass a sum that would overflow 32; the result fits because
// both limits do. low must not exceed high, as std::clamp requires.
int32_t UserData::Clamp(int64_t value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

std::string UserData::ToJson() const {
    // ordered_json keeps insertion order; plain nlohmann::json would sort the keys by name.
    nlohmann::ordered_json j;
    j["vip"] = vip;
    j["firstOpen"] = firstOpen;
    j["rateShowed"] = rateShowed;
    j["coins"] = coins;
    j["level"] = level;
    j["currentSkin"] = static_cast<int32_t>(currentSkin);
    // Created before the loop so that an empty list is stored as [] and not left out.
    j["ownedSkins"] = nlohmann::ordered_json::array();
    for (PlayerSkin s : ownedSkins) j["ownedSkins"].push_back(static_cast<int32_t>(s));
    j["skinProgress"] = skinProgress;
    j["unlockSkinIndex"] = unlockSkinIndex;
    j["keyAmount"] = keyAmount;
    return j.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text,
                                           std::vector<std::string>& problems) {
    // With exceptions off, malformed or empty text yields a discarded value, which the next line
    // turns into nullopt.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    UserData d;
    ReadBool(j, "vip", d.vip, problems);
    ReadBool(j, "firstOpen", d.firstOpen, problems);
    ReadBool(j, "rateShowed", d.rateShowed, problems);
    ReadInt(j, "coins", 0, MAX_COINS, d.coins, problems);
    ReadInt(j, "level", 1, MAX_LEVEL, d.level, problems);
    ReadSkin(j, d.currentSkin, problems);
    ReadSkins(j, d.ownedSkins, problems);
    ReadProgress(j, d.skinProgress, problems);
    ReadInt(j, "unlockSkinIndex", 0, MAX_COUNT, d.unlockSkinIndex, problems);
    ReadInt(j, "keyAmount", 0, MAX_COUNT, d.keyAmount, problems);
    return d;
}

/*
 * Turns the catalogue text into a list of skin names and keeps the built-in single entry whenever
 * the text yields none. Load fetches the text and hands it to FromJson, which passes each string
 * through IsPlainName. Names are collected aside and moved in only if at least one was accepted,
 * because StartingSkin calls front() and needs a non-empty list.
 */
#include "progression/ShopData.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"

using platform::Log;

namespace {
constexpr size_t MAX_NAME_LENGTH = 64;
}

bool ShopData::Contains(std::string_view name) const {
    return std::find(skinList.begin(), skinList.end(), name) != skinList.end();
}

bool ShopData::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
    // isalnum is undefined for negative values other than EOF, and char may be signed, hence the
    // cast.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

ShopData ShopData::FromJson(const std::string& file, std::string_view text) {
    ShopData data;
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("skinList") ||
        !j["skinList"].is_array()) {
        Log::Error("{}: expected {{\"skinList\": [names]}}; the shop offers only {}", file,
                   data.StartingSkin());
        return data;
    }
    std::vector<std::string> names;
    for (const auto& entry : j["skinList"]) {
        if (entry.is_string() && IsPlainName(entry.get<std::string>())) {
            names.push_back(entry.get<std::string>());
        } else {
            // The dump escapes non-ASCII characters, so the rejected entry appears in the log as
            // ASCII text.
            Log::Error("{}: skinList: {} is not a plain skin name; dropped", file,
                       entry.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        }
    }
    if (names.empty()) {
        Log::Error("{}: skinList holds no usable name; the shop offers only {}", file,
                   data.StartingSkin());
        return data;
    }
    data.skinList = std::move(names);
    return data;
}

ShopData ShopData::Load() {
    if (const auto text = platform::Resources::LoadText(RESOURCE)) return FromJson(RESOURCE, *text);
    ShopData data;
    Log::Error("{}: missing; the shop offers only {}", RESOURCE, data.StartingSkin());
    return data;
}

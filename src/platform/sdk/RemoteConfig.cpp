/*
 * Looks up delivered text by key and converts it on every numeric read, so a malformed value falls
 * back to the caller's default just as a missing key does. Integers and floats share ParseWhole,
 * which trims blanks, drops one leading plus and leaves the rest to from_chars.
 */
#include "platform/sdk/RemoteConfig.h"

#include <charconv>
#include <cmath>

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; "+-1" must still fail.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12abc" stops at the 'a' and fails, as does "1.5"
    // read as an integer. "3000000000" fails as an int because from_chars reports it out of range.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

RemoteConfig::RemoteConfig(StringTable values) : values_(std::move(values)) {}

bool RemoteConfig::Has(const std::string& key) const {
    return values_.contains(key);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    return ParseInt(it->second).value_or(defaultValue);
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    return ParseFloat(it->second).value_or(defaultValue);
}

std::optional<int> RemoteConfig::ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<float> RemoteConfig::ParseFloat(std::string_view text) {
    const auto value = ParseWhole<float>(text);
    // from_chars also accepts "inf" and "nan" for floats; they are turned away here so callers get
    // their default.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace platform

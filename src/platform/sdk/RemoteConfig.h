#pragma once
// One delivered remote configuration: text values by key, read as text, integer or float with
// a default for keys that are absent or do not parse.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/StringTable.h"

namespace platform {

class RemoteConfig {
public:
    /// An empty configuration: every read gives its default.
    RemoteConfig() = default;
    /// A configuration holding `values`.
    explicit RemoteConfig(StringTable values);

    /// True when `key` has a value.
    bool Has(const std::string& key) const;
    /// The value of `key` as delivered, or `defaultValue` when absent.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    /// The value of `key` as a 32-bit integer; `defaultValue` when absent or not one.
    int GetInt(const std::string& key, int defaultValue) const;
    /// The value of `key` as a finite float; `defaultValue` when absent or not one.
    float GetFloat(const std::string& key, float defaultValue) const;
    /// Every value, by key.
    const StringTable& Values() const { return values_; }

    /// A whole decimal 32-bit integer, optional sign, surrounding blanks allowed; else nullopt.
    static std::optional<int> ParseInt(std::string_view text);
    /// A finite decimal float (exponent allowed), surrounding blanks allowed; else nullopt.
    static std::optional<float> ParseFloat(std::string_view text);

private:
    StringTable values_;
};

}  // namespace platform

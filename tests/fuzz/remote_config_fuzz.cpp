// Fuzzes the reader of remote_config.json and attribution.json (one flat JSON table) and the
// typed reads the game makes from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/JsonStringTable.h"
#include "platform/sdk/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::RemoteConfig::ParseInt(text);
    platform::RemoteConfig::ParseFloat(text);

    std::string error;
    const auto table = platform::JsonStringTable::Parse(text, error);
    if (!table) {
        if (error.empty()) __builtin_trap();  // a rejection always says why
        return 0;
    }
    const platform::RemoteConfig config(*table);
    for (const auto& [key, value] : config.Values()) {
        if (config.GetString(key, "") != value) __builtin_trap();
        const auto parsed = platform::RemoteConfig::ParseInt(value);
        if (parsed && config.GetInt(key, 0) != *parsed) __builtin_trap();
        config.GetFloat(key, 0.0f);
    }
    return 0;
}

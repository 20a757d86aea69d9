/*
 * Parses the asset's text once and reports a bad document or unknown keys up front.
 */
#include "platform/scene/DataAssetReader.h"

namespace platform {

DataAssetReader::DataAssetReader(std::string file, std::string_view text,
                                 const std::set<std::string>& knownKeys)
    : file_(std::move(file)), json_(nlohmann::json::parse(text, nullptr, false)) {
    // Parsing runs with exceptions off, so malformed text arrives here as a discarded value.
    ok_ = !json_.is_discarded() && json_.is_object();
    if (!ok_) {
        Log::Error("{}: not a JSON object; using the defaults", file_);
        return;
    }
    // An empty set means no key list was given, so nothing is reported.
    if (knownKeys.empty()) return;
    for (const auto& [key, value] : json_.items())
        if (!knownKeys.count(key)) Log::Warn("{}: unknown key {}; ignored", file_, key);
}

}  // namespace platform

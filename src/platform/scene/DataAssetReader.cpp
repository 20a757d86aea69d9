/*
 * Parses the text once, in the constructor; on failure ok_ stays false, so every later Read
 * returns false and leaves the caller's value alone.
 */
#include "platform/scene/DataAssetReader.h"

#include "platform/storage/JsonFile.h"

namespace platform {

DataAssetReader::DataAssetReader(std::string file, std::string_view text,
                                 const std::set<std::string>& knownKeys)
    : file_(std::move(file)) {
    std::string error;
    auto parsed = JsonFile::Parse(text, error);
    if (!parsed) {
        Log::Error("{}: not valid JSON ({}); using the defaults", file_, error);
        return;
    }
    json_ = std::move(*parsed);
    ok_ = json_.is_object();
    if (!ok_) {
        Log::Error("{}: not a JSON object; using the defaults", file_);
        return;
    }
    // An empty set turns the check off instead of making every key unknown.
    if (knownKeys.empty()) return;
    for (const auto& [key, value] : json_.items())
        if (!knownKeys.count(key)) Log::Warn("{}: unknown key {}; ignored", file_, key);
}

}  // namespace platform

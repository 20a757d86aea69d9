#pragma once
// Shared loading of the stickmen's configuration assets ("Profiles/..."): each path is read
// once per run and shared by every stickman that names it; each key is named once, in a
// table that both reads it and tells unknown keys apart.
#include <map>
#include <memory>
#include <string>

#include "platform/diagnostics/Log.h"
#include "platform/scene/DataAssetReader.h"
#include "platform/scene/Resources.h"

namespace emberhold {

/// One value of a profile asset: its key in the file and the member it fills.
template <class T, class V>
struct ProfileField {
    const char* key;
    V T::*member;
};
template <class T, class V>
ProfileField(const char*, V T::*) -> ProfileField<T, V>;

/// Reads each of `fields` from the asset `text` into `profile`; other keys are reported.
template <class T, class... V>
void ReadProfileFields(const std::string& file, const std::string& text, T& profile,
                       const ProfileField<T, V>&... fields) {
    const platform::DataAssetReader reader(file, text, {fields.key...});
    (reader.Read(fields.key, profile.*fields.member), ...);
}

/// The asset at resource `path` read by `T::FromJson`, or null (reported) when it is missing.
template <class T>
std::shared_ptr<const T> LoadProfileAsset(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const T>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const T> asset;
    if (const auto text = platform::Resources::LoadText(path))
        asset = std::make_shared<const T>(T::FromJson(path, *text));
    else
        platform::Log::Error("{}: profile asset could not be loaded", path);
    cache.emplace(path, asset);
    return asset;
}

}  // namespace emberhold

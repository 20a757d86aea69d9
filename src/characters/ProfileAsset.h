#pragma once
// Shared loading of the stickmen's configuration assets ("Profiles/..."): each path is read
// once per run and shared by every stickman that names it.
#include <map>
#include <memory>
#include <string>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"

namespace emberhold {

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

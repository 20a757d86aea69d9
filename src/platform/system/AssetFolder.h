#pragma once
// Where the game's assets are: the --assets folder when given, else the installed layout beside
// the binary (bin/emberhold with share/emberhold), else the build tree the binary came from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetFolder {
public:
    /// A folder counts as an asset folder when it holds this file.
    static constexpr std::string_view MARKER = "Scenes/Gameplay.json";
    /// The installed folder, relative to the binary's folder.
    static constexpr std::string_view INSTALLED = "../share/emberhold";

    /// The resource search roots, touching nothing: {`assetsOption`} when given (it must be an
    /// asset folder), else {`binaryDir`/INSTALLED} when that is one, else `buildTree`. Returns
    /// nullopt with `error` when the option names no asset folder.
    static std::optional<std::vector<std::filesystem::path>> Choose(
        std::string_view assetsOption, const std::filesystem::path& binaryDir,
        std::vector<std::filesystem::path> buildTree, std::string& error);
    /// Chooses for the running binary (its own folder from /proc/self/exe) and the build tree it
    /// was built in.
    static std::optional<std::vector<std::filesystem::path>> Resolve(std::string_view assetsOption,
                                                                     std::string& error);
    /// True when `folder` holds MARKER.
    static bool IsAssetFolder(const std::filesystem::path& folder);
};

}  // namespace platform

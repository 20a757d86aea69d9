/*
 * Picks the asset search roots: Resolve gathers the binary's folder and the compiled-in build
 * paths, and Choose tests the candidates in order of priority and stops at the first that applies.
 */
#include "platform/system/AssetFolder.h"

#include <system_error>

namespace platform {

bool AssetFolder::IsAssetFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable folder into false instead of an
    // exception.
    return std::filesystem::is_regular_file(folder / MARKER, ec);
}

std::optional<std::vector<std::filesystem::path>> AssetFolder::Choose(
    std::string_view assetsOption, const std::filesystem::path& binaryDir,
    std::vector<std::filesystem::path> buildTree, std::string& error) {
    if (!assetsOption.empty()) {
        const std::filesystem::path folder(assetsOption);
        if (IsAssetFolder(folder)) return std::vector<std::filesystem::path>{folder};
        error = "--assets " + folder.string() + ": not an asset folder (no " + std::string(MARKER) +
                ")";
        return std::nullopt;
    }
    // An unknown binary folder arrives empty; joining INSTALLED to it would search relative to the
    // working directory.
    if (!binaryDir.empty()) {
        // A binary in /opt/bin gives /opt/share/emberhold, worked out from the text alone.
        const std::filesystem::path installed = (binaryDir / INSTALLED).lexically_normal();
        if (IsAssetFolder(installed)) return std::vector<std::filesystem::path>{installed};
    }
    return buildTree;
}

std::optional<std::vector<std::filesystem::path>> AssetFolder::Resolve(
    std::string_view assetsOption, std::string& error) {
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return Choose(assetsOption, ec ? std::filesystem::path() : binary.parent_path(),
                  {EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR}, error);
}

}  // namespace platform

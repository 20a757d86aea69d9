#include "tools/GeneratedAssets.h"

#include <fstream>
#include <iterator>

namespace emberhold::test {

std::filesystem::path GeneratedAssets::Root() {
    return EMBERHOLD_GENERATED_ASSETS_DIR;
}

// The generators are built in the tools folder beside the asset folder of the same build.
std::filesystem::path GeneratedAssets::Tool(const std::string& name) {
    return Root().parent_path() / "tools" / name;
}

std::optional<std::vector<std::uint8_t>> GeneratedAssets::Read(const std::string& relative) {
    return ReadFile(Root() / relative);
}

std::optional<std::vector<std::uint8_t>> GeneratedAssets::ReadFile(
    const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace emberhold::test

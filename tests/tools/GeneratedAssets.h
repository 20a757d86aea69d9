#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emberhold::test {

/// Access to the asset folder that the build's generators wrote, and to the generators.
class GeneratedAssets {
public:
    /// The build's generated asset folder.
    static std::filesystem::path Root();
    /// Path of a generator program, e.g. "gen_sounds", in the build tree.
    static std::filesystem::path Tool(const std::string& name);
    /// Bytes of `relative` under Root(); nullopt when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& relative);
    /// Bytes of any file; nullopt when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path);
};

}  // namespace emberhold::test

#pragma once
// Where a generator writes: one subfolder of the asset folder named on its command line. Every
// failure is reported on stderr with the path involved, so the build log says what went wrong.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace emberhold::tools {

class OutputFolder {
public:
    /// Folder `sub` under the single command-line argument, created when missing; nullopt after
    /// a message on stderr when the arguments are wrong or the folder cannot be made.
    static std::optional<OutputFolder> FromArgs(int argc, char** argv, const std::string& sub) {
        if (argc != 2) {
            std::cerr << "usage: " << (argc > 0 ? argv[0] : "gen") << " <asset output folder>\n";
            return std::nullopt;
        }
        std::filesystem::path path = std::filesystem::path(argv[1]) / sub;
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) {
            std::cerr << "cannot create folder " << path << ": " << ec.message() << "\n";
            return std::nullopt;
        }
        return OutputFolder(path);
    }

    /// Writes `bytes` to the file `name` inside the folder, replacing it; false after a
    /// message on stderr.
    bool Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "cannot write " << file << "\n";
            return false;
        }
        return true;
    }

    /// The folder's path.
    const std::filesystem::path& Path() const { return path_; }

private:
    explicit OutputFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace emberhold::tools

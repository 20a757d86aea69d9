#pragma once
// The run options every mode takes, parsed from argv with clear errors for bad values.
#include <optional>
#include <string>
#include <vector>

namespace emberhold {

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool mobileSim = false;
    std::string dataDir;
    std::string assets;
    std::string trace;
    std::string screenshot;
    std::string ads;
    std::optional<unsigned> seed;
    std::optional<int> level;
    std::optional<long> frames;
    std::optional<int> levels;
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;

    /// Parses `args` (without the program name); on error returns none and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    /// The usage text printed by --help and after a bad option.
    static std::string Usage();
};

}  // namespace emberhold

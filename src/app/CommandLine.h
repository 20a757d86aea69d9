#pragma once
// The run options every mode takes, parsed from argv with clear errors for bad values.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace emberhold {

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    /// What the bot does: "play" (puts out the fires), "idle" (presses play, then no input) or
    /// "shop" (opens and closes the shop first, then plays).
    std::string autoplayMode = "play";
    /// The bot also takes the rewarded-ad paths (`--autoplay rewards`).
    bool autoplayRewards = false;
    bool mobileSim = false;
    bool fixedClock = false;
    std::string dataDir;
    std::string assets;
    std::string trace;
    std::string screenshot;
    /// Quit with the screenshot at a moment instead of the last frame: "result" or "shop".
    std::string screenshotOn;
    std::string ads;
    std::optional<unsigned> seed;
    std::optional<int> level;
    std::optional<long> frames;
    std::optional<int> levels;
    platform::RenderQuality quality = platform::RenderQuality::High;
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;

    /// True when every frame advances game and real time by exactly one fixed-clock frame:
    /// asked for, or a counted run that ends in a screenshot (so it shows the same frame anywhere).
    bool UsesFixedClock() const { return fixedClock || (frames && !screenshot.empty()); }
    /// Parses `args` (without the program name); on error returns none and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    /// The usage text printed by --help and after a bad option.
    static std::string Usage();
};

}  // namespace emberhold

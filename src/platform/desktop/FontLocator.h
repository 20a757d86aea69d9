#pragma once
// Finds the UI font (DejaVu Sans Bold, else DejaVu Sans) and the titles' display font (League
// Spartan Bold) on this machine: the usual install paths first, then fontconfig's fc-match,
// started directly (no shell) with a fixed pattern.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FontLocator {
public:
    /// Paths tried before asking fontconfig, in order.
    static const std::vector<std::string>& KnownPaths();
    /// The first readable font file, or none after one logged warning.
    static std::optional<std::string> Find();
    /// The display font's file, or none after one logged warning (titles then use the UI font).
    static std::optional<std::string> FindDisplay();
    /// The file fc-match reports for `pattern` ("DejaVu Sans:bold"), or none.
    static std::optional<std::string> AskFontconfig(const std::string& pattern);
    /// The whole file at `path`, or empty when it cannot be read or is not a TrueType font.
    static std::vector<unsigned char> ReadFont(const std::string& path);
};

}  // namespace platform

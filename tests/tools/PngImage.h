#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emberhold::test {

/// A decoded picture as 8-bit RGBA, plus the channel count stored in the file.
class PngImage {
public:
    /// Decodes the generated asset `relative`; nullopt (with a test failure) when unreadable.
    static std::optional<PngImage> LoadAsset(const std::string& relative);

    /// Width (pixels).
    int width = 0;
    /// Height (pixels).
    int height = 0;
    /// Channels stored in the file (4 = RGBA).
    int fileChannels = 0;
    /// Pixels, RGBA rows, top row first.
    std::vector<std::uint8_t> rgba;

    /// Pointer to the RGBA of pixel (x, y).
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    /// Mean absolute channel difference to `other` (0-255); 255 when the sizes differ.
    double MeanDifference(const PngImage& other) const;
};

}  // namespace emberhold::test

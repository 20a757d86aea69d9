#pragma once
// An image in memory: 8-bit RGBA pixels, rows bottom to top (the order textures are sampled
// and framebuffers are read in), with PNG reading and writing for sprites and screenshots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RgbaImage {
    /// Largest width or height accepted from a file (pixels).
    static constexpr int MAX_SIDE = 4096;

    /// Size (pixels).
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes, not premultiplied.
    std::vector<uint8_t> pixels;

    /// Decodes the PNG at `path`; none with `error` set when it is missing, too large or not a
    /// PNG.
    static std::optional<RgbaImage> LoadPng(const std::string& path, std::string& error);
    /// Writes a PNG (top row first, as viewers expect); false with `error` set on failure.
    bool SavePng(const std::string& path, std::string& error) const;
    /// Reverses the row order in place.
    void FlipRows();
    /// A copy with colour multiplied by alpha, as the blending expects.
    std::vector<uint8_t> Premultiplied() const;
};

}  // namespace platform

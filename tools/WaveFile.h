#pragma once
// RIFF/WAVE writer for 16-bit PCM mono, the one format the game's sounds use. Fields are
// written byte by byte, little-endian, so the output does not depend on the host.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace emberhold::tools {

class WaveFile {
public:
    /// File bytes of `samples` (full scale is -1 to 1; beyond is clamped) at `sampleRate` Hz.
    static std::vector<std::uint8_t> EncodeMono16(const std::vector<double>& samples,
                                                  int sampleRate) {
        auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
        std::vector<std::uint8_t> out;
        out.reserve(44 + dataBytes);
        Tag(out, "RIFF");
        U32(out, 36 + dataBytes);
        Tag(out, "WAVE");
        Tag(out, "fmt ");
        U32(out, 16);
        U16(out, 1);  // integer PCM
        U16(out, 1);  // mono
        U32(out, static_cast<std::uint32_t>(sampleRate));
        U32(out, static_cast<std::uint32_t>(sampleRate) * 2);
        U16(out, 2);
        U16(out, 16);
        Tag(out, "data");
        U32(out, dataBytes);
        for (double s : samples) {
            long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
            U16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
        return out;
    }

private:
    static void Tag(std::vector<std::uint8_t>& out, std::string_view tag) {
        out.insert(out.end(), tag.begin(), tag.end());
    }
    static void U16(std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void U32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        U16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        U16(out, static_cast<std::uint16_t>(v >> 16));
    }
};

}  // namespace emberhold::tools

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emberhold::test {

/// A parsed RIFF/WAVE file holding 16-bit PCM; the checks the game's loader relies on.
class WaveClip {
public:
    /// Parses `bytes`; on failure returns nullopt and sets `error` to what was wrong.
    static std::optional<WaveClip> Parse(const std::vector<std::uint8_t>& bytes,
                                         std::string& error);

    /// Format tag of the fmt chunk (1 = integer PCM).
    int format = 0;
    /// Channel count.
    int channels = 0;
    /// Frames per second (Hz).
    int sampleRate = 0;
    /// Bits per sample.
    int bitsPerSample = 0;
    /// Samples, interleaved when there is more than one channel.
    std::vector<std::int16_t> samples;

    /// Length of the clip (s).
    double Seconds() const;
};

}  // namespace emberhold::test

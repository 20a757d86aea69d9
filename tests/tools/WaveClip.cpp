/*
 * Parses WAVE bytes strictly into samples and derives the clip's length. Parse checks the outer
 * header, then steps from chunk to chunk, taking the format from "fmt " and returning as soon as
 * "data" is read; other chunks are skipped. The small readers at the top decode little-endian
 * fields, and the two number readers rely on the caller for bounds.
 */
#include "tools/WaveClip.h"

#include <string_view>

namespace emberhold::test {

namespace {

// Needs four bytes from at. The top byte is widened to unsigned first, because shifting it as an
// int could reach the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view tag) {
    return b.size() >= at + 4 && std::string_view(reinterpret_cast<const char*>(&b[at]), 4) == tag;
}

}  // namespace

// Walks the chunk list instead of assuming a 44-byte header, so that a size field that does
// not match the file is caught rather than read past.
std::optional<WaveClip> WaveClip::Parse(const std::vector<std::uint8_t>& bytes,
                                        std::string& error) {
    // Finding "WAVE" at offset 8 proves that there are at least 12 bytes, so the subtraction below
    // cannot wrap.
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (U32(bytes, 4) != bytes.size() - 8) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    WaveClip clip;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = U32(bytes, at + 4);
        std::size_t body = at + 8;
        // Comparing with the bytes left, instead of adding size to body, cannot overflow; the loop
        // condition ensures that body is within the file.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            clip.format = U16(bytes, body);
            clip.channels = U16(bytes, body + 2);
            clip.sampleRate = static_cast<int>(U32(bytes, body + 4));
            clip.bitsPerSample = U16(bytes, body + 14);
            // For 22050 Hz mono the byte rate must be 44100 and the block size 2.
            bool consistent = U32(bytes, body + 8) == clip.sampleRate * clip.channels * 2u &&
                              U16(bytes, body + 12) == clip.channels * 2;
            if (clip.format != 1 || clip.bitsPerSample != 16 || !consistent) {
                error = "fmt chunk is not consistent 16-bit integer PCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The samples can be interpreted only once the format is known, so "fmt " has to come
            // first. An even size keeps U16 from reading past the chunk.
            if (!haveFormat || size % 2 != 0) {
                error = haveFormat ? "odd data size" : "data chunk before fmt chunk";
                return std::nullopt;
            }
            for (std::size_t i = body; i < body + size; i += 2) {
                clip.samples.push_back(static_cast<std::int16_t>(U16(bytes, i)));
            }
            return clip;
        }
        // Chunks are padded to an even length: one of 5 bytes at offset 12 puts the next at 12 + 8
        // + 5 + 1 = 26.
        at = body + size + (size % 2);
    }
    error = "no data chunk";
    return std::nullopt;
}

double WaveClip::Seconds() const {
    // A default-constructed clip has zero rate and channels; it gives 0 instead of dividing by
    // zero.
    if (sampleRate <= 0 || channels <= 0) return 0;
    // Dividing by channels turns samples into frames: 44100 mono samples at 22050 Hz last 2 s, in
    // stereo 1 s.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

}  // namespace emberhold::test

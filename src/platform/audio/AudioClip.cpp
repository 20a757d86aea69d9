/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples, refusing malformed or unsupported
 * input. Load finds and reads the file, then hands the bytes to Parse, which can also be called
 * directly on bytes in memory. Parse checks the RIFF header, walks the chunks, checks format and
 * data against each other and only then copies the samples. The checking helpers report failure as
 * a non-empty string, which reaches the caller of Parse through error; an empty string means
 * success.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

constexpr int MAX_SAMPLE_RATE = 384000;
constexpr uint16_t FORMAT_PCM = 1;

// WAV stores numbers low byte first, so the bytes 0x44 0xAC read as 0xAC44, which is 44100. The
// caller must have checked that two bytes exist at this offset.
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}
// Replaces unprintable bytes with '?' because the result also goes into error messages.
std::string TagText(std::span<const uint8_t> b, size_t at) {
    std::string s;
    for (size_t i = at; i < at + 4; ++i) {
        const char c = static_cast<char>(b[i]);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

// Checks a "fmt " chunk body; an empty result means it was accepted.
std::string ReadFormat(std::span<const uint8_t> body, Format& out) {
    if (body.size() < 16) return fmt::format("format chunk of {} bytes is too short", body.size());
    const uint16_t format = U16(body, 0);
    const uint16_t channels = U16(body, 2);
    const uint32_t rate = U32(body, 4);
    const uint16_t blockAlign = U16(body, 12);
    const uint16_t bits = U16(body, 14);
    if (format != FORMAT_PCM)
        return fmt::format("sample format {} is not uncompressed PCM (1)", format);
    if (bits != 16) return fmt::format("{} bits per sample; only 16 is supported", bits);
    if (channels != 1 && channels != 2)
        return fmt::format("{} channels; only mono and stereo are supported", channels);
    if (rate == 0 || rate > MAX_SAMPLE_RATE) return fmt::format("sample rate {} Hz", rate);
    // A frame is one 16-bit sample per channel, so stereo needs a block size of 4 and mono 2.
    if (blockAlign != channels * 2)
        return fmt::format("block size {} does not match {} channels of 16 bits", blockAlign,
                           channels);
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    return {};
}

struct Chunks {
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
};

// Walks the chunks after the RIFF header, keeping the format and the data; returns the error.
std::string ReadChunks(std::span<const uint8_t> bytes, Chunks& out) {
    // Skips the 12-byte header that Parse has already checked; a tail shorter than a chunk's
    // 8-byte header ends the walk without an error.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = TagText(bytes, at);
        const uint32_t size = U32(bytes, at + 4);
        // Compares with the bytes left instead of adding size to the offset, so a huge size cannot
        // wrap round; the loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - at - 8)
            return fmt::format("chunk \"{}\" of {} bytes runs past the end of the file", id, size);
        const auto body = bytes.subspan(at + 8, size);
        if (id == "fmt ") {
            if (out.format) return "more than one format chunk";
            Format f;
            if (std::string why = ReadFormat(body, f); !why.empty()) return why;
            out.format = f;
        } else if (id == "data") {
            if (out.data) return "more than one data chunk";
            out.data = body;
        }
        // A 5-byte chunk at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26; chunks with other
        // ids are stepped over the same way.
        at += 8 + size + (size & 1u);  // chunks are padded to an even length
    }
    return {};
}

// Runs after the whole walk because the two chunks are accepted in either order.
std::string CheckData(const Chunks& chunks) {
    if (!chunks.format) return "no format chunk";
    if (!chunks.data) return "no data chunk";
    const size_t frameBytes = static_cast<size_t>(chunks.format->channels) * 2;
    // Zero is a multiple of the frame size, so the check below would let an empty chunk through.
    if (chunks.data->empty()) return "the data chunk holds no samples";
    if (chunks.data->size() % frameBytes != 0)
        return fmt::format("data chunk of {} bytes is not a whole number of {}-byte frames",
                           chunks.data->size(), frameBytes);
    return {};
}

}  // namespace

// Forces a positive rate and one or two channels, since Length and FrameCount divide by them.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {}

float AudioClip::Length() const {
    return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_);
}

std::shared_ptr<const AudioClip> AudioClip::Parse(std::string name, std::span<const uint8_t> bytes,
                                                  std::string& error) {
    if (bytes.size() > MAX_FILE_BYTES) {
        error = fmt::format("{} bytes is more than the {} a sound may have", bytes.size(),
                            MAX_FILE_BYTES);
        return nullptr;
    }
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    Chunks chunks;
    error = ReadChunks(bytes, chunks);
    if (error.empty()) error = CheckData(chunks);
    if (!error.empty()) return nullptr;
    // Copies the samples out, so the clip does not depend on the caller's bytes, which chunks.data
    // only views.
    std::vector<int16_t> samples(chunks.data->size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(U16(*chunks.data, i * 2));
    return std::make_shared<const AudioClip>(std::move(name), chunks.format->sampleRate,
                                             chunks.format->channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    const auto file = Resources::Find(path, ".wav");
    if (!file) return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec) {
        Log::Error("{}: cannot read the sound: {}", file->string(), ec.message());
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory; Parse repeats
    // the check for callers that bring their own bytes.
    if (size > MAX_FILE_BYTES) {
        Log::Error("{}: {} bytes is more than the {} a sound may have", file->string(), size,
                   MAX_FILE_BYTES);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::Error("{}: cannot read the sound", file->string());
        return nullptr;
    }
    std::string error;
    const size_t slash = path.rfind('/');
    auto clip = Parse(slash == std::string::npos ? path : path.substr(slash + 1), bytes, error);
    if (!clip) Log::Error("{}: not a usable sound: {}", file->string(), error);
    return clip;
}

}  // namespace platform

#pragma once
// A decoded sound: 16-bit PCM samples, mono or stereo, read from WAV files. Files from outside
// the program are checked chunk by chunk; anything malformed is refused with a message that
// says what was wrong, never read past its end.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    /// Largest WAV file accepted (bytes).
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    /// A clip of interleaved `samples` (`channels` per frame) at `sampleRate` frames/s.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// Decodes a RIFF/WAVE file of 16-bit PCM, mono or stereo; null with `error` set when the
    /// bytes are not one.
    static std::shared_ptr<const AudioClip> Parse(std::string name, std::span<const uint8_t> bytes,
                                                  std::string& error);
    /// Loads the resource `path` + ".wav" ("Sounds/win"). Null without a message when there is
    /// no such resource (callers report it); null with a logged error naming the file when it
    /// is too large or malformed.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);

    /// The clip's name: the last part of its resource path ("win").
    const std::string& Name() const { return name_; }
    /// Frames per second.
    int SampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    /// Number of frames (one sample per channel each).
    size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Duration (s).
    float Length() const;
    /// Interleaved samples.
    std::span<const int16_t> Samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace platform

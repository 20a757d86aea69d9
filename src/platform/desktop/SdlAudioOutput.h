#pragma once
// Sound through SDL2_mixer. Clips are converted once to the device's format and kept; each
// sound plays on a mixer channel, and a table of which voice owns which channel keeps a
// voice that ended (its channel since reused) from touching the newcomer. Muting (the
// player's sound switch) silences every channel and restores the volumes when lifted.
// Without a sound device the output is not Ok() and plays nothing.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioOutput final : public AudioOutput {
public:
    /// Mixer channels: sounds beyond that many at once are dropped.
    static constexpr int CHANNELS = 32;

    /// Opens the default sound device; on failure logs a warning and stays silent.
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// True when a device is open.
    bool Ok() const { return open_; }
    /// Plays `clip` once at `volume`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override;
    /// Starts a voice; its id stays valid (and ignored) after the sound ends.
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume,
                       bool loop) override;
    /// Changes a voice's volume (0..1) if it still plays.
    void SetVolume(VoiceId voice, float volume) override;
    /// Ends a voice if it still plays.
    void Stop(VoiceId voice) override;
    /// Silences (true) or restores (false) every sound, playing or to come.
    void SetMuted(bool muted);
    /// True while muted.
    bool Muted() const { return muted_; }

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;
        float volume = 0.0f;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, VoiceId voice);
    int ChannelOf(VoiceId voice) const;
    void Apply(int channel);

    bool open_ = false;
    bool muted_ = false;
    int rate_ = 0;
    int deviceChannels_ = 0;
    uint16_t format_ = 0;
    VoiceId lastVoice_ = 0;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace platform

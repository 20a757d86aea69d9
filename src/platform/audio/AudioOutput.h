#pragma once
// Where sound goes. Audio sources keep the playing state and call the current output; the
// desktop backend installs a mixer, headless runs keep the silent default.
#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

class AudioOutput {
public:
    /// Names one playing voice; 0 is no voice.
    using VoiceId = uint32_t;

    /// Outputs are used through this interface.
    virtual ~AudioOutput() = default;

    /// Plays `clip` once at `volume` (0..1), overlapping whatever else plays.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
    /// Starts a voice of `clip` at `volume`, repeating when `loop`; returns its id.
    virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop) = 0;
    /// Changes a playing voice's volume (0..1); unknown ids are ignored.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Ends a voice at once; unknown ids are ignored.
    virtual void Stop(VoiceId voice) = 0;

    /// The output sources play on: the installed one, else a silent one.
    static AudioOutput& Current();
    /// Installs `output` (not owned; it must outlive its use), or the silent one for null.
    static void SetCurrent(AudioOutput* output);
};

}  // namespace platform

#include "platform/audio/AudioOutput.h"

namespace platform {
namespace {

// Accepts everything and plays nothing; ids still differ so sources can tell voices apart.
class SilentOutput final : public AudioOutput {
public:
    void PlayOneShot(const std::shared_ptr<const AudioClip>&, float) override {}
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>&, float, bool) override {
        return ++lastVoice_;
    }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId) override {}

private:
    VoiceId lastVoice_ = 0;
};

SilentOutput silent;
AudioOutput* current = nullptr;

}  // namespace

AudioOutput& AudioOutput::Current() {
    return current ? *current : silent;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    current = output;
}

}  // namespace platform

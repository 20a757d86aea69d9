/*
 * Runs one main voice through the current AudioOutput and keeps its clock here. A nonzero voice_
 * marks the voice as playing: Play sets it, Stop clears it, and Update, SetVolume and the
 * destructor check it before acting. Update measures unscaled time against the clip's length to
 * wrap or stop. One-shots bypass this state, so Stop does not reach them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      clipPath_(other.clipPath_),
      clip_(other.clip_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
    // The fade's callback holds a raw this, so the tween has to end before the object does.
    if (fade_) fade_->Kill();
    if (voice_ != 0) AudioOutput::Current().Stop(voice_);
}

void AudioSource::Awake() {
    // Reflect binds volume_ directly, so a loaded value has not passed SetVolume's clamp.
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    // A clip already set, by SetClip or by copying, wins over the path.
    if (clip_ || clipPath_.empty()) return;
    clip_ = AudioClip::Load(clipPath_);
    if (!clip_) Log::Error("{}: AudioSource.clip: no sound at \"{}\"", Owner().Path(), clipPath_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (voice_ == 0) return;
    playbackTime_ += Time::UnscaledDeltaTime();
    if (!clip_ || playbackTime_ < clip_->Length()) return;
    if (loop) {
        // Carries the overshoot into the next round: 2.1 s in a 2 s clip becomes 0.1 s. A length
        // of 0 would make fmod return NaN.
        playbackTime_ = clip_->Length() > 0.0f ? std::fmod(playbackTime_, clip_->Length()) : 0.0f;
    } else {
        Stop();
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) AudioOutput::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    // Comes before the clip check, so a call without a clip still ends the old voice.
    Stop();
    if (!clip_) {
        Log::Warn("{}: AudioSource.Play without a clip", Owner().Path());
        return;
    }
    voice_ = AudioOutput::Current().StartVoice(clip_, volume_, loop);
    playbackTime_ = 0.0f;
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioOutput::Current().Stop(voice_);
    voice_ = 0;
    playbackTime_ = 0.0f;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warn("{}: AudioSource.PlayOneShot without a clip", Owner().Path());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warn("{}: AudioSource.PlayOneShot on a disabled source; {} not played", Owner().Path(),
                  clip->Name());
        return;
    }
    // A negative scale counts as 0, and the product is capped: 0.5 × 3 gives 1, not 1.5.
    const float volume = std::clamp(volume_ * std::max(volumeScale, 0.0f), 0.0f, 1.0f);
    AudioOutput::Current().PlayOneShot(clip, volume);
    Trace::Emit("sound", [&] {
        // four decimals keep the trace readable: 0.6, not 0.6000000238418579
        const double traced = std::round(static_cast<double>(volume) * 1e4) / 1e4;
        return nlohmann::json{{"key", clip->Name()}, {"volume", traced}};
    });
}

TweenHandle AudioSource::FadeTo(float volume, float seconds, bool realTime) {
    // Two live fades would both write the volume, so the old one goes first.
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    if (!Engine::Exists()) {
        SetVolume(volume);
        return nullptr;
    }
    fade_ = Engine::Current().Tweens().Float(volume_, volume, std::max(seconds, 0.0f),
                                             [this](float v) { SetVolume(v); });
    fade_->SetTarget(*this).SetEase(Ease::Linear).SetRealTime(realTime);
    return fade_;
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clipPath_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace platform

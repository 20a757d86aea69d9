#pragma once
// A sound emitter on an object: one main voice (Play/Stop, optionally looping) plus any number
// of overlapping one-shots. It keeps the playing state itself and forwards to the current
// AudioOutput, so headless runs behave exactly like the desktop. Playback runs on real time:
// slow motion does not stretch sounds. Every one-shot is written to the trace as a "sound" line.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace platform {

class AudioSource : public Component {
public:
    /// Repeat the main voice until stopped.
    bool loop = false;
    /// Start the main voice whenever the object becomes active.
    bool playOnAwake = true;

    /// A source with the defaults: full volume, no clip, playing on awake.
    AudioSource() = default;
    /// Copies the settings and the clip; the copy starts silent.
    AudioSource(const AudioSource& other);
    /// Ends its voice and its fade.
    ~AudioSource() override;

    /// The clip of the main voice, or null.
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Sets the main clip; a playing voice keeps its old clip until the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    /// Loudness 0..1 of the main voice and the base of one-shots.
    float Volume() const { return volume_; }
    /// Sets the loudness, clamped to 0..1; a playing voice follows at once.
    void SetVolume(float volume);

    /// Starts the main voice from the beginning (restarts it when playing).
    void Play();
    /// Ends the main voice; one-shots play on.
    void Stop();
    /// Plays `clip` once at Volume() × `volumeScale` over whatever plays, and traces it.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    /// True while the main voice plays.
    bool IsPlaying() const { return voice_ != 0; }
    /// Seconds into the main voice's clip.
    float PlaybackTime() const { return playbackTime_; }
    /// Changes the volume to `volume` linearly over `seconds` of game time (real time when
    /// `realTime`), replacing a fade in progress. Null when no engine runs (set at once then).
    TweenHandle FadeTo(float volume, float seconds, bool realTime = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    std::string clipPath_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    AudioOutput::VoiceId voice_ = 0;
    float playbackTime_ = 0.0f;
    TweenHandle fade_;
};

}  // namespace platform

/*
 * Drives AudioSource components in a stepped scene and checks what they ask of the audio output. A
 * recording output stands in as the current one, so no sound is played: starts, volume changes and
 * stops end up in its lists, which the tests compare with the source's own state. Time moves only
 * when a test steps the fixture, at 60 frames a second, so clip ends and fades are worked out in
 * frames.
 */
#include "platform/audio/AudioSource.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/Trace.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Records what the sources ask of the mixer.
class RecordingOutput : public AudioOutput {
public:
    // A voice stays in the map after it stops, with playing set to false, so tests can still look
    // at it.
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool playing;
    };
    std::vector<std::pair<std::string, float>> oneShots;
    std::map<VoiceId, Voice> voices;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) override {
        oneShots.emplace_back(clip->Name(), volume);
    }
    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume,
                       bool loop) override {
        // Ids count up from 1 in the order of the Play calls, which is why tests can ask for voice
        // 1 or 2 directly.
        voices[++last] = {clip->Name(), volume, loop, true};
        return last;
    }
    // An id that was never started makes at() throw, which fails the test.
    void SetVolume(VoiceId id, float volume) override { voices.at(id).volume = volume; }
    void Stop(VoiceId id) override { voices.at(id).playing = false; }
    size_t Playing() const {
        size_t n = 0;
        for (const auto& [id, v] : voices) n += v.playing;
        return n;
    }

private:
    VoiceId last = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { AudioOutput::SetCurrent(&output); }
    // The output is destroyed before the fixture, as it is declared after it. Clearing the pointer
    // here keeps the scene's teardown from reaching a dead output.
    ~AudioSourceTest() override { AudioOutput::SetCurrent(nullptr); }

    AudioSource& MakeSource(bool loop = false) {
        GameObject& o = GameObject::Create("Speaker");
        auto& s = o.AddComponent<AudioSource>();
        s.loop = loop;
        return s;
    }
    // Half a second of silence at 1 kHz.
    static std::shared_ptr<const AudioClip> Clip(const std::string& name, int frames = 500) {
        // The samples start at zero, and at 1000 frames a second 500 of them last 0.5 s.
        return std::make_shared<const AudioClip>(name, 1000, 1, std::vector<int16_t>(frames));
    }

    emberhold::test::SceneFixture fixture;
    RecordingOutput output;
};

TEST_F(AudioSourceTest, OneShotPlaysAndIsTraced) {
    emberhold::test::TempDir dir;
    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl")));
    AudioSource& s = MakeSource();
    s.SetVolume(0.5f);
    s.PlayOneShot(Clip("win"), 0.6f);
    s.PlayOneShot(Clip("win"), 0.6f);
    s.PlayOneShot(Clip("explosion"), 4.0f);
    // The trace is closed before it is read back, so its lines are complete in the file.
    Trace::Close();

    ASSERT_EQ(output.oneShots.size(), 3u);
    EXPECT_FLOAT_EQ(output.oneShots[0].second, 0.3f);
    // 0.5 * 4.0 = 2.0 is cut to 1.0. The limit applies to the product: limiting the 4.0 first
    // would give 0.5.
    EXPECT_FLOAT_EQ(output.oneShots[2].second, 1.0f);  // clamped to full loudness
    // One-shots do not count as the source's main voice.
    EXPECT_FALSE(s.IsPlaying());

    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<nlohmann::json> sounds;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["type"] == "sound") sounds.push_back(j);
    }
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["key"], "win");
    // An exact comparison: 0.5f * 0.6f widened to double is not 0.3, so the trace has to hold the
    // rounded decimal.
    EXPECT_EQ(sounds[0]["volume"].get<double>(), 0.3);
    EXPECT_EQ(sounds[2]["key"], "explosion");
    EXPECT_TRUE(sounds[0].contains("frame"));
}

TEST_F(AudioSourceTest, OneShotNeedsAClipAndAnEnabledSource) {
    emberhold::test::LogCapture log;
    AudioSource& s = MakeSource();
    s.PlayOneShot(nullptr);
    s.SetEnabled(false);
    s.PlayOneShot(Clip("win"));
    EXPECT_TRUE(output.oneShots.empty());
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(AudioSourceTest, MainVoiceEndsAfterItsClipUnlessLooping) {
    AudioSource& once = MakeSource();
    once.SetClip(Clip("horn"));
    AudioSource& looped = MakeSource(true);
    looped.SetClip(Clip("stream"));
    once.Play();
    looped.Play();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(output.Playing(), 2u);
    EXPECT_TRUE(output.voices.at(2).loop);
    fixture.Step(27);  // 0.45 s of a 0.5 s clip
    EXPECT_TRUE(once.IsPlaying());
    // Now 33 frames, 0.55 s, have passed and the clip is over.
    fixture.Step(6);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    // The looping source's time wraps at the clip's length, so 0.55 s reads as about 0.05 s.
    EXPECT_LT(looped.PlaybackTime(), 0.5f);
    // The recorder never ends a voice by itself, so this drop shows that the source told the
    // output to stop.
    EXPECT_EQ(output.Playing(), 1u);
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_EQ(output.Playing(), 0u);
}

TEST_F(AudioSourceTest, PlaybackIgnoresSlowMotion) {
    AudioSource& s = MakeSource();
    s.SetClip(Clip("horn"));
    s.Play();
    Time::SetTimeScale(0.25f);
    // Scaled by 0.25 this is only about 0.14 s of game time; a source that followed game time
    // would still be playing.
    fixture.Step(33);  // 0.55 s of real time
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesThePlayingVoice) {
    AudioSource& s = MakeSource(true);
    s.SetClip(Clip("engine"));
    s.Play();
    s.SetVolume(1.5f);
    EXPECT_EQ(s.Volume(), 1.0f);
    s.SetVolume(-2.0f);
    EXPECT_EQ(s.Volume(), 0.0f);
    s.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(output.voices.at(1).volume, 0.4f);
}

TEST_F(AudioSourceTest, FadeReachesItsTargetOverItsTime) {
    AudioSource& s = MakeSource(true);
    s.SetClip(Clip("engine"));
    s.Play();
    s.FadeTo(0.0f, 1.0f);
    fixture.Step(30);
    // The tolerance is a little more than one frame's change, 1/60 or about 0.017.
    EXPECT_NEAR(s.Volume(), 0.5f, 0.02f);
    EXPECT_NEAR(output.voices.at(1).volume, s.Volume(), 1e-6f);
    // One frame beyond the full second, so rounding in the summed frame times cannot leave the
    // fade unfinished. The exact checks below need it to land on its target.
    fixture.Step(31);
    EXPECT_EQ(s.Volume(), 0.0f);
    EXPECT_EQ(output.voices.at(1).volume, 0.0f);
    EXPECT_TRUE(s.IsPlaying()) << "a fade only changes the volume";
}

TEST_F(AudioSourceTest, FadeOnRealTimeIgnoresTheTimeScale) {
    AudioSource& game = MakeSource();
    AudioSource& real = MakeSource();
    game.FadeTo(0.0f, 1.0f);
    real.FadeTo(0.0f, 1.0f, true);
    Time::SetTimeScale(0.5f);
    // 61 frames are 1.02 s of real time but 0.51 s of game time, so one fade is done and the other
    // about halfway. Neither source has a clip: a fade needs no voice.
    fixture.Step(61);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(real.Volume(), 0.0f);
    EXPECT_NEAR(game.Volume(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, ANewFadeReplacesTheRunningOne) {
    AudioSource& s = MakeSource();
    s.FadeTo(0.0f, 1.0f);
    fixture.Step(30);
    s.FadeTo(1.0f, 0.5f);
    // The second fade starts near 0.5 and needs 30 frames. By now the first would also have run
    // its full second, so if it were still active it would pull the volume to 0.
    fixture.Step(31);
    EXPECT_EQ(s.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeLoadsAndStartsTheConfiguredClip) {
    emberhold::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sounds");
    {
        // The inner block closes the stream before the clip is loaded.
        std::ofstream f(dir.File("Sounds/truck.wav"), std::ios::binary);
        const unsigned char wav[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                     'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                     0x40, 0x1F, 0,   0,   0x80, 0x3E, 0, 0, 2,   0,   16,  0,
                                     'd',  'a',  't', 'a', 4,    0,    0, 0, 1,   0,   2,   0};
        f.write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
    Resources::SetSearchRoots({dir.Path()});
    emberhold::test::LogCapture log;
    GameObject tmpl("Truck");
    auto& proto = tmpl.AddComponent<AudioSource>();
    FieldReadContext ctx;
    const TypeInfo* info = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(info, nullptr);
    // Sets the fields through the component registry, from JSON values, instead of through the
    // class's own setters.
    ASSERT_TRUE(info->FindField("clip")->read(&proto, "Sounds/truck", ctx));
    ASSERT_TRUE(info->FindField("loop")->read(&proto, true, ctx));
    ASSERT_TRUE(info->FindField("volume")->read(&proto, 1.5, ctx));
    GameObject& truck = Instantiate(tmpl);
    AudioSource* s = truck.GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // Play was not called: creating the copy is enough to start it.
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_NE(s->Clip(), nullptr);
    EXPECT_EQ(s->Clip()->Name(), "truck");
    // The 1.5 read into the template comes out clamped in the copy.
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_FALSE(proto.IsPlaying()) << "the template stays silent";

    auto& missing = tmpl.AddComponent<AudioSource>();
    // Reading the path succeeds even though no such file exists; the test looks for the error
    // after the copy is made.
    ASSERT_TRUE(info->FindField("clip")->read(&missing, "Sounds/none", ctx));
    Instantiate(tmpl);
    EXPECT_TRUE(log.HasError({"Sounds/none"}));
    Resources::SetSearchRoots({EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
}

TEST_F(AudioSourceTest, DisablingStopsTheVoice) {
    AudioSource& s = MakeSource(true);
    s.SetClip(Clip("engine"));
    s.Play();
    // Switches off the whole object, not just the component; the voice has to stop in the output
    // as well.
    s.Owner().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(output.Playing(), 0u);
}

}  // namespace

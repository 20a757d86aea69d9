/*
 * Builds small WAV files in memory and checks how AudioClip decodes or refuses them. Wav::Build
 * lays out the header and chunks from a few settings, so a test can change a setting, or patch the
 * finished bytes, to get a file with a chosen defect. Parse gets those bytes directly; the Load
 * tests write them under a temporary root and find them through Resources, whose search roots are
 * shared state that the fixture sets and puts back.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV fields are stored; bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first: 8000 (0x1F40) becomes 40 1F 00 00.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so the format tag needs its trailing space.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

struct Wav {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right value
    uint32_t frames = 4;
    bool listBeforeFormat = false;

    Bytes Build() const {
        Bytes fmtBody;
        Put16(fmtBody, format);
        Put16(fmtBody, channels);
        Put32(fmtBody, rate);
        // Two channels of 16 bits give 2 * 16 / 8 = 4 bytes a frame. A value of 0 or more is
        // written as given, which lets a test contradict the other fields.
        const uint16_t align =
            static_cast<uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        Put32(fmtBody, rate * align);
        Put16(fmtBody, align);
        Put16(fmtBody, bits);
        Bytes data;
        // Samples are 16-bit whatever the bits field says, so the 8-bit case differs only in its
        // header. The ramp wraps: sample 66 is 66000 & 0xFFFF = 464.
        for (uint32_t i = 0; i < frames * channels; ++i) Put16(data, (i * 1000) & 0xFFFF);
        Bytes body;
        PutTag(body, "WAVE");
        if (listBeforeFormat) {
            PutTag(body, "LIST");
            Put32(body, 3);  // odd size: one pad byte follows
            // The size of 3 leaves out the pad byte, so a reader must skip four bytes to land on
            // the next tag.
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        PutTag(body, "fmt ");
        Put32(body, static_cast<uint32_t>(fmtBody.size()));
        body.insert(body.end(), fmtBody.begin(), fmtBody.end());
        PutTag(body, "data");
        Put32(body, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        Bytes file;
        PutTag(file, "RIFF");
        Put32(file, static_cast<uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

TEST(AudioClipTest, GoodFilesDecode) {
    struct Case {
        Wav wav;
        int channels;
        size_t frames;
    };
    Wav stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    stereo.frames = 441;
    Wav withList;
    withList.listBeforeFormat = true;
    for (const Case& c : {Case{Wav{}, 1, 4}, Case{stereo, 2, 441}, Case{withList, 1, 4}}) {
        std::string error;
        const auto clip = AudioClip::Parse("win", c.wav.Build(), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), "win");
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->FrameCount(), c.frames);
        EXPECT_EQ(clip->SampleRate(), static_cast<int>(c.wav.rate));
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / c.wav.rate);
        // The ramp's second value: frame 1 in a mono clip, but the second channel of frame 0 in
        // the stereo one.
        EXPECT_EQ(clip->Samples()[1], 1000);
    }
}

TEST(AudioClipTest, MalformedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        const char* reason;
    };
    auto with = [](std::function<void(Wav&)> change) {
        return [change] {
            Wav w;
            change(w);
            return w.Build();
        };
    };
    // Patches the finished default file of 52 bytes: format tag at 12, its size at 16, data tag at
    // 36, data size at 40, samples from 44. The sizes are not recomputed afterwards.
    auto edit = [](std::function<void(Bytes&)> change) {
        return [change] {
            Bytes b = Wav{}.Build();
            change(b);
            return b;
        };
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, "not a RIFF/WAVE"},
        {"text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}; },
         "not a RIFF/WAVE"},
        {"8-bit", with([](Wav& w) { w.bits = 8; }), "8 bits"},
        {"float", with([](Wav& w) { w.format = 3; }), "format 3"},
        {"3 channels", with([](Wav& w) { w.channels = 3; }), "3 channels"},
        {"no rate", with([](Wav& w) { w.rate = 0; }), "sample rate 0"},
        {"bad block", with([](Wav& w) { w.blockAlign = 3; }), "block size 3"},
        {"no samples", with([](Wav& w) { w.frames = 0; }), "no samples"},
        {"truncated", edit([](Bytes& b) { b.resize(b.size() - 3); }), "runs past the end"},
        {"huge chunk", edit([](Bytes& b) { b[16] = b[17] = b[18] = b[19] = 0xFF; }),
         "runs past the end"},
        {"half frame", edit([](Bytes& b) {
             b[40] = 7;  // data size 7 of 8 bytes: the last byte becomes trailing junk
         }),
         "not a whole number"},
        {"no data", edit([](Bytes& b) { b.resize(36); }), "no data chunk"},
        {"no format", edit([](Bytes& b) { b[12] = 'x'; }), "no format chunk"},
        {"two formats", edit([](Bytes& b) {
             // The 12-byte header, the format chunk (bytes 12 to 35), then that chunk again with
             // the data after it.
             Bytes twice(b.begin(), b.begin() + 12);
             twice.insert(twice.end(), b.begin() + 12, b.begin() + 36);
             twice.insert(twice.end(), b.begin() + 12, b.end());
             b = twice;
         }),
         "more than one format"},
        {"too large", [] { return Bytes(AudioClip::MAX_FILE_BYTES + 1, 0); }, "more than"},
    };
    // A failing row does not end the loop; its label in the message tells which one it was.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::Parse("x", c.make(), error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

class AudioClipLoadTest : public ::testing::Test {
protected:
    AudioClipLoadTest() { Resources::SetSearchRoots({dir.Path()}); }
    ~AudioClipLoadTest() override {
        // Runs before the members are destroyed, so the roots stop naming the temporary directory
        // while it still exists.
        Resources::SetSearchRoots({EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
    }
    void Write(const std::string& name, const Bytes& bytes) {
        std::filesystem::create_directories(dir.Path() / "Sounds");
        // The stream is a temporary: it closes at the end of this statement, so the bytes are in
        // the file before a test loads it.
        std::ofstream(dir.File("Sounds/" + name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    emberhold::test::TempDir dir;
    emberhold::test::LogCapture log;
};

TEST_F(AudioClipLoadTest, LoadsByResourcePath) {
    Write("splash.wav", Wav{}.Build());
    const auto clip = AudioClip::Load("Sounds/splash");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "splash");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioClipLoadTest, MissingIsQuietMalformedNamesTheFile) {
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    // A path that climbs out of the roots is treated like a missing clip: null, with no error
    // logged.
    EXPECT_EQ(AudioClip::Load("../etc/passwd"), nullptr);
    EXPECT_TRUE(log.errors.empty());
    Wav eightBit;
    eightBit.bits = 8;
    Write("broken.wav", eightBit.Build());
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.HasError({"broken.wav", "8 bits"}));
}

}  // namespace

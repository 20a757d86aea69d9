/*
 * Checks that SoundManager loads a sound once and keeps it in its dictionary while still playing
 * each request. With sound switched off a request loads nothing, and a missing sound is logged on
 * each try. Playback is observed through the trace file, not by ear.
 */
#include <gtest/gtest.h>

#include "infra/SoundManager.h"
#include "platform/diagnostics/Trace.h"
#include "progression/UserSettings.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "support/TraceReader.h"

using namespace emberhold::test;

TEST(SoundManager, LoadsOnceAndPlaysEveryRequest) {
    TempDir d;
    platform::Trace::Open(d.File("t.jsonl"));
    SceneFixture f;
    SoundManager* sm = SoundManager::Instance();
    sm->PlaySFX("win", 0.6f);
    sm->PlaySFX("win", 0.6f);
    // Closed before the reader opens the file, so that both events are in it.
    platform::Trace::Close();
    EXPECT_EQ(sm->Dict().size(), 1u);
    const auto sounds = TraceReader(d.File("t.jsonl")).OfType("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_FLOAT_EQ(sounds[1]["volume"].get<float>(), 0.6f);
}

TEST(SoundManager, SoundOffLoadsNothingAndMissingKeysAreReportedEveryTime) {
    SceneFixture f;
    SoundManager* sm = SoundManager::Instance();
    UserSettings::Instance()->SetSoundOn(false);
    sm->PlaySFX("win", 1.0f);
    EXPECT_TRUE(sm->Dict().empty());
    // Switched on again, or the requests below would stop before looking for the file.
    UserSettings::Instance()->SetSoundOn(true);
    LogCapture logs;
    sm->PlaySFX("boom", 1.0f);
    sm->PlaySFX("boom", 1.0f);
    EXPECT_EQ(logs.errors,
              (std::vector<std::string>{"Sounds/boom not exist", "Sounds/boom not exist"}));
}

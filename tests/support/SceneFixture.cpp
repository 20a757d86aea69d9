/*
 * Gives each test a headless engine that starts from the same state, whatever ran before it in the
 * process. The constructor clears the game's singletons and statics, seeds the random generator
 * and installs its own preference store and resource roots before the engine exists. Tests then
 * load a scene, spawn prefabs and advance time in fixed 1/60 s frames. The destructor takes the
 * engine down first and then undoes the global settings.
 */
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/SingletonBase.h"
#include "infra/Utils.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "screens/AINamesGenerator/Utils.h"
#include "screens/Leaderboard.h"
#include "services/Ads.h"

namespace emberhold::test {

namespace {

// Every static the game keeps across scene loads, back to its value in a fresh process.
void ResetGameStatics() {
    GameManager::SetInitialized(false);
    Gameplay::SetLevelVariant(0);
    Gameplay::SetLastRun({});
    Ads::UserCountryCode.clear();
    Utils::PluginReady = false;
    Utils::activity = platform::ActivityHandle::None;
    Leaderboard::rank = Leaderboard::FIRST_RANK_MIN;
    AINamesGenerator::Utils::namesList.reset();
}

}  // namespace

SceneFixture::SceneFixture(platform::EngineSettings settings) {
    platform::Log::SetQuiet(true);
    Game::RegisterComponents();
    SingletonBase::ResetAll();
    ResetGameStatics();
    platform::Random::Seed(1);
    platform::Resources::SetSearchRoots(
        {EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
    platform::PreferenceStore::SetCurrent(&prefs_);
    engine_ = std::make_unique<platform::Engine>(settings);
}

SceneFixture::~SceneFixture() {
    // The engine goes while the preference store is still current, so anything that uses
    // preferences during shutdown still finds prefs_. The pointer must be cleared afterwards,
    // because prefs_ dies with this object.
    engine_.reset();
    platform::PreferenceStore::SetCurrent(nullptr);
    platform::Resources::SetSearchRoots({EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
}

void SceneFixture::LoadScene(const std::string& name) {
    ASSERT_TRUE(engine_->Scenes().LoadScene(name, platform::LoadSceneMode::Single)) << name;
}

platform::GameObject& SceneFixture::Spawn(const std::string& path) {
    const platform::GameObject* tmpl = platform::Resources::LoadPrefab(path);
    if (!tmpl) {
        ADD_FAILURE() << "no prefab " << path;
        // Callers get a reference, so a placeholder object stands in and the test can run on to
        // report its failure.
        return platform::GameObject::Create("missing " + path);
    }
    return platform::Instantiate(*tmpl);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
}

void SceneFixture::StepSeconds(float seconds) {
    // The microsecond of slack keeps rounding in the summed frame times from costing an extra
    // frame.
    const double end = platform::Time::GameTime() + seconds - 1e-6;
    while (platform::Time::GameTime() < end) engine_->Frame(1.0f / 60.0f);
}

}  // namespace emberhold::test

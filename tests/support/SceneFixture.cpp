/*
 * Resets the process-wide state that the game uses, then builds an engine on top of it, so each
 * test starts alike. Tests drive that engine frame by frame at a fixed step.
 */
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/GameManager.h"
#include "core/SingletonBase.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace emberhold::test {

SceneFixture::SceneFixture(platform::EngineSettings settings) {
    platform::Log::SetQuiet(true);
    Game::RegisterComponents();
    SingletonBase::ResetAll();
    GameManager::Initialized = false;
    // A fixed seed makes random choices repeat from run to run.
    platform::Random::Seed(1);
    platform::Resources::SetSearchRoots(
        {EMBERHOLD_FIXTURES_DIR, EMBERHOLD_ASSETS_DIR, EMBERHOLD_GENERATED_ASSETS_DIR});
    platform::PreferenceStore::SetCurrent(&prefs_);
    engine_ = std::make_unique<platform::Engine>(settings);
}

SceneFixture::~SceneFixture() {
    // The engine goes first, while the preference store and the fixture roots are still in place
    // for anything that uses them during shutdown.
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
        // A reference must be returned, so the failed test carries on with an empty object.
        return platform::GameObject::Create("missing " + path);
    }
    return platform::Instantiate(*tmpl);
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
}

void SceneFixture::StepSeconds(float seconds) {
    // The small slack absorbs rounding in the summed frame times, which could otherwise cost one
    // extra frame.
    const double end = platform::Time::GameTime() + seconds - 1e-6;
    while (platform::Time::GameTime() < end) engine_->Frame(1.0f / 60.0f);
}

}  // namespace emberhold::test

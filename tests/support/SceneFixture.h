#pragma once
// A headless engine for tests: every component type registered, fresh singletons, an in-memory
// preference store, and resources found under tests/fixtures as well as the shipped assets.
// Build a scene from a fixture file, step N frames, read the result.
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PreferenceStore.h"

namespace emberhold::test {

class SceneFixture {
public:
    explicit SceneFixture(platform::EngineSettings settings = {});
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    platform::Engine& Engine() { return *engine_; }
    platform::PreferenceStore& Prefs() { return prefs_; }
    /// Loads "Scenes/<name>" (fixtures first) in single mode; fails the test when missing.
    void LoadScene(const std::string& name);
    /// A live copy of the prefab resource at `path` as a root of the active scene.
    platform::GameObject& Spawn(const std::string& path);
    /// Runs `frames` frames of exactly 1/60 s.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds);

private:
    platform::PreferenceStore prefs_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace emberhold::test

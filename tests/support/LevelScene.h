#pragma once
// Loads a level fixture with the fake targets registered and the game marked initialised, the
// set-up most level tests share, and finds the fake fires placed in it.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "support/FakeTargets.h"
#include "support/SceneFixture.h"

namespace emberhold::test {

/// Loads "Scenes/<scene>" after registering the fakes; the level controller it holds, or null.
inline Gameplay* LoadLevel(SceneFixture& f, const std::string& scene) {
    RegisterFakes();
    GameManager::SetInitialized(true);
    f.LoadScene(scene);
    return Gameplay::Instance().Get();
}

/// The fake fire on the object at `path` under the level controller; fails the test when absent.
inline FakeFire* FindFire(Gameplay& game, const std::string& path) {
    platform::GameObject* object = game.Owner().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object == nullptr ? nullptr : object->GetComponent<FakeFire>();
}

}  // namespace emberhold::test

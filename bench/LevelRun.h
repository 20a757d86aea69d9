#pragma once
// A shipped level playing headless with the hose on and its fires kept burning, warmed up so
// the stream has reached its length: the steady state the frame benchmarks measure. Extra
// fires (each with its edge marker) can be spread over the level to load the fire and marker
// paths.
#include <memory>

#include "app/Game.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/LevelTimer.h"
#include "core/SingletonBase.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Profile.h"
#include "screens/OffscreenIndicator.h"
#include "targets/Fire.h"

namespace bench {

/// One headless frame of the game clock (s).
constexpr float FRAME = 1.0f / 60.0f;

struct LevelRun {
    platform::PreferenceStore prefs;
    std::unique_ptr<platform::Engine> engine;

    explicit LevelRun(int level, int extraFires = 0) {
        platform::Log::SetQuiet(true);
        emberhold::Game::RegisterComponents();
        SingletonBase::ResetAll();
        GameManager::SetInitialized(true);
        platform::PreferenceStore::SetCurrent(&prefs);
        engine = std::make_unique<platform::Engine>();
        Profile::Instance()->SetLevel(level);
        engine->Scenes().LoadScene("Gameplay", platform::LoadSceneMode::Single);
        AddFires(extraFires);
        // Fires that never go out keep the level in play for as long as the benchmark runs.
        for (Fire* f : emberhold::Gameplay::Instance()->Owner().GetComponentsInChildren<Fire>())
            f->deadTime = 1e9f;
        // The run must stay in play however long the benchmark lasts: no time-out.
        if (auto* timer =
                emberhold::Gameplay::Instance()->Owner().GetComponent<emberhold::LevelTimer>())
            timer->SetEnabled(false);
        emberhold::Gameplay::Instance()->Play();
        // The hose sprays once the finger has dragged.
        engine->GetInput().InjectTouchDown({270, 580});
        engine->Frame(FRAME);
        engine->GetInput().InjectTouchMove({270, 560});
        for (int i = 0; i < 120; ++i) engine->Frame(FRAME);
    }
    // `count` fires on a grid around the level's middle, marked like the level's own.
    static void AddFires(int count) {
        const platform::GameObject* fire = platform::Resources::LoadPrefab("Prefabs/Fire");
        emberhold::Gameplay* game = emberhold::Gameplay::Instance().Get();
        if (!fire || !game) return;
        for (int i = 0; i < count; ++i) {
            platform::GameObject& f = platform::Instantiate(*fire, &game->Owner());
            f.GetTransform().SetPosition({(i % 16 - 7.5f) * 2.5f, 0.0f, 6.0f + (i / 16) * 2.5f});
            if (OffscreenIndicator* ind = game->offscreenIndicator.Get())
                ind->AddTargetIndicator(f);
        }
    }
    ~LevelRun() {
        engine.reset();
        platform::PreferenceStore::SetCurrent(nullptr);
    }
};

}  // namespace bench

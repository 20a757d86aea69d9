/*
 * Sets up everything the process shares before a frame runs, then keeps it in step with the
 * engine. The constructor stops at the first failure, which leaves engine_ null for Ok() to
 * report. After Boot loads the scene, the engine calls OnEndOfFrame, where the services tick,
 * changed preferences are written and finished levels are counted. Shutdown and the destructor
 * undo the set-up, the engine first.
 */
#include "app/Game.h"

#include "characters/CharacterComponents.h"
#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "core/Gameplay.h"
#include "core/SingletonBase.h"
#include "infra/InfraComponents.h"
#include "infra/SoundManager.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/system/AssetFolder.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerComponents.h"
#include "progression/Profile.h"
#include "progression/ProgressionComponents.h"
#include "screens/ScreenComponents.h"
#include "services/ServiceComponents.h"
#include "targets/TargetComponents.h"

using namespace platform;

namespace emberhold {
namespace {

constexpr float CLICK_VOLUME = 0.5f;

}  // namespace

void Game::RegisterComponents() {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterProgressionComponents();
    RegisterServiceComponents();
    RegisterInfraComponents();
    RegisterTargetComponents();
    RegisterPlayerComponents();
    RegisterCharacterComponents();
    RegisterScreenComponents();
}

Game::Game(const CommandLine& options) : options_(options) {
    std::string error;
    const auto folder = DataFolder::Resolve(options.dataDir, error);
    if (!folder) {
        Log::Error("cannot use a data folder: {}", error);
        return;
    }
    Log::OpenFile(folder->string());
    const auto assets = AssetFolder::Resolve(options.assets, error);
    if (!assets) {
        Log::Error("cannot find the game's assets: {}", error);
        return;
    }
    Resources::SetSearchRoots(*assets);
    Log::Info("assets from {}", assets->front().string());
    if (!options.trace.empty()) Trace::Open(options.trace);
    // Seeded before the engine and the scene exist, so random draws made while they are built
    // already follow the seed.
    if (options.seed) Random::Seed(*options.seed);
    RegisterComponents();
    SingletonBase::ResetAll();
    GameManager::SetInitialized(false);
    prefs_ = std::make_unique<PreferenceStore>(*folder);
    // SetCurrent gets a plain pointer and prefs_ stays the owner, so the destructor has to clear
    // it.
    PreferenceStore::SetCurrent(prefs_.get());
    // Simulated ads switch on the first option only; mobileSim switches on both.
    services_ = std::make_unique<DesktopServices>(
        *folder,
        DesktopServicesOptions{options.ads == "simulate" || options.mobileSim, options.mobileSim});
    platform::Services::SetCurrent(services_.get());
    EngineSettings settings;
    settings.screenWidth = options.windowWidth;
    settings.screenHeight = options.windowHeight;
    engine_ = std::make_unique<Engine>(settings);
    engine_->AddObserver(*this);
    engine_->Ui().SetClickListener([](Button&) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX("click", CLICK_VOLUME);
    });
}

Game::~Game() {
    Shutdown();
    // The engine goes while the services and preferences are still current, so objects destroyed
    // with it can still reach them.
    engine_.reset();
    platform::Services::SetCurrent(nullptr);
    services_.reset();
    PreferenceStore::SetCurrent(nullptr);
    Trace::Close();
}

bool Game::Boot() {
    // Written before the scene loads, so whatever loading reads from the profile is already the
    // requested level.
    if (options_.level) {
        if (Profile* profile = Profile::Instance()) profile->SetLevel(*options_.level);
    }
    if (!engine_->Scenes().LoadScene("Gameplay", LoadSceneMode::Single)) {
        Log::Error("the gameplay scene could not be loaded; nothing to play");
        return false;
    }
    return true;
}

void Game::Shutdown() {
    // Runners call this themselves and the destructor calls it again; the flag makes the second
    // call do nothing.
    if (shutDown_ || !engine_) return;
    shutDown_ = true;
    // Quitting comes before the flush so that preferences changed by quit handlers are still
    // written.
    engine_->Quit();
    Flush();
}

void Game::OnEndOfFrame() {
    services_->Tick();
    Flush();
    // A level counts as finished once its run ended and the result screen moved on (a new run
    // replaced it), so the profile already holds what the level paid.
    const Gameplay* run = Gameplay::Instance().Get();
    // The pointer is only compared, never followed, since the run may be destroyed by then. Run A
    // ends and is remembered; when run B appears, B differs from A and the count goes up by one.
    if (run && run->state == Gameplay::GameState::End) endedRun_ = run;
    if (endedRun_ && run && run != endedRun_) {
        endedRun_ = nullptr;
        ++finishedLevels_;
    }
}

void Game::Flush() {
    if (!prefs_ || !prefs_->IsDirty()) return;
    if (prefs_->Flush()) Trace::Emit("prefs_flush", {{"keys", prefs_->Keys()}});
}

}  // namespace emberhold

#pragma once
// One run of the game in this process: the data folder, logs, preference store, trace and
// engine, booted exactly as the game starts (the gameplay scene, which opens the main scene).
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/Engine.h"

namespace platform {
class DesktopServices;
class PreferenceStore;
}  // namespace platform

namespace emberhold {

class Game : public platform::FrameObserver {
public:
    /// Prepares everything for `options`; check Ok() before running frames.
    explicit Game(const CommandLine& options);
    ~Game() override;

    /// False when the run cannot start (the data folder cannot be made); the error is logged.
    bool Ok() const { return engine_ != nullptr; }
    platform::Engine& GetEngine() { return *engine_; }
    /// The outside services of this run (ads, analytics, Android stand-in).
    platform::DesktopServices& Services() { return *services_; }
    /// Loads the first scene; false when it is missing.
    bool Boot();
    /// Runs one frame of `realDelta` seconds.
    void Frame(float realDelta) { engine_->Frame(realDelta); }
    /// Quit notifications, then the final durable flush.
    void Shutdown();
    /// Level runs that ended and were followed by the next run since boot.
    int FinishedLevels() const { return finishedLevels_; }

    /// Registers every component type (once per process).
    static void RegisterComponents();

    void OnEndOfFrame() override;

private:
    void Flush();

    CommandLine options_;
    std::unique_ptr<platform::PreferenceStore> prefs_;
    std::unique_ptr<platform::DesktopServices> services_;
    std::unique_ptr<platform::Engine> engine_;
    bool shutDown_ = false;
    const void* endedRun_ = nullptr;
    int finishedLevels_ = 0;
};

}  // namespace emberhold

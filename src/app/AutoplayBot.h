#pragma once
// Plays the game through injected input only, as a finger would: presses play, drags the aim
// toward the screen projection of the nearest burning fire, and after a level ends moves on
// to the next one (or plays the level again after a time-out). It reads the scene only to decide
// where to move the finger.
#include <string>

#include <glm/glm.hpp>

#include "platform/Engine.h"

namespace platform {
class Button;
}

namespace emberhold {

class Gameplay;

class AutoplayBot : public platform::FrameObserver {
public:
    /// Play puts out the fires; Idle presses play and then leaves the run alone; Shop first
    /// opens the shop and closes it by its close button, then plays.
    enum class Mode { Play, Idle, Shop };

    explicit AutoplayBot(platform::Engine& engine, Mode mode = Mode::Play);
    /// The mode of a --autoplay name ("idle", "shop", else play).
    static Mode ModeNamed(const std::string& name);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Decides this frame's finger (runs after the frame, so input lands in the next one).
    void OnEndOfFrame() override;

private:
    void Tap(glm::vec2 at);
    /// A live, interactable button bound to `method`, or null.
    static platform::Button* FindButton(const std::string& method);
    void Drag(Gameplay& game);
    void AfterEnd(Gameplay& game);
    /// Shop mode's visit on the start screen; true while it still has the finger.
    bool VisitShop();
    /// Taps `button` when it is live and interactable; true when it did.
    bool TapIfReady(platform::Button* button);

    platform::Engine& engine_;
    Mode mode_;
    const Gameplay* lastGame_ = nullptr;
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    int cooldownFrames_ = 0;
    int endFrames_ = 0;
    bool shopVisited_ = false;
};

}  // namespace emberhold

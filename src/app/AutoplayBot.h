#pragma once
// Plays the game through injected input only, as a finger would: presses play, drags the aim
// toward the screen projection of the nearest burning fire, and after a level ends moves on
// to the next one. It reads the scene only to decide where to move the finger.
#include <string>

#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshPath.h"

namespace platform {
class Button;
}

namespace emberhold {

class Gameplay;
class PlayerTPV;

class AutoplayBot : public platform::FrameObserver {
public:
    explicit AutoplayBot(platform::Engine& engine);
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
    /// Walks a third-person figure with the joystick along the mesh toward the nearest fire,
    /// stopping within sight of it; closer when the fire holds out.
    void Walk(Gameplay& game, const PlayerTPV& player);
    /// The way to walk from `from` toward `to` (level, unit or zero), round obstacles.
    glm::vec3 WayToward(const PlayerTPV& player, const glm::vec3& from, const glm::vec3& to);
    void AfterEnd(Gameplay& game);

    platform::Engine& engine_;
    const Gameplay* lastGame_ = nullptr;
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    int cooldownFrames_ = 0;
    int endFrames_ = 0;
    const ITarget* walkTarget_ = nullptr;
    int sprayFrames_ = 0;
    platform::NavMeshPath path_;
};

}  // namespace emberhold

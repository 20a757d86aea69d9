#pragma once
// The controller of one level run: picks and places the level for the profile's level number,
// registers its targets, moves the run through warm-up, play and end, counts the run's result,
// answers nearest-target queries and runs the barrels' slow motion. The result screen and the
// aim cursor are components of their own beside it.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "core/Level.h"
#include "core/Player.h"
#include "core/RunResult.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

class OffscreenIndicator;

namespace emberhold {

class AimCursor;
class CameraController;
class PlayerTPV;

class Gameplay : public platform::Component {
public:
    enum class GameState : int32_t { None = 0, WarmUp = 1, Play = 2, End = 3 };

    /// The live controller; reads empty when there is none.
    static platform::Ref<Gameplay> Instance();
    /// Remote-configured level variant; level selection does not depend on it.
    static int32_t LevelVariant() { return levelVariant_; }
    /// Sets the level variant (analytics' remote configuration).
    static void SetLevelVariant(int32_t variant) { levelVariant_ = variant; }
    /// The latest run's result; outlives the controller until the next warm-up or end.
    static const RunResult& LastRun() { return lastRun_; }
    /// Replaces the latest run's result.
    static void SetLastRun(const RunResult& result) { lastRun_ = result; }
    /// Coins of the current run.
    static int32_t coinEarned() { return lastRun_.coinEarned; }
    /// Leaderboard points of the current run.
    static int32_t expEarned() { return lastRun_.expEarned; }

    // Configured in the gameplay scene.
    platform::Ref<platform::GameObject> playButton;
    platform::Ref<CameraController> cameraController;
    platform::Ref<platform::Light> mainLight;
    platform::Ref<platform::Joystick> joystick;
    platform::Ref<platform::GameObject> fpvTutorial;
    platform::Ref<platform::GameObject> tpvTutorial;
    /// The camera the tools aim through; a first-person player sets its own.
    platform::Ref<platform::Camera> mainCamera;
    int32_t levelCount = 1;
    platform::Ref<OffscreenIndicator> offscreenIndicator;
    platform::Ref<platform::Text> levelText;

    // Set by the code.
    std::vector<platform::Ref<ITarget>> Targets;
    platform::Ref<Player> player;
    platform::Ref<Level> level;
    platform::TweenHandle slowTween;
    GameState state = GameState::None;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void ChangeState(GameState next);
    void Play();
    void Restart();
    ITarget* GetNearestTarget(float minDistance);
    void OnTargetDestroy(ITarget& target);
    bool IsWin() const;
    int KillCount() const;
    void SlowMotion(platform::GameObject& target, float time);

    bool IsPlaying() const { return state == GameState::Play; }
    bool IsSlowing() const { return slowTween && slowTween->IsPlaying(); }
    /// The aim cursor's screen position (pixels, z = 0); the origin without a cursor.
    glm::vec3 TouchPosition() const;
    /// The aim cursor beside the controller, or null.
    AimCursor* Aim() const;
    Player* GetPlayer() const { return player.Get(); }

    static void Reflect(platform::TypeBuilder<Gameplay>& t);

private:
    static int32_t levelVariant_;
    static RunResult lastRun_;
    static platform::Ref<Gameplay>& Live();

    void PlaceLevel();
    void CollectTargets();
    void SwapSkin();
    /// Puts a walking player's figure and its physical copy at `position`, turned `rotation`.
    static void PlaceFigure(PlayerTPV& walker, const glm::vec3& position,
                            const glm::quat& rotation);
    /// Points the follow camera at a third-person player's walking figure.
    void FollowPlayer();
    void EnterEnd();
    RunResult CountResult() const;
    void ReportOutcome(const RunResult& result) const;
};

}  // namespace emberhold

#pragma once
// The controller of one level run: picks and places the level for the profile's level number,
// registers its targets, moves the run through warm-up, play and end, keeps the aim cursor
// under the finger, answers nearest-target queries and runs the barrels' slow motion.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "core/Level.h"
#include "core/Player.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

class CollectAnimation;
class Leaderboard;
class OffscreenIndicator;

namespace emberhold {

class CameraController;

class Gameplay : public platform::Component {
public:
    enum class GameState : int32_t { None = 0, WarmUp = 1, Play = 2, End = 3 };

    /// The live controller, or null.
    static Gameplay* Instance;
    /// Remote-configured level variant; level selection does not depend on it.
    static int32_t LevelVariant;
    /// Coins and score points of the current run (outlive the controller).
    static int32_t coinEarned;
    static int32_t expEarned;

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
    platform::Ref<platform::GameObject> endPanel;
    platform::Ref<platform::GameObject> winPanel;
    platform::Ref<platform::GameObject> losePanel;
    platform::Ref<platform::Text> knockOutInfoText;
    platform::Ref<platform::Image> starProgress;
    platform::Ref<platform::Image> aim;
    // The result screen.
    platform::Ref<platform::GameObject> winFX;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> resultInfoText;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Button> replayButton;
    platform::Ref<platform::Button> nextButton;
    platform::Ref<platform::Button> getMoreStarButton;
    std::vector<platform::Ref<platform::Button>> actionButtons;
    platform::Ref<CollectAnimation> collectAnimation;
    platform::Ref<CollectAnimation> collectStarAnimation;
    platform::Ref<Leaderboard> leaderboard;
    std::vector<std::string> winTexts{"AWESOME!", "GREAT!", "EXCELLENT"};

    // Set by the code.
    std::vector<platform::Ref<ITarget>> Targets;
    platform::Ref<Player> player;
    platform::Ref<Level> level;
    platform::TweenHandle slowTween;
    GameState state = GameState::None;
    glm::vec2 touchPos{0.0f};
    glm::vec2 offsetTouch{0.0f};
    bool wasPressed = false;
    bool isPressed = false;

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
    /// The aim cursor's screen position (pixels, z = 0).
    glm::vec3 TouchPosition() const;
    Player* GetPlayer() const { return player.Get(); }

    void Win();
    void Lose();
    void Timeout();
    /// Pays the coins with a count-up, advances the level and reloads.
    void OnNextClicked();
    /// Plays the same level again.
    void OnReplayClicked();
    /// Advances the level without playing it, for a rewarded ad.
    void OnSkipClicked();
    /// A second leaderboard climb, for a rewarded ad.
    void GetMoreExp();

    static void Reflect(platform::TypeBuilder<Gameplay>& t);

private:
    void PlaceLevel();
    void CollectTargets();
    void SwapSkin();
    void EnterEnd();
    void TraceOutcome(const char* result) const;
    void ShowWinPanel();
    void SetActionButtonsInteractable(bool interactable);
    void MoveAim();
};

}  // namespace emberhold

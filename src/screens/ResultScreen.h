#pragma once
// The result screen of a run: when the run ends it shows the win, lose or time-out panel with
// the kill count, the star bar, the reward and the leaderboard climb, and answers the next,
// replay, skip and more-stars buttons. It reads the controller's counted result.
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/RunResult.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CollectAnimation;
class Leaderboard;

namespace emberhold {

class ResultScreen : public platform::Component {
public:
    // Configured in the gameplay scene.
    platform::Ref<platform::GameObject> endPanel;
    platform::Ref<platform::GameObject> winPanel;
    platform::Ref<platform::GameObject> losePanel;
    platform::Ref<platform::Text> knockOutInfoText;
    platform::Ref<platform::Image> starProgress;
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
    /// The start screen's shop button, hidden while the result shows (it would peek out from
    /// under the panel's dim).
    platform::Ref<platform::GameObject> shopButton;
    std::vector<std::string> winTexts{"AWESOME!", "GREAT!", "EXCELLENT"};

    /// The result screen of the live run, or null.
    static ResultScreen* Current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the win: effect and reward at once, the panel after a delay.
    void Win();
    /// Shows the lose panel.
    void Lose();
    /// Shows the win layout titled "Time Out!" with the replay button.
    void Timeout();
    /// Pays the coins with a count-up, advances the level and reloads.
    void OnNextClicked();
    /// Plays the same level again.
    void OnReplayClicked();
    /// Advances the level without playing it, for a rewarded ad.
    void OnSkipClicked();
    /// A second leaderboard climb, for a rewarded ad.
    void GetMoreExp();

    static void Reflect(platform::TypeBuilder<ResultScreen>& t);

private:
    /// One icon landing on its counter: a short "star" or "coin".
    static void PlayLanding(const char* key);
    void OnLevelWarmup(GameEvent, platform::Component*, std::optional<int>);
    void OnLevelEnd(GameEvent, platform::Component*, std::optional<int>);
    void ShowCount(const RunResult& result);
    /// Calls `then` after `delay` seconds of real time, unless the screen is gone by then.
    void AfterRealDelay(float delay, void (ResultScreen::*then)());
    void ShowWinPanel();
    void ShowButtonsAfterWin();
    void SetActionButtonsInteractable(bool interactable);
};

}  // namespace emberhold

#pragma once
// Plays the game through injected input only, as a finger would: presses play, drags the aim
// toward the screen projection of the nearest burning fire, and after a level ends moves on
// to the next one (or plays the level again after a time-out). An ad on screen is closed as
// soon as it can be. It reads the scene only to decide where to move the finger. Idle, it
// presses play and then gives no input; in shop mode it first opens the shop and closes it by
// its close button.
//
// With rewards on, each level also takes one path from a shuffled deck: the shop's
// "+500 COINS / WATCH AD", SKIP on the start screen, MORE STARS on the result screen, or none;
// reward skins are claimed. A press that found no ad ready is made once more after a while. The
// deck is shuffled by the bot's own generator, seeded from the run's seed, so runs repeat and the
// game's random sequence is untouched.
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/CommandLine.h"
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
    /// Play puts out the fires; Idle presses play and then leaves the run alone; Shop first
    /// visits the shop, then plays.
    enum class Mode { Play, Idle, Shop };

    /// What the bot does besides playing.
    struct Settings {
        /// Take the rewarded-ad paths.
        bool rewards = false;
        /// Seed of the bot's own choices.
        unsigned seed = 0;
        Mode mode = Mode::Play;

        /// The settings a run's options ask for (no seed: 0).
        static Settings From(const CommandLine& options);
    };

    AutoplayBot(platform::Engine& engine, Settings settings);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Decides this frame's finger (runs after the frame, so input lands in the next one).
    void OnEndOfFrame() override;

private:
    enum class RewardPath { None, ShopCoins, Skip, MoreStars };

    void Tap(glm::vec2 at);
    /// Taps `button` when it is live and interactable; true when it did.
    bool Press(platform::Button* button, int cooldownFrames);
    /// A live, interactable button bound to `method`, or null.
    static platform::Button* FindButton(const std::string& method);
    /// Presses a button that asks for a rewarded ad, counting the press in `presses`; a press
    /// with an ad ready counts as the last.
    bool PressForReward(platform::Button* button, int& presses);
    /// PressForReward for the level's path; the path ends with its last press.
    bool PressForPath(platform::Button* button);
    bool CloseAd();
    bool HandleRewardSkin();
    bool HandleShop();
    void StartScreen(Gameplay& game);
    void Drag(Gameplay& game);
    /// Walks a third-person figure with the joystick along the mesh toward the nearest fire,
    /// stopping within sight of it; closer when the fire holds out.
    void Walk(Gameplay& game, const PlayerTPV& player);
    /// The way to walk from `from` toward `to` (level, unit or zero), round obstacles.
    glm::vec3 WayToward(const PlayerTPV& player, const glm::vec3& from, const glm::vec3& to);
    void AfterEnd(Gameplay& game);
    RewardPath NextPath();
    /// Taps the first of `buttons` that is live and interactable; true when it did.
    bool PressFirst(std::initializer_list<platform::Button*> buttons);

    platform::Engine& engine_;
    Settings settings_;
    std::mt19937 random_;
    std::vector<RewardPath> deck_;
    RewardPath path_ = RewardPath::None;
    const Gameplay* lastGame_ = nullptr;
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    int cooldownFrames_ = 0;
    int endFrames_ = 0;
    const ITarget* walkTarget_ = nullptr;
    int sprayFrames_ = 0;
    platform::NavMeshPath navPath_;
    int pathPresses_ = 0;
    int claimPresses_ = 0;
    int rewardLookFrames_ = 0;
    bool shopVisited_ = false;
};

}  // namespace emberhold

#pragma once
// What the player reads during play: the level number, the fires still burning and the time
// left, which turns red and pulses in the last ten seconds. It also fades the control hint out
// after the first drag and hides it once the run ends.
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace emberhold {

class Gameplay;

class LevelHud : public platform::Component {
public:
    /// Shown while the run plays.
    platform::Ref<platform::GameObject> group;
    platform::Ref<platform::Text> levelLabel;
    platform::Ref<platform::Text> firesLabel;
    /// Hidden when the level has no timer.
    platform::Ref<platform::Text> timerLabel;

    /// Seconds left below which the timer stands out.
    static constexpr float WARN_SECONDS = 10.0f;
    /// The time as the HUD shows it: whole seconds rounded up, "m:ss".
    static std::string FormatTime(float seconds);

    void Update() override;

    static void Reflect(platform::TypeBuilder<LevelHud>& t);

private:
    void ShowTimer(float remaining);
    void FadeHints(Gameplay& game, bool keep);

    glm::vec4 timerColor_{};
    float timerSize_ = 0.0f;
    // What the labels show, so a steady value is not formatted again every frame.
    std::optional<int> shownLevel_;
    std::optional<int> shownFires_;
    std::optional<int> shownSeconds_;
};

}  // namespace emberhold

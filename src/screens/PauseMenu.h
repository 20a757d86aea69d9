#pragma once
// The on-screen pause: a button opens a panel that stops game time, with resume and a sound
// switch, so a touch-only player can pause. While paused the time scale is held at zero, so a
// slow motion ending meanwhile cannot wake the game; resuming restores the scale it replaced.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace emberhold {

class PauseMenu : public platform::Component {
public:
    /// Shown while paused.
    platform::Ref<platform::GameObject> panel;
    /// The sound switch's label ("SOUND ON" / "SOUND OFF").
    platform::Ref<platform::Text> soundLabel;
    /// The sound switch's pictogram, a speaker with waves or crossed out.
    platform::Ref<platform::Image> soundIcon;

    /// True while the panel holds the game.
    bool Paused() const { return paused_; }
    void Pause();
    void Resume();
    /// Pauses, or resumes when paused.
    void Toggle();
    /// Flips the user's sound switch and shows its new state.
    void ToggleSound();

    /// After the frame's delayed calls, so a scale one of them set never reaches the next frame.
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(platform::TypeBuilder<PauseMenu>& t);

private:
    /// Stops game time, keeping the scale it replaces for the resume.
    void HoldTime();
    void ShowSound() const;

    bool paused_ = false;
    float resumeScale_ = 1.0f;
};

}  // namespace emberhold

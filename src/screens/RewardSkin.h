#pragma once
// The reward skin screen, opened over the result screen when a block of levels is complete. It
// shows the earned skin's model and offers it for a rewarded ad; claimed or skipped, the game
// then moves on to the next level as if the next button had been pressed.
#include "core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "progression/PlayerSkin.h"

namespace emberhold {

class RewardSkin : public Scene {
public:
    /// Where the earned skin's model is placed (configured).
    platform::Ref<platform::GameObject> skinWraper;
    /// The skin on offer; set when the screen shows.
    PlayerSkin skinInProgress = PlayerSkin::Default;

    /// Button action: a rewarded ad; a completed one owns and selects the skin, then closes.
    void OnClaimClick();
    /// Button action: closes without the skin.
    void OnSkipClick();
    /// Closes the screen and goes on to the next level (once per screen).
    void Close();

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<RewardSkin>& t);

protected:
    void OnEnable() override;

private:
    platform::Ref<platform::GameObject> model;
    bool closed = false;
};

}  // namespace emberhold

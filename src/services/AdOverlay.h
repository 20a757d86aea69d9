#pragma once
// The on-screen stand-in for a full-screen ad of the simulated ad network: while the network
// shows an ad, a full-screen panel covers the game (and takes every touch) with the ad's kind,
// a countdown and a close button that closes the ad once the countdown has run out. On a phone
// the network draws its own ads and this component is never made.
#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform {
class SimulatedAdNetwork;
struct SimulatedAdScreen;
}  // namespace platform

class AdOverlay : public platform::Component {
public:
    /// Canvas order of the panel: above every game screen and the loading panel.
    static constexpr int SORTING_ORDER = 1000;

    /// The full-screen panel; made when the first ad shows, inactive while none does.
    platform::Ref<platform::GameObject> panel;
    /// The line naming the kind of ad.
    platform::Ref<platform::Text> title;
    /// The close countdown, whole seconds.
    platform::Ref<platform::Text> countdown;
    /// Closes the ad; interactable once the countdown is over.
    platform::Ref<platform::Button> closeButton;

    /// Follows the network's ad on screen: shows, updates or hides the panel.
    void LateUpdate() override;
    /// Screen point (pixels) to press to close the ad, while it can be closed; none otherwise.
    std::optional<glm::vec2> CloseTarget() const;

    /// The simulated network of the installed services; null when there is none.
    static platform::SimulatedAdNetwork* Network();

    static void Reflect(platform::TypeBuilder<AdOverlay>& t);

private:
    void Build();
    void Refresh(const platform::SimulatedAdScreen& screen);
};

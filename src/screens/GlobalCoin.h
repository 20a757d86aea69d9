#pragma once
// The coin counter: the profile's coins, and the preview totals of the coin count-up after a
// win, both heard on the event bus while the counter is enabled. It pulses as each previewed
// total lands. A TickingNumber on the label counts balance changes through; previews (already
// a count) and enabling show at once.
#include <optional>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

class GlobalCoin : public platform::Component {
public:
    /// The label that shows the number.
    platform::Ref<platform::Text> coinText;

    /// Bus handler: shows the profile's coins.
    void OnCoinChange(GameEvent e, platform::Component* sender, std::optional<int> param);
    /// Bus handler: shows the previewed total carried as the payload.
    void OnPreviewCoin(GameEvent e, platform::Component* sender, std::optional<int> param);

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<GlobalCoin>& t);

    /// Eases the pulse of a coin landing back to rest (real time).
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int coins, bool tick);

    /// 1 as a coin lands, falling to 0: the counter swells with it.
    float pulse_ = 0.0f;
};

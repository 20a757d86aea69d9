#pragma once
// The level screen's shop button. While the balance covers a random unlock its notice is shown
// and pulses, so the player sees that something can be bought.
#include <optional>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class ShopButton : public platform::Component {
public:
    /// Seconds the loading shield stays up while the shop scene loads.
    static constexpr float OPEN_LOADING_TIME = 1.5f;
    /// Pulses of the notice per second (real time).
    static constexpr float NOTICE_PULSE_RATE = 1.5f;
    /// Largest extra scale of the notice during a pulse (fraction of its size).
    static constexpr float NOTICE_PULSE_SCALE = 0.12f;

    /// The notice on the button (configured); active exactly while an unlock is affordable.
    platform::Ref<platform::GameObject> noticeAnimation;

    /// Button action: shows the loading shield, then opens the shop scene on top.
    void OpenShop();
    /// Bus handler: shows the notice exactly when the coins reach the unlock price.
    void OnCoinChange(GameEvent e, platform::Component* sender, std::optional<int> param);

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<ShopButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

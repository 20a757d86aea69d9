#pragma once
// The reward skin's progress on the result screen: the silhouette of the skin being earned,
// with its picture filled in one step further each time the panel shows. Every
// ShopManager::LEVEL_TO_UNLOCK levels the fill reaches the whole picture and the reward skin
// screen opens. The progress is derived from the profile's level each time; nothing is stored.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "progression/PlayerSkin.h"

class UnlockSkinPanel : public platform::Component {
public:
    /// Delay before the fill moves (s of real time).
    static constexpr float FILL_DELAY = 0.5f;
    /// Length of the fill's move (s of real time).
    static constexpr float FILL_TIME = 0.75f;

    /// The silhouette of the skin being earned.
    platform::Ref<platform::Image> skinImageSecret;
    /// The skin's picture, filled from 0 to 1 over the block of levels.
    platform::Ref<platform::Image> fillSkinImage;

    /// The skin earned during the block of levels that holds `level`.
    static PlayerSkin SkinFor(int32_t level);
    /// Steps of the block already filled before `level` is counted: 0 … LEVEL_TO_UNLOCK − 1.
    static int32_t StepsBefore(int32_t level);

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<UnlockSkinPanel>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle fillTween;
};

#pragma once
// A one-time prompt on the level screen that asks for one to five stars. High ratings open the
// app store's page of the game; low ones get a thank-you notice. Shown at one level until the
// player answers, never again afterwards.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Rate : public platform::Component {
public:
    /// Preference key (integer): 1 once the player has answered.
    static constexpr const char* RATE_SHOWED_KEY = "RATE_SHOWED_KEY";
    /// The store's details page; the application identifier follows, URL-encoded.
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    /// The notice after a low rating.
    static constexpr const char* THANKS_NOTICE = "Thank for rating!";
    /// Ratings from this star (counted from 0) on open the store page.
    static constexpr int32_t STORE_FROM_STAR = 3;

    /// Parent of the star buttons; each star's first child is its lit image.
    platform::Ref<platform::GameObject> starGroup;
    /// The level at which the prompt shows.
    int32_t levelRequire = 8;
    /// The prompt's visible content.
    platform::Ref<platform::GameObject> content;
    /// The chosen star, counted from 0.
    int32_t result = 0;
    /// The game's application identifier in the store.
    std::string applicationId = "com.talvex.emberhold";

    /// Star button action: remembers `index` and lights the stars up to it.
    void OnStarClick(int32_t index);
    /// Rate button action: hides the prompt, stores the answer, then thanks or opens the store.
    void OnRateClick();
    /// The store page address for `id`.
    static std::string StorePageUrl(std::string_view id);
    /// `text` with every byte but A-Z a-z 0-9 - . _ ~ written as %XX.
    static std::string UrlEncode(std::string_view text);

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<Rate>& t);

protected:
    void Awake() override;
    void Start() override;
};

/*
 * Keeps a coin label in step with two bus events and swells the counter as previewed totals
 * arrive. A change event makes it reread the balance from Profile, while a preview brings its own
 * number and sets pulse_, which Update fades out.
 */
#include "screens/GlobalCoin.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "screens/TickingNumber.h"

namespace {

constexpr float PULSE_SCALE = 0.2f;
constexpr float PULSE_FADE_RATE = 6.0f;

}  // namespace

void GlobalCoin::OnEnable() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &GlobalCoin::OnCoinChange));
        bus->AddListener(GameEvent::OnPreviewCoin, OnEvent(this, &GlobalCoin::OnPreviewCoin));
    }
    // Changes made while the counter was disabled were not heard, so the balance is read afresh.
    if (Profile* profile = Profile::Instance()) Show(profile->Coins(), false);
}

void GlobalCoin::OnDisable() {
    if (EventManager::IsShuttingDown()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(this, &GlobalCoin::OnCoinChange));
    bus->RemoveEvent(GameEvent::OnPreviewCoin, OnEvent(this, &GlobalCoin::OnPreviewCoin));
}

void GlobalCoin::OnCoinChange(GameEvent, platform::Component*, std::optional<int>) {
    if (Profile* profile = Profile::Instance()) Show(profile->Coins(), true);
}

void GlobalCoin::OnPreviewCoin(GameEvent, platform::Component*, std::optional<int> param) {
    // A preview without a payload leaves the number alone but still pulses.
    if (param) Show(*param, false);
    pulse_ = 1.0f;
}

void GlobalCoin::Update() {
    if (pulse_ <= 0.0f) return;
    // At 6 per second a pulse lasts about a sixth of a second, scaling from 1.2 to 1. Stopping at
    // 0 makes the last write exactly 1.
    pulse_ = std::max(0.0f, pulse_ - PULSE_FADE_RATE * platform::Time::UnscaledDeltaTime());
    GetTransform().SetLocalScale(glm::vec3(1.0f + PULSE_SCALE * pulse_));
}

void GlobalCoin::Show(int coins, bool tick) {
    if (platform::Text* label = coinText.Get()) TickingNumber::Show(*label, coins, tick);
}

void GlobalCoin::Reflect(platform::TypeBuilder<GlobalCoin>& t) {
    t.Field("coinText", &GlobalCoin::coinText);
}

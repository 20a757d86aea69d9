/*
 * Switches and animates the shop notice according to the coin balance, and opens the shop. While
 * the button is enabled, coin events reach OnCoinChange, which compares the profile's coins with
 * the unlock price and sets the notice active or not. Update only scales a notice that is visible.
 */
#include "screens/ShopButton.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/EventManager.h"
#include "core/SceneMaster.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "progression/ShopManager.h"

void ShopButton::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnCoinChange, OnEvent(this, &ShopButton::OnCoinChange));
    // Called by hand because the balance may have changed while the button was disabled and not
    // listening.
    OnCoinChange(GameEvent::OnCoinChange, this, std::nullopt);
}

void ShopButton::OnDisable() {
    if (EventManager::IsShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent(this, &ShopButton::OnCoinChange));
}

void ShopButton::OnCoinChange(GameEvent, platform::Component*, std::optional<int>) {
    const Profile* profile = Profile::Instance();
    const bool affordable = profile && profile->Coins() >= ShopManager::UNLOCK_RANDOM_PRICE;
    if (platform::GameObject* notice = noticeAnimation.Get()) notice->SetActive(affordable);
}

void ShopButton::Update() {
    platform::GameObject* notice = noticeAnimation.Get();
    if (!notice || !notice->ActiveInHierarchy()) return;
    // Real time keeps the pulse independent of the game's time scale; at 1.5 pulses a second one
    // lasts about 0.67 s.
    const float phase = static_cast<float>(platform::Time::RealTimeSinceStartup()) *
                        NOTICE_PULSE_RATE * glm::two_pi<float>();
    // The sine's -1 to 1 becomes a scale of 1.0 to 1.12, so the notice never shrinks below its
    // normal size.
    const float scale = 1.0f + NOTICE_PULSE_SCALE * 0.5f * (1.0f + std::sin(phase));
    notice->GetTransform().SetLocalScale(glm::vec3(scale));
}

void ShopButton::OpenShop() {
    SceneMaster* scenes = SceneMaster::Instance();
    if (!scenes) return;
    scenes->ShowLoading(OPEN_LOADING_TIME, true);
    scenes->OpenScene(SceneID::Shop);
}

void ShopButton::Reflect(platform::TypeBuilder<ShopButton>& t) {
    t.Field("noticeAnimation", &ShopButton::noticeAnimation)
        .Method("OpenShop", &ShopButton::OpenShop);
}

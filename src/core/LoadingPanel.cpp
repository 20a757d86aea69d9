/*
 * Keeps the most recently awoken panel reachable through a static pointer and alive across scene
 * loads.
 */
#include "core/LoadingPanel.h"

#include "platform/scene/Lifetime.h"

LoadingPanel* LoadingPanel::Instance = nullptr;

void LoadingPanel::Awake() {
    Instance = this;
    platform::DontDestroyOnLoad(Owner());
}

void LoadingPanel::OnDestroy() {
    // A newer panel may already hold the pointer, so an older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void LoadingPanel::Reflect(platform::TypeBuilder<LoadingPanel>& t) {
    t.Field("CanvasGroup", &LoadingPanel::CanvasGroup)
        .Field("loadingObject", &LoadingPanel::loadingObject)
        .Field("shieldObject", &LoadingPanel::shieldObject);
}

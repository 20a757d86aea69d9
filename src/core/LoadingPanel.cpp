/*
 * Keeps one process-wide reference to the loading panel, set in Awake and cleared in OnDestroy.
 */
#include "core/LoadingPanel.h"

#include "platform/scene/Lifetime.h"

platform::Ref<LoadingPanel>& LoadingPanel::Live() {
    static platform::Ref<LoadingPanel> live;
    return live;
}

platform::Ref<LoadingPanel> LoadingPanel::Instance() {
    return Live();
}

void LoadingPanel::Awake() {
    Live() = this;
    platform::DontDestroyOnLoad(Owner());
}

void LoadingPanel::OnDestroy() {
    // A newer panel may have taken over the reference; destroying the older one must then leave it
    // alone.
    if (Live() == this) Live() = nullptr;
}

void LoadingPanel::Reflect(platform::TypeBuilder<LoadingPanel>& t) {
    t.Field("CanvasGroup", &LoadingPanel::CanvasGroup)
        .Field("loadingObject", &LoadingPanel::loadingObject)
        .Field("shieldObject", &LoadingPanel::shieldObject);
}

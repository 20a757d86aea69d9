#pragma once
// The full-screen loading overlay (the "LoadingPanel" resource): a visible indicator or an
// invisible touch shield, faded as a whole through its canvas group.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"

class LoadingPanel : public platform::Component {
public:
    /// Opacity of the whole panel.
    platform::Ref<platform::CanvasGroup> CanvasGroup;
    /// The visible loading indicator.
    platform::Ref<platform::GameObject> loadingObject;
    /// An invisible full-screen touch shield.
    platform::Ref<platform::GameObject> shieldObject;

    /// The live panel; reads empty when there is none.
    static platform::Ref<LoadingPanel> Instance();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(platform::TypeBuilder<LoadingPanel>& t);

private:
    static platform::Ref<LoadingPanel>& Live();
};

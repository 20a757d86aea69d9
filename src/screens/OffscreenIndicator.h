#pragma once
// The markers of one level: a TargetIndicator per marked target, made from a template under
// the overlay canvas and refreshed every frame. Removing a target hides its markers; they stay
// in the list. Without a configured template a built-in one is used (a ring over the target and
// an arrow for the screen border); without a configured canvas the markers go under this
// object and measure against the canvas above it.
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "screens/TargetIndicator.h"

class OffscreenIndicator : public platform::Component {
public:
    /// Parent of the markers (configured).
    platform::Ref<platform::Canvas> canvas;
    /// Targets to mark from the start (configured).
    std::vector<platform::Ref<platform::GameObject>> targetObjects;
    /// The markers, in creation order.
    std::vector<platform::Ref<TargetIndicator>> targetIndicators;
    /// The camera screen positions are computed for (configured; the main camera while unset).
    platform::Ref<platform::Camera> MainCamera;
    /// Template of one marker (configured; the built-in marker while unset).
    platform::Ref<platform::GameObject> TargetIndicatorTemplate;
    /// Band along the top of the screen that the HUD covers (canvas units); markers keep below.
    float hudTopInset = 0.0f;

    /// Creates a marker for `target`.
    void AddTargetIndicator(platform::GameObject& target);
    /// Hides every marker of `go`.
    void RemoveTargetIndicator(platform::GameObject& go);
    /// Targets of the markers still shown, in the order added.
    std::vector<platform::GameObject*> Targets() const;

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<OffscreenIndicator>& t);

private:
    platform::Canvas* OverlayCanvas() const;
    platform::GameObject& MakeMarker();
};

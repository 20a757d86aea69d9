#pragma once
// One target's marker on the overlay canvas: over the target while it is on screen, an arrow at
// the screen border pointing toward it otherwise. The marker's own object carries this
// component and its rectangle; the on-screen image sits below it and the arrow below that, so
// hiding the image's object hides the arrow too, and a marker whose own object was deactivated
// stays hidden even though it keeps being refreshed.
#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class TargetIndicator : public platform::Component {
public:
    /// The on-screen marker (configured in the template).
    platform::Ref<platform::Image> TargetIndicatorImage;
    /// The edge arrow, pointing up at angle 0 (configured in the template).
    platform::Ref<platform::Image> OffScreenTargetIndicator;
    /// Inset of the edge arrow from the screen border (canvas units).
    float OutOfSightOffset = 20.0f;
    /// Band along the top of the screen that the HUD covers (canvas units): a target behind it
    /// counts as out of sight, and arrows stay below it.
    float hudTopInset = 0.0f;
    /// The marked target.
    platform::Ref<platform::GameObject> target;
    /// The camera screen positions are computed for; the main camera while unset.
    platform::Ref<platform::Camera> mainCamera;
    /// The overlay canvas's rectangle; the whole screen while unset.
    platform::Ref<platform::RectTransform> canvasRect;
    /// The marker's own rectangle, taken when the marker wakes.
    platform::Ref<platform::RectTransform> rectTransform;

    /// OutOfSightOffset (canvas units).
    float outOfSightOffest() const { return OutOfSightOffset; }

    /// Marks `markedTarget` as seen by `camera` on `canvas` (either may be null: main camera,
    /// whole screen).
    void InitialiseTargetIndicator(platform::GameObject& markedTarget, platform::Camera* camera,
                                   platform::Canvas* canvas);
    /// Hides the marker while the target is gone or inactive, else places it for this frame.
    void UpdateTargetIndicator();

    void Awake() override;

    static void Reflect(platform::TypeBuilder<TargetIndicator>& t);

private:
    /// Canvas size in canvas units and its scale (pixels per unit).
    struct CanvasFrame {
        glm::vec2 size{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 Centre() const { return size * 0.5f * scale; }
    };

    CanvasFrame Frame() const;
    void SetIndicatorPosition(const platform::Camera& camera);
    glm::vec3 OutOfRangeindicatorPositionB(glm::vec3 indicatorPosition) const;
    void targetOutOfSight(bool oos, glm::vec3 indicatorPosition);
    float rotationOutOfSightTargetindicator(glm::vec3 indicatorPosition) const;
};

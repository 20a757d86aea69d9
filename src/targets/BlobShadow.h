#pragma once
// A soft dark disc on the ground under a small prop, where the shadow map is too coarse (or off
// at low quality). It lies flat on whatever is below the prop, whichever way the prop turns,
// and fades and spreads as the prop rises.
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class BlobShadow : public platform::Component {
public:
    /// Width of the disc with the prop on the ground (m).
    float size = 1.0f;
    /// Opacity with the prop on the ground.
    float darkness = 0.35f;
    /// Height above the ground where the disc has faded out (m).
    float reach = 3.0f;

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<BlobShadow>& t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::MeshRenderer> disc_;
};

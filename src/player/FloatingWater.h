#pragma once
// A water surface whose texture drifts: the material's texture offset scrolls along
// `direction`, `speed` times a second, wrapping every whole scroll.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class FloatingWater : public platform::Component {
public:
    /// Name of the scrolled texture; a material holds one texture, so this only labels it.
    std::string textureName = "_MainTexture";
    /// Scroll direction in uv units; clamped to length 1 at start.
    glm::vec2 direction{-1.0f, 0.0f};
    /// Whole scrolls per second.
    float speed = 1.0f;
    /// The renderer on the same object, or none.
    platform::Ref<platform::MeshRenderer> _renderer;

    void Start() override;
    void Update() override;

    /// The renderer's own material, or null without a renderer.
    platform::Material* ScrolledMaterial() const;

    static void Reflect(platform::TypeBuilder<FloatingWater>& t);
};

}  // namespace emberhold

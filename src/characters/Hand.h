#pragma once
// A coloured pickup in a HandPool's grid. A walking figure that touches its trigger collects
// it: the hand disappears with a "coin" sound and a small burst, and its pool puts it back in
// an empty cell later.
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class HandPool;

class Hand : public platform::Component {
public:
    /// The sound of a collected hand.
    static constexpr const char* COLLECT_SOUND = "coin";

    /// Index of the hand's colour in its pool's colour list; -1 before it is coloured.
    int Color = -1;
    /// The hand's cell (column, row) in its pool's grid.
    glm::ivec2 Coordinate{0, 0};
    /// Draws the hand; its material is replaced to recolour it.
    platform::Ref<platform::MeshRenderer> Renderer;
    /// The pool that made the hand, or none.
    platform::Ref<HandPool> Pool;
    /// Free for level logic; cleared when the pool reuses the hand.
    platform::Ref<platform::GameObject> Target;

    /// Sets the colour index and draws the hand with `material`.
    void SetColor(int color, const platform::Material& material);
    /// Hands the hand back to its pool, which empties its cell (the object is left as it is).
    void OnCollect();

    static void Reflect(platform::TypeBuilder<Hand>& t);

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace emberhold

#pragma once
// Moves an on-screen object to the pointer every frame; the object is hidden when created.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class CustomCursor : public platform::Component {
public:
    /// The object that follows the pointer (configured).
    platform::Ref<platform::GameObject> customCursor;

    void Awake() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<CustomCursor>& t);
};

}  // namespace emberhold

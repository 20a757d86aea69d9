#pragma once
// Edge-of-screen markers for unfinished targets.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class OffscreenIndicator : public platform::Component {
public:
    /// Starts marking `target` while it burns.
    void AddTargetIndicator(platform::GameObject& target);
    /// Stops marking `target`.
    void RemoveTargetIndicator(platform::GameObject& target);
    /// The objects marked now, in the order added.
    std::vector<platform::GameObject*> Targets() const;

private:
    std::vector<platform::Ref<platform::GameObject>> targets_;
};

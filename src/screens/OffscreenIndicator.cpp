#include "screens/OffscreenIndicator.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

void OffscreenIndicator::AddTargetIndicator(platform::GameObject& target) {
    targets_.emplace_back(&target);
}

void OffscreenIndicator::RemoveTargetIndicator(platform::GameObject& target) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](auto& r) { return !r.Get() || r.Get() == &target; }),
                   targets_.end());
}

std::vector<platform::GameObject*> OffscreenIndicator::Targets() const {
    std::vector<platform::GameObject*> out;
    for (const auto& r : targets_)
        if (r.Get()) out.push_back(r.Get());
    return out;
}

#pragma once
// Named lists of reusable copies of template objects, all kept under the service's own object.
// A copy is free while inactive. Each tag remembers its template, so a list whose copies were
// all destroyed (with their scene) can start again from it.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class CoolPool : public Singleton<CoolPool> {
public:
    /// The copies of each tag's template, in creation order.
    std::map<std::string, std::vector<platform::Ref<platform::GameObject>>> pooledDict;

    /// Prepares `tag`: drops destroyed copies, frees the rest and tops the list up to `size`
    /// copies of `objectToPool` (which must not be null).
    void Init(const std::string& tag, platform::GameObject* objectToPool, int size);
    /// The first free copy of `tag`, activated, else a new active copy; null for an unknown
    /// tag, or when no copy and no template is left to copy from (reported).
    platform::GameObject* Spawn(const std::string& tag);
    /// Frees `objectToDespawn` at once, or after `delay` seconds of game time when it still
    /// exists then. Ignored for null objects and unknown tags.
    void Despawn(const std::string& tag, platform::GameObject* objectToDespawn, float delay);

private:
    platform::GameObject& NewCopy(const platform::GameObject& original, bool active);

    std::map<std::string, platform::Ref<platform::GameObject>> templates_;
};

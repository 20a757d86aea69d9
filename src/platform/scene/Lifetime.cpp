/*
 * Places copies of templates in the live tree and passes destruction and survival on to the
 * engine. Instantiate clones while detached, so references are already remapped when adoption or
 * AddRoot wakes the copy. AllRoots returns a snapshot of non-owning pointers.
 */
#include "platform/scene/Lifetime.h"

#include "platform/scene/ObjectCloner.h"

namespace platform {

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = ObjectCloner::Clone(original);
    if (parent) return parent->AdoptChild(std::move(copy));
    return Engine::Current().Scenes().ActiveScene().AddRoot(std::move(copy));
}

void Destroy(Object& obj) {
    Engine::Current().Destroy(obj);
}

void DontDestroyOnLoad(GameObject& obj) {
    Engine::Current().Scenes().DontDestroyOnLoad(obj);
}

std::vector<GameObject*> AllRoots() {
    std::vector<GameObject*> out;
    SceneManager& scenes = Engine::Current().Scenes();
    for (Scene* s : scenes.LoadedScenes())
        for (const auto& r : s->Roots()) out.push_back(r.get());
    for (const auto& r : scenes.SurvivorScene().Roots()) out.push_back(r.get());
    return out;
}

}  // namespace platform

#pragma once
// Object lifetime in the engine's terms: copies of templates, deferred destruction,
// survival across scene loads and look-ups over every loaded scene.
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform {

/// A live copy of `original` under `parent` (null: a root of the active scene), woken at once.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
/// Destroys a GameObject or Component at the end of the frame.
void Destroy(Object& obj);
/// Keeps `obj`'s root tree alive when scenes are replaced.
void DontDestroyOnLoad(GameObject& obj);

/// Every root of every loaded scene, survivors last.
std::vector<GameObject*> AllRoots();

/// The first active T in any loaded scene, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* root : AllRoots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

/// Every active T in the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* root : AllRoots()) root->GetComponentsInChildren(out, includeInactive);
    return out;
}

}  // namespace platform

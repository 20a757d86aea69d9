/*
 * Decides which of two objects comes first in a depth-first walk by climbing parent links. Before
 * lifts the deeper object to the other's depth, then climbs both until they share a parent. Their
 * order is then their position among that parent's children, among the scene's roots, or in the
 * scene ranking.
 */
#include "platform/render/gl/HierarchyOrder.h"

#include <climits>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

int Depth(const GameObject* o) {
    int d = 0;
    for (; o->Parent(); o = o->Parent()) ++d;
    return d;
}

template <class List>
int IndexIn(const List& list, const GameObject* o) {
    // An object missing from the list gets INT_MAX and so sorts after those found.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<int>(i);
    return INT_MAX;
}

// Two roots in different scenes are rare (only canvases of the same order get here), so the
// scene list is built only then.
int SceneRank(const Scene* scene) {
    if (!scene || !Engine::Exists()) return INT_MAX;
    SceneManager& scenes = Engine::Current().Scenes();
    // One below INT_MAX: after the loaded scenes, yet before a scene that is not found.
    if (scene == &scenes.SurvivorScene()) return INT_MAX - 1;
    const auto loaded = scenes.LoadedScenes();
    for (size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i] == scene) return static_cast<int>(i);
    return INT_MAX;
}

}  // namespace

bool HierarchyOrder::Before(const GameObject& a, const GameObject& b) {
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = Depth(x);
    int dy = Depth(y);
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    // Also reached when both are the same object: the depths are equal, so neither comes before
    // the other.
    if (x == y) return Depth(&a) < Depth(&b);  // one holds the other: the ancestor first
    // Both stand at equal depth, so they run out of parents together and the loop stops at the
    // roots at the latest.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (const GameObject* parent = x->Parent())
        return IndexIn(parent->Children(), x) < IndexIn(parent->Children(), y);
    if (x->GetScene() == y->GetScene()) {
        const Scene* scene = x->GetScene();
        return scene && IndexIn(scene->Roots(), x) < IndexIn(scene->Roots(), y);
    }
    return SceneRank(x->GetScene()) < SceneRank(y->GetScene());
}

}  // namespace platform

#pragma once
// Hierarchy order between two live objects without building paths: depth first, a parent
// before its children, siblings in order, scene roots in their scene's order, loaded scenes in
// load order and the survivors' scene last.
namespace platform {

class GameObject;

class HierarchyOrder {
public:
    /// True when `a` comes before `b`.
    static bool Before(const GameObject& a, const GameObject& b);
};

}  // namespace platform

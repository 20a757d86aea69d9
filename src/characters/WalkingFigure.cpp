#include "characters/WalkingFigure.h"

#include "characters/IWalkingFigure.h"
#include "platform/character/CharacterMovement.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace emberhold {

namespace {

// The nearest T on `part` or its active ancestors, and the object it sits on.
template <class T>
T* FindUp(GameObject& part, GameObject*& at) {
    for (GameObject* o = &part; o && o->ActiveInHierarchy(); o = o->Parent()) {
        if (auto* found = o->GetComponent<T>()) {
            at = o;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// A stickman's capsule may sit below the object that speaks for it, so the interface is looked
// for all the way up before a bare movement base counts.
WalkingFigure WalkingFigure::Find(GameObject& part) {
    WalkingFigure found;
    if ((found.figure = FindUp<IWalkingFigure>(part, found.root)))
        found.movement = found.figure->FigureMovement();
    else
        found.movement = FindUp<CharacterMovement>(part, found.root);
    return found;
}

}  // namespace emberhold

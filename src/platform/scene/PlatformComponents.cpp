/*
 * Fills the shared component registry with the engine layer's component types, each under a text
 * name. The scene loader looks up the "type" of a component entry by such a name and uses the type
 * information it finds to create the component and read its fields.
 */
#include "platform/scene/PlatformComponents.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/character/BalanceBehaviour.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/Muscle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Steering.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PolygonOutline.h"
#include "platform/scene/Attachment.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Has to run before scenes or prefabs that use these components are read: the loader reports a
// type name it cannot find and skips that component, while the rest of the object still loads.
void RegisterPlatformComponents() {
    auto& r = ComponentRegistry::Instance();
    // The string is the name stored in scene and prefab files, separate from the C++ class name.
    // Renaming the class alone leaves those files readable; changing the string makes existing
    // entries unknown. A new component type needs its header included above and a line here.
    r.Register<Attachment>("Attachment");
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Joystick>("Joystick");
    r.Register<Camera>("Camera");
    r.Register<Light>("Light");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<ParticleEffect>("ParticleEffect");
    r.Register<PolygonOutline>("PolygonOutline");
    r.Register<SplinePath>("SplinePath");
    r.Register<AudioSource>("AudioSource");
    r.Register<Animator>("Animator");
    r.Register<Muscle>("Muscle");
    r.Register<ActiveRagdoll>("ActiveRagdoll");
    r.Register<BalanceBehaviour>("BalanceBehaviour");
    r.Register<Rigidbody>("Rigidbody");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<MeshCollider>("MeshCollider");
    r.Register<HingeJoint>("HingeJoint");
    r.Register<ConeTwistJoint>("ConeTwistJoint");
    r.Register<NavMeshSurface>("NavMeshSurface");
    r.Register<NavMeshAgent>("NavMeshAgent");
    r.Register<Steering>("Steering");
    r.Register<CharacterMovement>("CharacterMovement");
}

}  // namespace platform

/*
 * Handles a pickup's recolouring and its collection, in which a touch hides the hand, plays the
 * feedback and then notifies the pool.
 */
#include "characters/Hand.h"

#include "characters/HandPool.h"
#include "characters/WalkingFigure.h"
#include "infra/SoundManager.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace emberhold {

void Hand::SetColor(int color, const Material& material) {
    // The index is recorded even when there is no renderer to recolour.
    Color = color;
    if (MeshRenderer* r = Renderer.Get()) r->material = material;
}

void Hand::OnCollect() {
    if (HandPool* pool = Pool.Get()) pool->Collect(*this);
}

void Hand::OnTriggerEnter(Collider& other) {
    // Anything that is not a walking figure passes through without effect.
    if (!WalkingFigure::Find(other.Owner())) return;
    const glm::vec3 at = GetTransform().Position();
    // Hidden here because OnCollect does not deactivate the object itself.
    Owner().SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(COLLECT_SOUND, 1.0f);
    if (HandPool* pool = Pool.Get()) pool->PlayCollectEffect(at);
    OnCollect();
}

void Hand::Reflect(TypeBuilder<Hand>& t) {
    t.Field("Color", &Hand::Color)
        .Field("Renderer", &Hand::Renderer)
        .Field("Pool", &Hand::Pool)
        .Field("Target", &Hand::Target);
}

}  // namespace emberhold

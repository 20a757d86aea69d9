#pragma once
// The opening drive: the truck follows its path into the level while the follow camera watches
// it, then hands the run to the player and lets its engine sound die away. It drives once per
// level; a first-person player waits for it instead of starting play itself.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplinePath.h"
#include "platform/tween/Tween.h"

class Player;

namespace emberhold {

class FireTruck : public platform::Component {
public:
    /// The route; path position 0 is where the drive begins (configured).
    platform::Ref<platform::SplinePath> path;
    /// Driving speed along the path (m/s).
    float speed = 5.0f;
    /// The engine sound on the same object, or none.
    platform::Ref<platform::AudioSource> audioSource;
    /// The drive in progress, or none before it starts.
    platform::TweenHandle driveTween;

    void Awake() override;
    void Start() override;

    /// True once the drive has ended and the player was released.
    bool Arrived() const { return arrived_; }

    static void Reflect(platform::TypeBuilder<FireTruck>& t);

private:
    void PlaceAt(float pathPosition);
    void OnArrived();
    static bool IsThirdPerson(const Player& player);

    bool arrived_ = false;
};

}  // namespace emberhold

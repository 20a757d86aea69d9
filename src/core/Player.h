#pragma once
// The abstract player of a level: the first-person rider or the third-person walker.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Player : public platform::Component {
public:
    /// World position, for nearest-target queries and distance-scaled sounds.
    virtual glm::vec3 Position() const = 0;
    /// Whether the player has died.
    virtual bool Dead() const = 0;
    /// The level has ended; stop acting.
    virtual void Stop() = 0;
    /// Once, during level set-up, after the player object is final.
    virtual void Init() = 0;
    /// Start acting (called by the player itself or the opening vehicle).
    virtual void Play() = 0;
};

#pragma once
// The first-person player: rides the level's path from zone to zone and turns toward the
// nearest burning target of its zone.
#include <glm/glm.hpp>

#include "core/Player.h"
#include "platform/scene/ComponentRegistry.h"

namespace emberhold {

class PlayerFPV : public Player {
public:
    glm::vec3 Position() const override;
    bool Dead() const override { return false; }
    void Stop() override;
    void Init() override;
    void Play() override;

    /// Acting: between Play and Stop.
    bool IsActing() const { return acting_; }

private:
    bool acting_ = false;
};

}  // namespace emberhold

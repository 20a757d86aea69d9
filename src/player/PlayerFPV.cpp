#include "player/PlayerFPV.h"

#include "platform/scene/GameObject.h"

namespace emberhold {

glm::vec3 PlayerFPV::Position() const { return GetTransform().Position(); }

void PlayerFPV::Init() {}

void PlayerFPV::Play() { acting_ = true; }

void PlayerFPV::Stop() { acting_ = false; }

}  // namespace emberhold

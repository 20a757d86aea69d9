#pragma once
// Keeps its object turned exactly as the level's main camera is turned, so a flat board always
// shows the camera its face.
#include "platform/scene/Component.h"

namespace emberhold {

class BillboardObject : public platform::Component {
public:
    void Update() override;
};

}  // namespace emberhold

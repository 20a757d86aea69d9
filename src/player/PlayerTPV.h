#pragma once
// The third-person player: a walking figure steered by the on-screen joystick. While a
// target is within sight it turns the figure toward it and swings the tool (`thrower`) at
// it; otherwise the figure turns where it walks. It also feeds the figure's animation.
#include <glm/glm.hpp>

#include "core/ITarget.h"
#include "core/Player.h"
#include "platform/animation/Animator.h"
#include "platform/character/ActiveRagdoll.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Joystick.h"

namespace emberhold {

class CustomAgentCharacter;

class PlayerTPV : public Player {
public:
    /// The tool object swung toward the target.
    platform::Ref<platform::GameObject> thrower;
    /// The level controller's joystick, taken before the first frame.
    platform::Ref<platform::Joystick> joystick;
    /// The nearest target within sight this frame, or null.
    platform::Ref<ITarget> target;
    /// Level direction being turned toward the target.
    glm::vec3 targetDirection{0.0f};
    /// The figure's animation controller as fetched this frame.
    platform::Ref<platform::Animator> animator;

    /// The walking figure: the first agent character below the player (looked up lazily).
    CustomAgentCharacter* Character() const;
    /// The figure's physical copy: the first ragdoll below the player (looked up lazily).
    platform::ActiveRagdoll* Ragdoll() const;

    glm::vec3 Position() const override;
    bool Dead() const override { return false; }
    void Init() override {}
    void Play() override;
    void Stop() override;

    static void Reflect(platform::TypeBuilder<PlayerTPV>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Face(const ITarget& target, float f);
    void SwingTool(const ITarget& target, float f);
    void Animate();

    mutable platform::Ref<CustomAgentCharacter> character;
    mutable platform::Ref<platform::ActiveRagdoll> ragdoll;
};

}  // namespace emberhold

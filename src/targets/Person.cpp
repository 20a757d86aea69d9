/*
 * Runs a civilian's mood and walking. Awake collects the fires and hooks the figure's landing;
 * Update then watches the fires and, while the game is playing, lets HandleInput feed the
 * animation and choose the movement. On the navigation mesh the agent gets a new destination when
 * it nears the old one, elsewhere Wander sets a direction each frame. Landing puts the agent at
 * the figure's position and sets the walking speed again.
 */
#include "targets/Person.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "characters/CustomAgentCharacter.h"
#include "characters/FigureAnimation.h"
#include "characters/FigureRig.h"
#include "core/Gameplay.h"
#include "platform/diagnostics/Trace.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Mathf.h"
#include "platform/time/Noise.h"
#include "platform/time/Time.h"

using namespace platform;
using emberhold::CustomAgentCharacter;

namespace {

constexpr float SAMPLE_RADIUS = 1.0f;
constexpr float MAX_ANIMATED_VELOCITY = 0.6f;
constexpr float LANDED_SPEED_SHARE = 0.7f;

NavMesh* MeshUnder(const GameObject& object) {
    NavMeshSurface* surface = NavMeshSurface::For(object);
    return surface ? surface->Mesh() : nullptr;
}

}  // namespace

CustomAgentCharacter* Person::Character() const {
    return emberhold::FigureRig::FindCharacter(Owner(), character);
}

ActiveRagdoll* Person::Ragdoll() const {
    return emberhold::FigureRig::FindRagdoll(Owner(), ragdoll);
}

bool Person::EmptyFire() const {
    // An empty list counts as all out, and so does a fire whose reference no longer resolves.
    return std::all_of(fireList.begin(), fireList.end(), [](const Ref<ITarget>& f) {
        const ITarget* t = f.Get();
        return !t || t->EmptyFire();
    });
}

void Person::SetEmotion(bool isHappy) {
    if (GameObject* o = sadMessage.Get()) o->SetActive(!isHappy);
    if (GameObject* o = happyMessage.Get()) o->SetActive(isHappy);
    // The messages are set on every call, but the trace gets a line on a change of mood only; the
    // initial -1 matches neither mood, so the first call is traced.
    if (mood_ == static_cast<int>(isHappy)) return;
    mood_ = static_cast<int>(isHappy);
    Trace::Emit("person", [&] {
        return nlohmann::json{{"name", Owner().Name()}, {"mood", isHappy ? "happy" : "sad"}};
    });
}

void Person::Awake() {
    emberhold::FigureRig::DetachRagdoll(Owner());
    steering = Owner().GetComponentInChildren<Steering>();
    if (CustomAgentCharacter* c = Character()) {
        startSpeed = c->maxWalkSpeed;
        // The listener holds a Ref instead of a raw pointer, so a landing reported after the
        // civilian is gone does nothing.
        Ref<Person> self(this);
        landedListener_ = c->AddLandedListener([self](const glm::vec3&) {
            if (Person* p = self.Get()) p->OnHitGround();
        });
    }
    fireList.clear();
    for (ITarget* t : Owner().GetComponentsInChildren<ITarget>()) fireList.emplace_back(t);
    SetEmotion(EmptyFire());
}

void Person::OnDestroy() {
    // Uses the stored reference rather than Character(), so destruction starts no new lookup. A
    // negative id means no listener was added.
    if (CustomAgentCharacter* c = character.Get(); c && landedListener_ >= 0)
        c->RemoveLandedListener(landedListener_);
}

void Person::Update() {
    // The happy flag makes this a one-time step; a civilian without fires passes it on the first
    // update.
    if (!happy && EmptyFire()) {
        happy = true;
        CustomAgentCharacter* c = Character();
        if (Animator* a = c ? c->GetAnimator() : nullptr) a->SetTrigger("happy");
        if (ActiveRagdoll* r = Ragdoll())
            r->mappingWeight = std::max(0.0f, r->mappingWeight - 5.0f * Time::DeltaTime());
        SetEmotion(true);
    }
    const emberhold::Gameplay* game = emberhold::Gameplay::Instance().Get();
    if (game && game->IsPlaying()) HandleInput();
}

void Person::HandleInput() {
    CustomAgentCharacter* c = Character();
    animator = c ? c->GetAnimator() : nullptr;
    if (!animator) return;
    const bool walks = c->maxWalkSpeed > 0.0f;
    const glm::vec3 m = walks ? c->MovementDirection() : glm::vec3(0.0f);
    const float velocity = std::clamp(glm::length(m), 0.0f, MAX_ANIMATED_VELOCITY);
    // Comes before the return for a figure that does not walk, so a standing one is still
    // animated, with zero movement.
    emberhold::FigureAnimation::Feed(*animator, *c, m, velocity, GetTransform());
    if (!walks) return;
    if (OnNavMesh()) {
        const NavMeshAgent* agent = c->GetNavMeshAgent();
        if (agent && agent->RemainingDistance() <= agentStopDistance) PickDestination();
    } else {
        Wander();
    }
}

// Callers must have checked that Character() exists, since it is dereferenced here. Being within
// SAMPLE_RADIUS of the mesh is enough to count as on it.
bool Person::OnNavMesh() const {
    NavMesh* mesh = MeshUnder(Owner());
    glm::vec3 nearest;
    return mesh && mesh->SamplePosition(Character()->Position(), SAMPLE_RADIUS, nearest);
}

void Person::PickDestination() {
    NavMesh* mesh = MeshUnder(Owner());
    // A failed pick leaves the current destination and the agent's order as they are.
    if (!mesh || !destination.Next(*mesh)) return;
    // The point keeps its triangle's height, so walkways above the ground stay reachable.
    targetPosition = {destination.point.x, destination.Height(), destination.point.y};
    Character()->MoveToLocation(targetPosition);
}

void Person::Wander() {
    CustomAgentCharacter& c = *Character();
    glm::vec3 m = c.MovementDirection();
    // A figure almost at rest has no usable direction to turn, so it sets off the way it faces.
    if (glm::length(m) < 0.05f) m = c.GetTransform().Forward();
    const float t = static_cast<float>(Time::GameTime());
    // Noise 0.5 means no turn, 0 and 1 the full range to either side. The turn is applied to the
    // current direction, so small angles add up to a curve over the frames.
    const float angle = Mathf::Lerp(-randomAngleRange, randomAngleRange, Noise::Perlin(t, 0.0f));
    m = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * m;
    if (Steering* s = steering.Get()) {
        const glm::vec3 steered = s->Steer(m);
        // Normalizing a zero vector would give NaN; without a usable steering result the turned
        // direction stands.
        if (glm::dot(steered, steered) > 1e-10f)
            m = glm::normalize(steered) *
                Mathf::Lerp(0.7f, 1.0f, Noise::Perlin(t * speedFrequency, 0.0f));
    }
    c.SetMovementDirection(m);
}

void Person::OnHitGround() {
    CustomAgentCharacter* c = Character();
    if (!c) return;
    // The agent is moved to the landing point first, so that its next path starts where the figure
    // really is.
    if (NavMeshAgent* agent = c->GetNavMeshAgent()) agent->Warp(c->Position());
    // Derived from startSpeed, not the current speed, so repeated landings do not slow the figure
    // further: 2 m/s gives 1.4 on the mesh each time, and 2 off it.
    c->maxWalkSpeed = OnNavMesh() ? startSpeed * LANDED_SPEED_SHARE : startSpeed;
}

void Person::Reflect(TypeBuilder<Person>& t) {
    t.Field("sadMessage", &Person::sadMessage)
        .Field("happyMessage", &Person::happyMessage)
        .Field("agentStopDistance", &Person::agentStopDistance)
        .Field("randomAngleRange", &Person::randomAngleRange)
        .Field("speedFrequency", &Person::speedFrequency);
}

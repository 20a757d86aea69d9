/*
 * Keeps the list of components and carries each one from registration to destruction while the
 * frames run. A registered component gets a slot in components_, and the per-hook lists store slot
 * numbers, not pointers. Once live it waits in pendingStart_, and the step hooks reach it only
 * after RunPendingStarts has called Start. Destroy merely queues; ProcessDestroys later runs the
 * closing hooks and empties the slots, and Compact closes the gaps when no pass over the lists is
 * running.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings_(settings) {
    if (current) Log::Error("a second engine was created; the newest one is current");
    current = this;
    Time::Reset();
    scenes_ = std::make_unique<SceneManager>();
    input_ = std::make_unique<Input>();
    tweens_ = std::make_unique<TweenRunner>();
    physics_ = std::make_unique<PhysicsWorld>();
    ui_ = std::make_unique<UiSystem>();
}

Engine::~Engine() {
    // `current` is cleared last, so OnDisable and OnDestroy hooks run by this teardown can still
    // call Current().
    scenes_->UnloadAll();
    ProcessDestroys();
    tweens_->Clear();
    physics_.reset();
    if (current == this) current = nullptr;
}

// Needs a living engine; ask Exists() first where that is not certain.
Engine& Engine::Current() {
    return *current;
}
bool Engine::Exists() {
    return current != nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    settings_.screenWidth = width;
    settings_.screenHeight = height;
}

void Engine::Frame(float realDelta) {
    Time::BeginFrame(realDelta);
    MainThreadQueue::Drain();
    input_->BeginFrame();
    ui_->ProcessInput(*input_);
    // Starts run before the physics steps so that FixedUpdate finds its components started, and
    // again after them for whatever the steps made live. A component that goes live during Update
    // gets its Start, and so its first Update, in the next frame.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    CallLive(updaters_, [](Component& c) { c.Update(); });
    tweens_->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    CallLive(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
    notified_ = observers_;
    for (auto* o : notified_) o->OnPresent();
    ProcessDestroys();
    scenes_->CompletePending();
    // The second pass handles destroys queued while the scenes were completing, so they don't
    // linger into the next frame.
    ProcessDestroys();
    Compact();
    notified_ = observers_;
    for (auto* o : notified_) o->OnEndOfFrame();
}

void Engine::RunFixedSteps() {
    const auto start = std::chrono::steady_clock::now();
    RunFixedStepsUntimed();
    physicsMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Turns uneven frame times into equal steps and carries the remainder. With the limit at 8, a
// frame worth 2.4 steps runs two and keeps 0.4, while one worth 10.5 runs eight and drops the
// other 2.5.
void Engine::RunFixedStepsUntimed() {
    accumulator_ += Time::DeltaTime();
    int steps = 0;
    while (accumulator_ >= Time::FIXED_STEP) {
        if (steps == settings_.maxStepsPerFrame) {
            accumulator_ = 0.0f;  // a long stall: drop the backlog instead of spiralling
            break;
        }
        accumulator_ -= Time::FIXED_STEP;
        ++steps;
        Time::SetInFixedStep(true);
        CallLive(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
        physics_->Step(Time::FIXED_STEP);
        Time::SetInFixedStep(false);
    }
}

template <class Hook>
void Engine::CallLive(const std::vector<size_t>& slots, Hook hook) {
    const size_t n = slots.size();  // components added now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // The pointer is read afresh on each turn: an earlier hook may have grown components_ or
        // destroyed this component, which leaves null in its slot.
        Component* c = components_[slots[i]];
        if (c && c->live_ && c->started_) hook(*c);
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // The batch is moved out because a Start can make further components live, which appends
        // to pendingStart_; the outer loop then starts those too.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (c && c->live_ && !c->started_) {
                // Set before the call, so a component queued twice, say by being switched off and
                // on before its Start, is started once.
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Engine::Pause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the broadcast, so a hook that calls Quit itself doesn't start a second one.
    quit_ = true;
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::AddObserver(FrameObserver& observer) {
    observers_.push_back(&observer);
}

void Engine::RemoveObserver(FrameObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

// Doesn't look at started_, so a live component still waiting for its Start is called as well.
void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->live_) fn(*c);
}

void Engine::Destroy(Object& obj) {
    // The flag keeps an object from being queued twice, and stops a dying object's hooks from
    // queueing it again.
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    pendingDestroy_.push_back(Ref<Object>(&obj));
}

void Engine::ProcessDestroys() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            // An object already gone, for example a child destroyed with its parent earlier in the
            // batch, yields null, and both casts then skip it.
            Object* o = ref.Get();
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

void Engine::DestroyNow(GameObject& obj) {
    obj.destroyPending_ = true;
    // Children go before their parent's own hooks run. Counting down keeps the index valid as each
    // child leaves the list.
    for (size_t i = obj.children_.size(); i-- > 0;) DestroyNow(*obj.children_[i]);
    // Index loops: a dying component's hook may still add a component to its object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        c.destroyPending_ = true;
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    // A separate loop, so every OnDisable on the object has run before the first OnDestroy;
    // components that never awoke get no OnDestroy.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.awoken_) c.OnDestroy();
        Unregister(c);
    }
    std::unique_ptr<GameObject> owned = obj.Detach();
    // `owned` dies here; a detached template is owned elsewhere and only loses its components.
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Must come before the erase below, which drops the object's pointer to `c`; components_ would
    // otherwise keep a dangling one. Don't touch `c` after the erase.
    Unregister(c);
    ++Component::revision_;
    auto& list = c.owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }),
               list.end());
}

void Engine::RegisterComponent(Component& c) {
    c.slot_ = static_cast<int>(components_.size());
    components_.push_back(&c);
    AddHooks(c);
}

void Engine::AddHooks(const Component& c) {
    const auto slot = static_cast<size_t>(c.slot_);
    if (HasHook(c.stepHooks_, StepHooks::FixedUpdate)) fixedUpdaters_.push_back(slot);
    if (HasHook(c.stepHooks_, StepHooks::Update)) updaters_.push_back(slot);
    if (HasHook(c.stepHooks_, StepHooks::LateUpdate)) lateUpdaters_.push_back(slot);
}

void Engine::ComponentBecameLive(Component& c) {
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
}

void Engine::Unregister(Component& c) {
    if (c.slot_ < 0) return;
    // The slot is emptied, not erased, because a CallLive pass may be walking these slot numbers
    // right now.
    components_[c.slot_] = nullptr;
    c.slot_ = -1;
    holes_ = true;
}

// Moves components down over the gaps in their old order, so [A, null, C] becomes [A, C] and C's
// slot changes from 2 to 1. The hook lists hold slots and must be rebuilt with it. Never call this
// from within a hook.
void Engine::Compact() {
    if (!holes_) return;
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    size_t w = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->slot_ = static_cast<int>(w);
        components_[w++] = c;
        AddHooks(*c);
    }
    components_.resize(w);
    holes_ = false;
}

}  // namespace platform

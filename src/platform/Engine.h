#pragma once
// The running engine: owns the scenes and the per-frame services and runs one frame in the
// fixed order every part of the game relies on:
//   1 input   2 physics steps (FixedUpdate, world step, callbacks)   3 Update (Start first)
//   4 tweens and delayed calls   5 LateUpdate   6 drawing   7 end of frame (destroys, scene
//   loads, a durable flush of the preference store when it changed).
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

class Component;
class GameObject;
class Input;
class Object;
class PhysicsWorld;
class SceneManager;
class TweenRunner;
class UiSystem;

/// Per-frame work outside the engine's own services (drawing, audio, SDK polling, saving).
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    /// After LateUpdate: draw or play what the frame produced.
    virtual void OnPresent() {}
    /// Last step of the frame, after destroys and scene loads.
    virtual void OnEndOfFrame() {}
};

struct EngineSettings {
    /// Size of the (real or virtual) screen in pixels.
    int screenWidth = 540;
    int screenHeight = 960;
    /// Most physics steps one frame may run; the rest of the backlog is dropped.
    int maxStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process; there is exactly one while it lives.
    static Engine& Current();
    static bool Exists();

    SceneManager& Scenes() { return *scenes_; }
    Input& GetInput() { return *input_; }
    TweenRunner& Tweens() { return *tweens_; }
    PhysicsWorld& Physics() { return *physics_; }
    UiSystem& Ui() { return *ui_; }
    const EngineSettings& Settings() const { return settings_; }
    /// Changes the screen size (window resizes).
    void SetScreenSize(int width, int height);

    /// Runs one frame that took `realDelta` seconds of real time.
    void Frame(float realDelta);
    /// Sends OnApplicationPause(paused) to every live component.
    void Pause(bool paused);
    /// Sends OnApplicationQuit to every live component, once.
    void Quit();
    bool HasQuit() const { return quit_; }
    /// Wall-clock time the last frame spent in its physics steps (ms), for the developer overlay.
    double LastPhysicsMilliseconds() const { return physicsMilliseconds_; }

    /// Registers work that runs in the drawing and end-of-frame steps; not owned.
    void AddObserver(FrameObserver& observer);
    void RemoveObserver(FrameObserver& observer);

    /// Destroys `obj` (a GameObject or a Component) at the end of the frame.
    void Destroy(Object& obj);
    /// Destroys at once with OnDisable/OnDestroy; engine and scene manager use.
    void DestroyNow(GameObject& obj);

    // Component bookkeeping, called by GameObject.
    void RegisterComponent(Component& c);
    void ComponentBecameLive(Component& c);
    /// Calls `fn` on every live component (pause/quit broadcasts, tests).
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);

private:
    void RunPendingStarts();
    void RunFixedSteps();
    void RunFixedStepsUntimed();
    template <class Hook>
    void CallLive(const std::vector<size_t>& slots, Hook hook);
    void ProcessDestroys();
    void DestroyComponentNow(Component& c);
    void Unregister(Component& c);
    /// Lists `c` under each per-frame hook its type has.
    void AddHooks(const Component& c);
    void Compact();

    EngineSettings settings_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::vector<Component*> components_;
    // Slots in components_ of the components whose type has the hook, in the same order.
    std::vector<size_t> fixedUpdaters_;
    std::vector<size_t> updaters_;
    std::vector<size_t> lateUpdaters_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<FrameObserver*> observers_;
    // The observers a notice goes to, copied first (one may add or remove observers), reused
    // so a frame allocates nothing.
    std::vector<FrameObserver*> notified_;
    float accumulator_ = 0.0f;
    double physicsMilliseconds_ = 0.0;
    bool holes_ = false;
    bool quit_ = false;
};

}  // namespace platform

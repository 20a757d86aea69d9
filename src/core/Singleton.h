#pragma once
// Holder of a service that exists once for the whole run. `Instance` finds a live T in the
// loaded scenes or creates one on a new object that survives scene loads. After the application
// quits, or once the held object is destroyed, it answers none with a warning.
#include <mutex>

#include "core/SingletonBase.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Lifetime.h"

template <class T>
class Singleton : public platform::Component, public SingletonBase {
public:
    /// The single instance, or none after shutdown.
    static T* Instance() {
        State& s = GetState();
        if (s.m_ShuttingDown) {
            platform::Log::Warn("[Singleton] Instance '{}' already destroyed. Returning null.",
                                TypeName());
            return nullptr;
        }
        std::lock_guard lock(s.m_Lock);
        if (!s.m_Instance.Get()) {
            s.m_Instance = platform::FindObjectOfType<T>();
            if (!s.m_Instance.Get()) {
                auto& obj = platform::GameObject::Create(TypeName() + " (Singleton)");
                s.m_Instance = &obj.AddComponent<T>();
                platform::DontDestroyOnLoad(obj);
            }
        }
        return s.m_Instance.Get();
    }

    /// True once the application quit or the held object was destroyed.
    static bool IsShuttingDown() { return GetState().m_ShuttingDown; }

protected:
    void OnApplicationQuit() override { GetState().m_ShuttingDown = true; }
    void OnDestroy() override { GetState().m_ShuttingDown = true; }

private:
    struct State {
        bool m_ShuttingDown = false;
        std::mutex m_Lock;
        platform::Ref<T> m_Instance;
    };

    static State& GetState() {
        static State* state = [] {
            static State s;
            AddReset([] {
                s.m_ShuttingDown = false;
                s.m_Instance = nullptr;
            });
            return &s;
        }();
        return *state;
    }

    static std::string TypeName() {
        const auto* info = platform::ComponentRegistry::Instance().Find(typeid(T));
        return info ? info->name : typeid(T).name();
    }
};

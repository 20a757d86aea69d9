/*
 * Keeps a list of callbacks per event and runs them on the caller's stack, so a post returns only
 * after its last listener has. A list is created by the first subscription and may be left empty
 * by single removals; the scene-load hook, installed in Awake and taken out in OnDestroy, clears
 * such leftovers.
 */
#include "core/EventManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/SceneManager.h"

void EventManager::AddListener(GameEvent eventType, OnEvent listener) {
    Listeners[eventType].push_back(std::move(listener));
}

void EventManager::PostNotification(GameEvent eventType, platform::Component* sender,
                                    std::optional<int> param) {
    platform::Trace::Emit("bus", [&] {
        return nlohmann::json{{"event", GameEventName(eventType)},
                              {"param", param ? nlohmann::json(*param) : nlohmann::json(nullptr)}};
    });
    for (size_t i = 0;; ++i) {
        // Look the list up again each time: a listener may add, remove or drop the whole list.
        auto it = Listeners.find(eventType);
        // An event without listeners returns here at i = 0; a list erased by the listener that
        // just ran ends the loop here too.
        if (it == Listeners.end() || i >= it->second.size()) return;
        // Copied, because a listener that adds to this event can reallocate the vector while it is
        // running.
        const OnEvent listener = it->second[i];
        listener(eventType, sender, param);
    }
}

void EventManager::RemoveEvent(GameEvent eventType) {
    Listeners.erase(eventType);
}

void EventManager::RemoveEvent(GameEvent eventType, const OnEvent& onEvent) {
    auto it = Listeners.find(eventType);
    if (it == Listeners.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), onEvent);
    if (found != list.end()) list.erase(found);
}

void EventManager::RemoveRedundancies() {
    std::map<GameEvent, std::vector<OnEvent>> kept;
    for (auto& [event, list] : Listeners)
        if (!list.empty()) kept.emplace(event, std::move(list));
    Listeners = std::move(kept);
}

void EventManager::Awake() {
    sceneListener_ = platform::Engine::Current().Scenes().AddLoadedListener(
        [this](platform::Scene&, platform::LoadSceneMode) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    Singleton<EventManager>::OnDestroy();
    // The callback captures this, so it must not outlive the object.
    platform::Engine::Current().Scenes().RemoveLoadedListener(sceneListener_);
}

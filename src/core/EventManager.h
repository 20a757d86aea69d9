#pragma once
// The game-wide event bus. Posting calls the listeners of an event synchronously, in the order
// they were added; the list is read again before every call, so a listener added during a post
// runs in that same post.
#include <map>
#include <optional>
#include <vector>

#include "core/GameEvent.h"
#include "core/OnEvent.h"
#include "core/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    /// Listeners of each event, in the order added.
    std::map<GameEvent, std::vector<OnEvent>> Listeners;

    /// Appends `listener` to the list of `eventType` (no duplicate check).
    void AddListener(GameEvent eventType, OnEvent listener);
    /// Calls every listener of `eventType` with the sender and optional integer payload.
    void PostNotification(GameEvent eventType, platform::Component* sender,
                          std::optional<int> param = std::nullopt);
    /// Drops the whole list of `eventType`.
    void RemoveEvent(GameEvent eventType);
    /// Removes the first listener equal to `onEvent`, if any.
    void RemoveEvent(GameEvent eventType, const OnEvent& onEvent);
    /// Drops every event whose list is empty (after every scene load).
    void RemoveRedundancies();

    void Awake() override;
    void OnDestroy() override;

private:
    int sceneListener_ = 0;
};

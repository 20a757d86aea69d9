/*
 * Stores a start time and a length per key and compares them with the real clock.
 */
#include "infra/Cooldown.h"

#include "platform/time/Time.h"

std::map<std::string, Cooldown::CooldownData>& Cooldown::cooldownDict() {
    static std::map<std::string, CooldownData> dict;
    return dict;
}

void Cooldown::Set(const std::string& key, float time) {
    cooldownDict()[key] = {static_cast<float>(platform::Time::RealTimeSinceStartup()), time};
}

bool Cooldown::Get(const std::string& key) {
    auto it = cooldownDict().find(key);
    if (it == cooldownDict().end()) return false;
    // A 2 s timer set at 10 s is still false at exactly 12 s. The entry stays, so later calls
    // remain true until the next Set.
    return platform::Time::RealTimeSinceStartup() - it->second.startTime > it->second.cooldownTime;
}

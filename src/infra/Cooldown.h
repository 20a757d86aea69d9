#pragma once
// A process-wide table of named cooldown timers on real time (unaffected by the time scale).
#include <map>
#include <string>

class Cooldown {
public:
    struct CooldownData {
        /// Real time since start when the timer was set (s).
        float startTime = 0.0f;
        /// Length of the timer (s).
        float cooldownTime = 0.0f;
    };

    /// Starts (or restarts) timer `key` of `time` seconds from now.
    static void Set(const std::string& key, float time);
    /// False for a key never set; true once strictly more than its time has passed.
    static bool Get(const std::string& key);

private:
    static std::map<std::string, CooldownData>& cooldownDict();
};

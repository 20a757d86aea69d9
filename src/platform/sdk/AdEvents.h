#pragma once
// What a full-screen ad reports, and the handlers it reports to. Handlers run on the main
// thread, never after their ad object is destroyed.
#include <functional>
#include <string>

namespace platform {

/// Why a load or a show failed.
struct AdError {
    /// Something went wrong inside the network.
    static constexpr int INTERNAL_ERROR = 0;
    /// The request was unusable (for example an empty ad unit id).
    static constexpr int INVALID_REQUEST = 1;
    /// The network could not be reached.
    static constexpr int NETWORK_ERROR = 2;
    /// The network had no ad to serve.
    static constexpr int NO_FILL = 3;
    /// Show was called on an ad that is not loaded.
    static constexpr int NOT_READY = 4;
    /// Show was called while another full-screen ad is on screen.
    static constexpr int ALREADY_SHOWING = 5;

    /// One of the codes above (real networks may add their own).
    int code = INTERNAL_ERROR;
    /// Readable cause, for logs.
    std::string message;
};

/// What a rewarded ad pays out.
struct AdReward {
    /// Kind of reward as configured for the ad unit.
    std::string type;
    /// Amount of that reward.
    double amount = 0.0;
};

/// Handlers of one ad object; any may be empty (designated initialisers name only those wanted).
struct AdEvents {
    /// The ad went full screen.
    std::function<void()> opening{};
    /// The ad left the screen; the game resumes.
    std::function<void()> closed{};
    /// A load ended without an ad; the loaded flag stays clear.
    std::function<void(const AdError&)> failedToLoad{};
    /// Show could not put the ad on screen.
    std::function<void(const AdError&)> failedToShow{};
    /// Rewarded ads only: the viewer earned the reward; comes before `closed`.
    std::function<void(const AdReward&)> earnedReward{};
};

}  // namespace platform

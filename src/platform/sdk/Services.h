#pragma once
// Every outside service the game reaches, as interfaces, with one Tick per frame. The app makes
// one set (DesktopServices on the desktop) and installs it with SetCurrent; the game's services
// find it through Current(). Tests install a set of scripted doubles the same way.
namespace platform {

class AdNetwork;
class AndroidBridge;
class AppAnalyticsService;
class AttributionService;
class EngineAnalyticsService;
class HttpRequester;
class MetricsService;
class Reachability;

class Services {
public:
    virtual ~Services() = default;

    /// The ad network.
    virtual AdNetwork& Ads() = 0;
    /// The metrics service with its remote configuration.
    virtual MetricsService& Metrics() = 0;
    /// The app-analytics service.
    virtual AppAnalyticsService& AppAnalytics() = 0;
    /// The engine's analytics.
    virtual EngineAnalyticsService& EngineAnalytics() = 0;
    /// The attribution service.
    virtual AttributionService& Attribution() = 0;
    /// The Android bridge.
    virtual AndroidBridge& Android() = 0;
    /// HTTP GET for the game's online lookups.
    virtual HttpRequester& Http() = 0;
    /// Whether any network is available.
    virtual Reachability& Network() = 0;
    /// Advances timers and file polls of every service; once a frame on the main thread.
    virtual void Tick() = 0;

    /// The installed set; nullptr when none is.
    static Services* Current();
    /// Installs `services` (not owned; nullptr uninstalls). The caller keeps it alive while
    /// installed.
    static void SetCurrent(Services* services);
};

}  // namespace platform

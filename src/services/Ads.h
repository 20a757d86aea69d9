#pragma once
// The game's advertising: at start-up it learns the player's country (stored after the first
// lookup), picks the configured ad units or, for the test countries, the test configuration,
// starts the ad network and loads one interstitial and one rewarded ad. Interstitials are
// never shown to a VIP player nor within the minimum gap after the previous ad; rewarded ads
// answer through a yes/no callback. Every step is reported to analytics.
//
// A shown ad is not reloaded when it closes: the next call finds it unloaded and requests a
// new one. The country lookup runs on the platform's HTTP client; its answer, like every ad
// event, arrives on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/net/HttpResult.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/MetricsService.h"
#include "services/AdsSetting.h"

class Ads : public Singleton<Ads> {
public:
    /// Receives whether the rewarded ad paid out.
    using RewardHandler = std::function<void(bool)>;
    /// Receives the country code, lower case; empty when unknown.
    using CountryHandler = std::function<void(const std::string&)>;

    /// Display name of the mediation network, sent as the ad SDK of every ad event.
    static constexpr const char* AD_NETWORK_NAME = "qorvin";
    /// Preference key of the country code kept between runs.
    static constexpr const char* COUNTRY_CODE_KEY = "COUNTRY_CODE_KEY";
    /// Default minimum gap between an ad and the next interstitial (s of real time).
    static constexpr int32_t DEFAULT_INTERSTITIAL_INTERVAL = 35;
    /// The notice shown when a rewarded ad is asked for and none is ready.
    static constexpr const char* NO_AD_NOTICE = "No AD available";

    /// The player's country code, lower case; empty until known (or when unknown).
    static std::string UserCountryCode;

    /// Callback of the rewarded ad now on screen; cleared when it closes.
    RewardHandler RewardCallback;
    /// The ad configuration in use; none until start-up chose it.
    std::optional<AdsSetting> adsSetting;
    /// Set when the ad network reported its start-up complete; stays for the run.
    bool initialized = false;
    /// Lower-case country codes whose players get the test configuration.
    std::vector<std::string> TEST_AD_COUNTRY_LIST{"pk"};
    /// The current interstitial; none before the network started.
    std::shared_ptr<platform::FullScreenAd> interstitial;
    /// The current rewarded ad; none before the network started.
    std::shared_ptr<platform::FullScreenAd> rewardedAd;

    /// Real time since start (s) of the last ad shown, or of the start of ad initialisation.
    float InterstitialTime() const { return interstitialTime; }
    /// Sets that moment (s of real time since start).
    void SetInterstitialTime(float seconds) { interstitialTime = seconds; }
    /// Minimum gap from that moment to the next interstitial (s); remote "fs_time".
    int32_t InterstitialIntervalTime() const { return interstitialIntervalTime; }
    /// Sets the minimum gap (s).
    void SetInterstitialIntervalTime(int32_t seconds) { interstitialIntervalTime = seconds; }

    /// Start-up: the country lookup, then InternalInit. Does nothing once started.
    void Init();
    /// Offers an interstitial at `placement`; shows one when allowed and loaded, else may
    /// request a new one. The caller never waits for it.
    void ShowInterstitial(const std::string& placement);
    /// Shows a rewarded ad at `placementName`. `callback` (may be empty) gets true when the ad
    /// closes, false at once when none is ready or when it fails to show, true at once off the
    /// phone.
    void ShowRewardedAd(RewardHandler callback, const std::string& placementName);
    /// True when a rewarded ad object exists and is loaded.
    bool RewardAvailble() const;

    /// Delivers the country code: the stored one at once, else from a lookup (stored when
    /// non-empty). Sets UserCountryCode.
    void GetCountryCode(CountryHandler onComplete);
    /// Asks the geolocation service; `onComplete` always runs once, with the code or empty.
    void IEGetCountryCode(CountryHandler onComplete);
    /// Chooses the configuration, starts the ad network and the interstitial gap.
    void InternalInit();
    /// Replaces the interstitial by a new one and starts loading it.
    void RequestInterstitial();
    /// Replaces the rewarded ad by a new one and starts loading it.
    void RequestRewardAd();

    /// The ad network finished starting: loads both ads and logs every adapter's state.
    void OnInitializationComplete(const platform::AdapterStatusMap& adapters);
    /// Interstitial on screen: hides the loading overlay, reports the show, restarts the gap.
    void HandleOnAdOpened(const platform::FullScreenAd* sender);
    /// Interstitial closed: hides the loading overlay.
    void HandleOnAdClosed(const platform::FullScreenAd* sender);
    /// Interstitial could not be shown: hides the loading overlay.
    void OnAdFailedToShow(const platform::FullScreenAd* sender, const platform::AdError& error);
    /// Rewarded ad closed: answers true to the stored callback, reports the reward.
    void HandleRewardedAdClosed(const platform::FullScreenAd* sender);
    /// Rewarded ad could not be shown: answers false to the stored callback, hides the loading
    /// overlay and shows the no-ad notice.
    void HandleRewardedAdFailedToShow(const platform::FullScreenAd* sender,
                                      const platform::AdError& error);

    /// The country code in a lookup result, lower case; empty (with the reason logged) for an
    /// HTTP or connection failure, a body that is not a JSON object, a missing or non-text
    /// "countryCode", or one that is not two letters.
    static std::string CountryCodeFromReply(const platform::HttpResult& result);
    /// True for exactly two ASCII letters.
    static bool IsCountryCode(std::string_view code);

private:
    void SendAdEvent(platform::AdAction action, platform::AdType type,
                     const std::string& placement) const;
    void CreateOverlayIfSimulated();
    void ReleaseOnScreen(const platform::FullScreenAd* sender);

    float interstitialTime = 0.0f;
    int32_t interstitialIntervalTime = DEFAULT_INTERSTITIAL_INTERVAL;
    std::optional<AdsSetting> assetSetting;  // the asset as read at Init
    // The ad last put on screen, kept until it closes: a request may replace `interstitial` or
    // `rewardedAd` meanwhile, and a destroyed ad object would leave the screen unheard.
    std::shared_ptr<platform::FullScreenAd> adOnScreen;
    bool initStarted = false;
};

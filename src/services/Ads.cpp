/*
 * Starts the ad network, keeps an interstitial and a rewarded ad on hand, and reports back to
 * callers that wait for a reward. Init comes first and sets off a chain of callbacks: the country
 * lookup leads to InternalInit, which picks the settings and starts the network, and
 * OnInitializationComplete then requests both ads. The show methods use those ad objects, and the
 * network's events return through the handlers. The state they share is adOnScreen, which holds
 * the ad being shown, RewardCallback, which holds the waiting caller, and interstitialTime, which
 * spaces interstitials apart.
 */
#include "services/Ads.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/SceneMaster.h"
#include "infra/Utils.h"
#include "platform/diagnostics/Log.h"
#include "platform/net/HttpRequester.h"
#include "platform/net/Reachability.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/Profile.h"
#include "services/AdOverlay.h"
#include "services/Analytics.h"

using platform::AdAction;
using platform::AdFormat;
using platform::AdType;
using platform::Log;

// Empty until a country is known; the code here fills it with two lower-case letters.
std::string Ads::UserCountryCode;

namespace {

float Now() {
    return static_cast<float>(platform::Time::RealTimeSinceStartup());
}

// Changes A to Z and nothing else, so the result does not depend on the locale.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string SenderText(const platform::FullScreenAd* sender) {
    return sender ? std::string(platform::AdFormatName(sender->Format())) : "none";
}

void HideLoading() {
    if (SceneMaster* master = SceneMaster::Instance()) master->HideLoading();
}

void LogAnalyticsEvent(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

}  // namespace

void Ads::Init() {
    // Two flags are needed because start-up is asynchronous: initStarted blocks a second call
    // while the lookup or the network is still pending, and initialized is set when the network
    // has answered.
    if (initialized || initStarted) return;
    initStarted = true;
    // Must precede the lookup, which reads its address from these settings.
    assetSetting = AdsSetting::Load();
    // The answer may arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing a bare this.
    GetCountryCode([self = platform::Ref<Ads>(this)](const std::string&) {
        Ads* ads = self.Get();
        if (!ads) return;
        Log::Info("qorvin: countryCode: {}", UserCountryCode);
        ads->InternalInit();
    });
}

// Answers from the stored preference when it holds a valid code, otherwise from the network. With
// a stored code, onComplete runs before this method returns, so callers must have their state
// ready beforehand.
void Ads::GetCountryCode(CountryHandler onComplete) {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
    const std::string stored = prefs.GetString(COUNTRY_CODE_KEY, "");
    if (!stored.empty()) {
        if (IsCountryCode(stored)) {
            UserCountryCode = ToLowerAscii(stored);
            if (onComplete) onComplete(UserCountryCode);
            return;
        }
        Log::Warn("preferences: {}: not a two-letter country code; dropped, looking it up again",
                  COUNTRY_CODE_KEY);
        // Deleting the bad value keeps it from being read again if the lookup fails too.
        prefs.DeleteKey(COUNTRY_CODE_KEY);
    }
    IEGetCountryCode([onComplete = std::move(onComplete)](const std::string& code) {
        Log::Info("get online");
        // A failed lookup stores nothing, so a later start tries again. The handler still runs
        // with an empty code, which lets the ads start without a known country.
        if (!code.empty()) {
            platform::PreferenceStore::Current().SetString(COUNTRY_CODE_KEY, code);
            UserCountryCode = code;
        }
        if (onComplete) onComplete(code);
    });
}

// Passes on a lower-case code, or an empty string when there is no address, no services or no
// usable reply.
void Ads::IEGetCountryCode(CountryHandler onComplete) {
    const std::string url = assetSetting ? assetSetting->geolocationUrl : std::string();
    platform::Services* services = platform::Services::Current();
    if (url.empty() || !services) {
        if (url.empty())
            Log::Info("qorvin: no geolocation address is configured; country unknown");
        else
            Log::Info("qorvin: no outside services are installed; country unknown");
        if (onComplete) onComplete("");
        return;
    }
    services->Http().Get(url, [self = platform::Ref<Ads>(this), onComplete = std::move(onComplete)](
                                  const platform::HttpResult& result) {
        // Once the component is gone the reply is dropped and onComplete is not called.
        if (!self.Get()) return;
        const std::string code = CountryCodeFromReply(result);
        if (onComplete) onComplete(code);
    });
}

// Accepts a reply only if it is a JSON object whose "countryCode" is a string of two letters; "US"
// comes back as "us". Each failure is logged and gives an empty string, so callers have one case
// to handle.
std::string Ads::CountryCodeFromReply(const platform::HttpResult& result) {
    if (result.outcome == platform::HttpOutcome::ProtocolError) {
        Log::Error("HTTP Error: {}", result.error);
        return "";
    }
    if (!result.Ok()) {
        Log::Error("Error: {}", result.error);
        return "";
    }
    if (result.body.empty()) {
        Log::Warn("qorvin: the country lookup answered with an empty body; country unknown");
        return "";
    }
    // The false argument turns off exceptions: malformed text yields a discarded value, which is
    // tested next.
    const auto reply = nlohmann::json::parse(result.body, nullptr, false);
    if (reply.is_discarded()) {
        Log::Warn("qorvin: the country lookup's reply is not JSON; country unknown");
        return "";
    }
    // This check must come before the lookup below, since reading an absent key from a const JSON
    // object is undefined.
    if (!reply.is_object() || !reply.contains("countryCode")) {
        Log::Warn("qorvin: the country lookup's reply has no \"countryCode\"; country unknown");
        return "";
    }
    const auto& member = reply["countryCode"];
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!member.is_string() || !IsCountryCode(member.get_ref<const std::string&>())) {
        Log::Warn(
            "qorvin: the country lookup's \"countryCode\" is not two letters; country "
            "unknown");
        return "";
    }
    return ToLowerAscii(member.get<std::string>());
}

bool Ads::IsCountryCode(std::string_view code) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

void Ads::InternalInit() {
    adsSetting = assetSetting;
    // The comparison is exact and UserCountryCode is lower case, so entries in the list must be
    // lower case to match.
    const bool testCountry = !UserCountryCode.empty() &&
                             std::find(TEST_AD_COUNTRY_LIST.begin(), TEST_AD_COUNTRY_LIST.end(),
                                       UserCountryCode) != TEST_AD_COUNTRY_LIST.end();
    if (!adsSetting || testCountry) {
        LogAnalyticsEvent("use_test_ads_" + UserCountryCode);
        // Default-constructed settings replace the loaded ones, both for a listed country and when
        // no settings could be loaded. After this point adsSetting holds a value.
        adsSetting = AdsSetting{};
    }
    if (platform::Services* services = platform::Services::Current()) {
        // Comes before Initialize so that the overlay exists by the time the simulated network can
        // show an ad.
        CreateOverlayIfSimulated();
        services->Ads().Initialize(
            [self = platform::Ref<Ads>(this)](const platform::AdapterStatusMap& adapters) {
                if (Ads* ads = self.Get()) ads->OnInitializationComplete(adapters);
            });
    } else {
        Log::Info("ads: no outside services are installed; the ad network is not started");
    }
    // Starting the clock here makes the first interstitial wait a full interval after start-up.
    interstitialTime = Now();
}

// Until this runs there are no ad objects, so ShowInterstitial returns quietly and, on a phone,
// ShowRewardedAd answers false.
void Ads::OnInitializationComplete(const platform::AdapterStatusMap& adapters) {
    RequestInterstitial();
    RequestRewardAd();
    platform::Services* services = platform::Services::Current();
    if (services && adsSetting && adsSetting->debug) {
        services->Ads().SetTestDeviceIds(adsSetting->testDeviceIds);
        services->Ads().OpenMediationTestScreen();
        Log::Info("qorvin: debug: {} test device(s) set, mediation test screen opened",
                  adsSetting->testDeviceIds.size());
    }
    for (const auto& [name, status] : adapters) {
        if (status.state == platform::AdapterState::NotReady)
            Log::Info("Adapter: {} not ready.", name);
        else if (status.state == platform::AdapterState::Ready)
            Log::Info("Adapter: {} is initialized.", name);
    }
    initialized = true;
}

// Replaces the current interstitial with a new one and starts loading it. The handlers are
// attached before Load so that no event is missed. They do not request a successor;
// ShowInterstitial does that when it finds nothing loaded.
void Ads::RequestInterstitial() {
    platform::Services* services = platform::Services::Current();
    if (!services || !adsSetting) return;
    interstitial = services->Ads().CreateAd(AdFormat::Interstitial);
    // A plain pointer, used to tell which ad an event belongs to; capturing the shared pointer in
    // the ad's own handlers could keep the ad alive through itself.
    const platform::FullScreenAd* sender = interstitial.get();
    const platform::Ref<Ads> self(this);
    interstitial->SetEvents({
        .opening =
            [self, sender] {
                if (Ads* ads = self.Get()) ads->HandleOnAdOpened(sender);
            },
        .closed =
            [self, sender] {
                if (Ads* ads = self.Get()) ads->HandleOnAdClosed(sender);
            },
        .failedToShow =
            [self, sender](const platform::AdError& error) {
                if (Ads* ads = self.Get()) ads->OnAdFailedToShow(sender, error);
            },
    });
    interstitial->Load(adsSetting->interstitialUnitIdAndroid);
}

void Ads::RequestRewardAd() {
    platform::Services* services = platform::Services::Current();
    if (!services || !adsSetting) return;
    rewardedAd = services->Ads().CreateAd(AdFormat::Rewarded);
    const platform::FullScreenAd* sender = rewardedAd.get();
    const platform::Ref<Ads> self(this);
    // No opening handler is set here, because ShowRewardedAd itself sends the Show event and
    // resets the interstitial clock.
    rewardedAd->SetEvents({
        .closed =
            [self, sender] {
                if (Ads* ads = self.Get()) ads->HandleRewardedAdClosed(sender);
            },
        .failedToShow =
            [self, sender](const platform::AdError& error) {
                if (Ads* ads = self.Get()) ads->HandleRewardedAdFailedToShow(sender, error);
            },
    });
    rewardedAd->Load(adsSetting->rewardUnitIdAndroid);
}

// The gates run in order: VIP, interval, ad object. An attempt stopped at one of them sends no
// analytics event; the Request event marks an attempt that passed them all.
void Ads::ShowInterstitial(const std::string& placement) {
    if (Profile* profile = Profile::Instance(); profile && profile->VIP()) {
        Log::Error("emberhold VIP");
        return;
    }
    // With an interval of 60, for example, an ad opened at 100 s blocks further ones until 160 s.
    if (Now() - interstitialTime < static_cast<float>(interstitialIntervalTime)) return;
    if (!interstitial) return;  // the network has not started: nothing to show or request yet
    SendAdEvent(AdAction::Request, AdType::Interstitial, placement);
    if (interstitial->IsLoaded()) {
        // The opened, closed and failed handlers each hide this loading panel, so whichever event
        // comes first takes it down.
        if (SceneMaster* master = SceneMaster::Instance()) master->ShowLoading(1.0f, false);
        if (emberhold::Utils::MobilePlatform()) {
            // The second reference keeps the ad alive while it shows, even if RequestInterstitial
            // replaces the member. It is set before Show so that an event raised during that call
            // finds it.
            adOnScreen = interstitial;
            interstitial->Show();
        }
        return;
    }
    platform::Services* services = platform::Services::Current();
    // Without a connection a new request is pointless, so the method ends here and no FailedShow
    // event is sent.
    if (!services || !services->Network().IsReachable()) return;
    RequestInterstitial();
    LogAnalyticsEvent("attemp_request_interstitial");
    SendAdEvent(AdAction::FailedShow, AdType::Interstitial, placement);
}

// The callback receives true or false exactly where the outcome is known: at once when not on a
// phone (true) or when no ad is loaded (false), otherwise from the closed or failed handler.
void Ads::ShowRewardedAd(RewardHandler callback, const std::string& placementName) {
    SendAdEvent(AdAction::Request, AdType::RewardedVideo, placementName);
    if (!emberhold::Utils::MobilePlatform()) {
        if (callback) callback(true);
        return;
    }
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        // Before the network has started there is no ad object: answer at once all the same,
        // since callers wait for an answer; the start-up itself requests the first ad.
        const bool canRequest = rewardedAd != nullptr;
        if (canRequest) RequestRewardAd();
        if (callback) callback(false);
        if (canRequest) LogAnalyticsEvent("attemp_request_reward");
        emberhold::Utils::Toast(NO_AD_NOTICE);
        SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo, placementName);
        return;
    }
    adOnScreen = rewardedAd;
    rewardedAd->Show();
    RewardCallback = std::move(callback);
    SendAdEvent(AdAction::Show, AdType::RewardedVideo, placementName);
    // A rewarded ad also restarts the interval, so an interstitial does not follow right behind
    // it.
    interstitialTime = Now();
}

bool Ads::RewardAvailble() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void Ads::HandleOnAdOpened(const platform::FullScreenAd* sender) {
    HideLoading();
    SendAdEvent(AdAction::Show, AdType::Interstitial, SenderText(sender));
    // The interval is measured from the moment the ad opens, not from the call that asked for it.
    interstitialTime = Now();
}

void Ads::HandleOnAdClosed(const platform::FullScreenAd* sender) {
    HideLoading();
    ReleaseOnScreen(sender);
}

void Ads::OnAdFailedToShow(const platform::FullScreenAd* sender, const platform::AdError& error) {
    Log::Info("qorvin: interstitial failed to show: {}", error.message);
    HideLoading();
    ReleaseOnScreen(sender);
}

void Ads::HandleRewardedAdClosed(const platform::FullScreenAd* sender) {
    // Taken out before the call, so a callback that asks for the next ad keeps its own.
    const RewardHandler callback = std::exchange(RewardCallback, nullptr);
    if (callback) callback(true);
    HideLoading();
    SendAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "none");
    // Comes last because it may drop the final reference to the ad that sender points to.
    ReleaseOnScreen(sender);
}

void Ads::HandleRewardedAdFailedToShow(const platform::FullScreenAd* sender,
                                       const platform::AdError& error) {
    Log::Info("qorvin: rewarded ad failed to show: {}", error.message);
    // Clearing the member as it is read means a later event cannot answer the same caller twice.
    const RewardHandler callback = std::exchange(RewardCallback, nullptr);
    if (callback) callback(false);
    HideLoading();
    emberhold::Utils::Toast(NO_AD_NOTICE);
    ReleaseOnScreen(sender);
}

// The comparison protects a newer ad: if a reward callback has already put another one on screen,
// the old ad's event leaves that one held.
void Ads::ReleaseOnScreen(const platform::FullScreenAd* sender) {
    if (adOnScreen.get() == sender) adOnScreen.reset();
}

void Ads::SendAdEvent(AdAction action, AdType type, const std::string& placement) const {
    if (Analytics* analytics = Analytics::Instance())
        analytics->AdEvent(action, type, AD_NETWORK_NAME, placement);
}

void Ads::CreateOverlayIfSimulated() {
    // The search for an existing overlay keeps a repeated start from adding a second one; without
    // a simulated network none is made.
    if (!AdOverlay::Network() || Owner().GetComponentInChildren<AdOverlay>(true)) return;
    platform::GameObject::Create("AdOverlay", &Owner()).AddComponent<AdOverlay>();
}

#pragma once
#include <string>
#include <string_view>

#include "platform/sdk/AdEvents.h"

namespace platform {

/// The two full-screen formats the game uses.
enum class AdFormat { Interstitial, Rewarded };

/// Lower-case name of `format`, as written to logs.
constexpr std::string_view AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

/// One full-screen ad object of the ad network: requested, loaded, shown, then replaced.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    /// The format this object was created for.
    virtual AdFormat Format() const = 0;
    /// Replaces all handlers; events already queued use the handlers current when they run.
    virtual void SetEvents(AdEvents events) = 0;
    /// Starts loading an ad of `adUnitId`; the loaded flag turns on when it arrives, or
    /// failedToLoad fires. A load while one is pending starts over.
    virtual void Load(const std::string& adUnitId) = 0;
    /// True once a load has completed and until Show is called.
    virtual bool IsLoaded() const = 0;
    /// Puts the loaded ad on screen (opening, later closed); always clears the loaded flag.
    /// Not loaded, or another ad on screen: failedToShow fires instead.
    virtual void Show() = 0;
    /// The ad unit of the last Load; empty before the first.
    virtual const std::string& AdUnitId() const = 0;
};

}  // namespace platform
